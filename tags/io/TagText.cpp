#include "tags/io/TagText.h"

#include "platform/CodePage.h"

using platform::CodePage;

namespace tags {

namespace {

// The byte length of the GB18030 character that starts at `i`, or 0 when the bytes there are
// not a valid character.
std::size_t Gb18030CharLength(std::string_view b, std::size_t i)
{
    const auto at = [&](std::size_t k) { return static_cast<unsigned char>(b[k]); };
    const unsigned char lead = at(i);
    if (lead < 0x80)
        return 1;
    if (lead == 0x80 || lead == 0xFF || i + 1 >= b.size())
        return 0;
    const unsigned char second = at(i + 1);
    if (second >= 0x30 && second <= 0x39) {
        if (i + 3 >= b.size())
            return 0;
        const unsigned char third = at(i + 2), fourth = at(i + 3);
        return (third >= 0x81 && third <= 0xFE && fourth >= 0x30 && fourth <= 0x39) ? 4 : 0;
    }
    return (second >= 0x40 && second <= 0xFE && second != 0x7F) ? 2 : 0;
}

// Length of a character for walking a field we produced ourselves or that passed validation;
// an invalid lead byte walks as one byte so a walk always advances.
std::size_t WalkLength(std::string_view b, std::size_t i)
{
    const std::size_t n = Gb18030CharLength(b, i);
    return n == 0 ? 1 : n;
}

bool IsValidGb18030(std::string_view b)
{
    for (std::size_t i = 0; i < b.size();) {
        const std::size_t n = Gb18030CharLength(b, i);
        if (n == 0)
            return false;
        i += n;
    }
    return true;
}

}  // namespace

bool IsAsciiOnly(std::string_view bytes)
{
    for (unsigned char c : bytes)
        if (c >= 0x80)
            return false;
    return true;
}

Text DecodeSingleByteText(std::string_view bytes)
{
    if (IsValidGb18030(bytes))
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

std::string EncodeUtf16Le(const Text& text)
{
    return platform::ConvertLossy(text.bytes(), CodePage::Gb18030, CodePage::Utf16Le);
}

Text DecodeUtf8(std::string_view bytes)
{
    return Text::FromUtf8(bytes);
}

std::size_t CutAtCharBoundary(std::string_view bytes, std::size_t maxBytes)
{
    std::size_t end = 0;
    while (end < bytes.size()) {
        const std::size_t n = WalkLength(bytes, end);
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
        const std::size_t n = WalkLength(b, i);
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
