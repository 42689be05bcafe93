#pragma once
// How the column 文本 reads a file into Text and writes it back in the form it had: the
// byte-order mark (or a web page's declared UTF-8) decides, as ReadTextByBom reports it, and a
// file without either is UTF-8 without a mark unless the reading rule (core/text/TextReadingRule.h)
// makes it GBK.
//
// Nothing is lost on the way: a file whose bytes do not come back exactly from its own Text (a
// NUL in a plain file, a byte a UTF-8 or UTF-16 file cannot decode) is refused, and so is a
// Text that the file's encoding cannot hold (a plain file is GBK unless it already holds
// GB18030's four-byte characters). No terminator is added.

#include "core/text/Text.h"

#include <optional>
#include <string>

struct DecodedTextFile {
    Text text;
    Text label;              // "UTF-8 签名", "UTF-8", "Unicode Le", "Unicode Be" or "" (plain GBK)
    bool widePlain = false;  // a plain file that holds four-byte GB18030 characters
    // Read as UTF-8 without a mark, though the reading rule leaves the text open (ByteReading::Open):
    // the label is a guess, and DecodeTextFileAsGbk gives the other reading.
    bool readingOpen = false;
};

// Nothing when the bytes would not come back exactly.
std::optional<DecodedTextFile> DecodeTextFile(const Text& path, const std::string& bytes);
// The bytes read as a plain GBK file; nothing when they would not come back exactly.
std::optional<DecodedTextFile> DecodeTextFileAsGbk(const std::string& bytes);

// The bytes of the file for the text in the labelled form; nothing when a character cannot be
// held. widePlain: a plain file may hold GB18030's four-byte characters.
std::optional<std::string> EncodeTextFile(const Text& text, const Text& label, bool widePlain);
// The same into `out`, whose buffer a loop over many files reuses; false when a character cannot
// be held.
bool EncodeTextFileInto(const Text& text, const Text& label, bool widePlain, std::string& out);
