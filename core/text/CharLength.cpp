#include "core/text/CharLength.h"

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
