#include "core/text/CharLength.h"

namespace {

bool InRange(unsigned char c, unsigned char low, unsigned char high)
{
    return c >= low && c <= high;
}

bool IsLead(unsigned char c)
{
    return InRange(c, 0x81, 0xFE);
}

bool IsDigitTrail(unsigned char c)
{
    return InRange(c, 0x30, 0x39);
}

}  // namespace

std::size_t CharLengthAt(std::string_view bytes, std::size_t i)
{
    const auto at = [&](std::size_t k) { return static_cast<unsigned char>(bytes[k]); };
    const std::size_t left = bytes.size() - i;
    if (!IsLead(at(i)) || left < 2)
        return 1;
    if (left >= 4 && IsDigitTrail(at(i + 1)) && IsLead(at(i + 2)) && IsDigitTrail(at(i + 3)))
        return 4;
    if (InRange(at(i + 1), 0x40, 0xFE) && at(i + 1) != 0x7F)
        return 2;
    return 1;
}

bool IsWellFormedCharAt(std::string_view bytes, std::size_t i)
{
    return static_cast<unsigned char>(bytes[i]) < 0x80 || CharLengthAt(bytes, i) > 1;
}

bool IsWellFormedGb18030(std::string_view bytes)
{
    for (std::size_t i = 0; i < bytes.size(); i += CharLengthAt(bytes, i))
        if (!IsWellFormedCharAt(bytes, i))
            return false;
    return true;
}
