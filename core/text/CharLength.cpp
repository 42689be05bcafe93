#include "core/text/CharLength.h"

#include <cstdint>

bool IsWellFormedCharAt(std::string_view bytes, std::size_t i)
{
    return static_cast<unsigned char>(bytes[i]) < 0x80 || CharLengthAt(bytes, i) > 1;
}

std::size_t CharBoundaryAtOrAfter(std::string_view bytes, std::size_t offset)
{
    if (offset >= bytes.size())
        return bytes.size();
    // Walk from the nearest byte before the offset that is a character of its own, so that a cut
    // near the end of a long text does not walk it all.
    std::size_t from = offset;
    while (from > 0 && !AlwaysStartsCharacter(bytes[from - 1]))
        --from;
    return CharStarts(bytes, from).AtOrAfter(offset);
}

bool IsWellFormedGb18030(std::string_view bytes)
{
    for (std::size_t i = 0; i < bytes.size(); i += CharLengthAt(bytes, i))
        if (!IsWellFormedCharAt(bytes, i))
            return false;
    return true;
}

bool IsAsciiBytes(std::string_view data)
{
    for (const char c : data)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

char32_t NextUtf8CodePoint(std::string_view bytes, std::size_t& at)
{
    const auto lead = static_cast<unsigned char>(bytes[at]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t code = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
    for (std::size_t k = 1; k < length && at + k < bytes.size(); ++k)
        code = (code << 6) | (static_cast<unsigned char>(bytes[at + k]) & 0x3F);
    at += length;
    return code;
}

bool IsWellFormedUtf8(std::string_view bytes)
{
    const std::size_t size = bytes.size();
    for (std::size_t i = 0; i < size;) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        std::size_t length = 0;
        std::uint32_t point = 0;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            point = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            point = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            point = lead & 0x07;
        } else {
            return false;
        }
        if (size - i < length)
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            point = (point << 6) | (next & 0x3F);
        }
        if (length == 3 && (point < 0x800 || (point >= 0xD800 && point <= 0xDFFF)))
            return false;
        if (length == 4 && (point < 0x10000 || point > 0x10FFFF))
            return false;
        i += length;
    }
    return true;
}
