#include "tags/io/TagText.h"

#include "core/text/CharLength.h"
#include "platform/CodePage.h"

using platform::CodePage;

namespace tags {

bool IsAsciiOnly(std::string_view bytes)
{
    for (unsigned char c : bytes)
        if (c >= 0x80)
            return false;
    return true;
}

Text DecodeSingleByteText(std::string_view bytes)
{
    if (IsWellFormedGb18030(bytes))
        return Text::FromBytes(std::string(bytes));
    std::string units;
    units.reserve(bytes.size() * 2);
    for (unsigned char c : bytes) {
        units += static_cast<char>(c);
        units += '\0';
    }
    return Text::FromBytes(platform::ConvertLossy(units, CodePage::Utf16Le, CodePage::Gb18030));
}

Text DecodeUtf16(std::string_view bytes, bool bigEndian)
{
    std::string units;
    units.reserve(bytes.size());
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const unsigned char hi = static_cast<unsigned char>(bytes[bigEndian ? i : i + 1]);
        const unsigned char lo = static_cast<unsigned char>(bytes[bigEndian ? i + 1 : i]);
        if (hi == 0xFE && lo == 0xFF)
            continue;  // a byte-order mark, as the start of every string in the frame may carry
        units += static_cast<char>(lo);
        units += static_cast<char>(hi);
    }
    return Text::FromBytes(platform::ConvertLossy(units, CodePage::Utf16Le, CodePage::Gb18030));
}

Text DecodeUtf8(std::string_view bytes)
{
    return Text::FromUtf8(bytes);
}

std::size_t CutAtCharBoundary(std::string_view bytes, std::size_t maxBytes)
{
    std::size_t end = 0;
    while (end < bytes.size()) {
        const std::size_t n = CharLengthAt(bytes, end);
        if (end + n > maxBytes)
            break;
        end += n;
    }
    return end;
}

Text TrimBlanks(const Text& text)
{
    const std::string_view b = text.view();
    std::size_t first = b.size(), last = 0;  // the first and one past the last non-blank character
    for (std::size_t i = 0; i < b.size();) {
        const std::size_t n = CharLengthAt(b, i);
        const bool blank = b[i] == ' ' || (n == 2 && static_cast<unsigned char>(b[i]) == 0xA1 &&
                                           static_cast<unsigned char>(b[i + 1]) == 0xA1);
        if (!blank) {
            if (first == b.size())
                first = i;
            last = i + n;
        }
        i += n;
    }
    if (first == b.size())
        return Text();
    return text.substr(first, last - first);
}

}  // namespace tags
