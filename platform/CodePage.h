#pragma once
// Conversions between code pages through glibc iconv. Every conversion of the program between
// byte encodings goes through here, so there is one place that knows the encoding names.

#include <optional>
#include <string>
#include <string_view>

namespace platform {

enum class CodePage {
    Gb18030,  // the program's own text encoding; byte-identical to GBK for every GBK character
    Gbk,      // CP936
    Utf8,
    Utf16Le,
    Utf16Be,
    Big5,
    Big5Hkscs,
};

// The iconv name of a code page.
const char* CodePageName(CodePage page);

// The code page of a charset name as texts and settings write it ("UTF-8", "utf-16le", "Big5",
// "BIG5-HKSCS", "GB18030", "GBK", "GB2312", "CP936"); letter case does not matter. Nothing for a
// name the program does not know.
std::optional<CodePage> CodePageFromCharsetName(std::string_view name);

// Converts bytes from one code page to another. Returns nothing when the input holds a sequence
// that is invalid in `from` or has no counterpart in `to`.
std::optional<std::string> ConvertExact(std::string_view bytes, CodePage from, CodePage to);
// As ConvertExact, appended to `out`: a loop over many files reuses one buffer. False, with what
// follows out's old end undefined, when the conversion fails.
bool ConvertExactAppend(std::string_view bytes, CodePage from, CodePage to, std::string& out);

// As ConvertExact, but an invalid or unmappable sequence becomes `replacement` (one per bad unit)
// and the conversion goes on.
std::string ConvertLossy(std::string_view bytes, CodePage from, CodePage to,
                         std::string_view replacement = "?");

}  // namespace platform
