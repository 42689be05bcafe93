#pragma once
// Little-endian numbers as bytes, for the formats that store them so (ASF, APEv2).

#include <cstdint>
#include <string>

namespace tags {

inline void AppendLe(std::string& out, std::uint64_t value, int width)
{
    for (int i = 0; i < width; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

inline void PutLe(std::string& out, std::size_t offset, std::uint64_t value, int width)
{
    for (int i = 0; i < width; ++i)
        out[offset + static_cast<std::size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

}  // namespace tags
