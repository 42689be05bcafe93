#include "core/text/TextDecoders.h"

#include "platform/CodePage.h"

using platform::CodePage;

std::string ConvertCharset(std::string_view data, std::string_view fromCharset, std::string_view toCharset)
{
    const auto from = platform::CodePageFromCharsetName(fromCharset);
    const auto to = platform::CodePageFromCharsetName(toCharset);
    if (!from || !to)
        return {};
    return platform::ConvertLossy(data, *from, *to);
}

Text Utf8BytesToText(std::string_view utf8)
{
    return Utf16BytesToText(Utf8BytesToUtf16(utf8));
}

std::string Utf8BytesToUtf16(std::string_view utf8)
{
    static constexpr char kReplacement[] = {'\xFD', '\xFF'};
    return platform::ConvertLossy(utf8, CodePage::Utf8, CodePage::Utf16Le, std::string_view(kReplacement, 2));
}

Text Utf16BytesToText(std::string_view utf16le)
{
    // Stop at the first NUL unit, so that the text ends where the wide string ended.
    size_t units = utf16le.size() / 2;
    for (size_t i = 0; i < units; ++i) {
        if (utf16le[2 * i] == '\0' && utf16le[2 * i + 1] == '\0') {
            units = i;
            break;
        }
    }
    return Text::FromBytes(
        platform::ConvertLossy(utf16le.substr(0, units * 2), CodePage::Utf16Le, CodePage::Gb18030));
}

Text DecodeBytesByCharset(std::string_view data, std::string_view charset)
{
    const auto from = platform::CodePageFromCharsetName(charset);
    if (!from)
        return {};
    return Text::FromBytes(platform::ConvertLossy(data, *from, CodePage::Gb18030));
}

Text TextUpToNul(std::string_view bytes)
{
    return Text::FromBytes(std::string(bytes.substr(0, bytes.find('\0'))));
}
