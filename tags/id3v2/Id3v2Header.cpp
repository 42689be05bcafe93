#include "tags/id3v2/Id3v2Header.h"

namespace tags::id3v2 {

std::optional<Header> ParseHeader(std::string_view bytes)
{
    if (bytes.size() < kHeaderSize || bytes.substr(0, 3) != "ID3")
        return std::nullopt;
    const auto at = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    Header h;
    h.major = at(3);
    h.flags = at(5);
    h.size = FromSynchsafe((std::uint32_t(at(6)) << 24) | (at(7) << 16) | (at(8) << 8) | at(9));
    return h;
}

std::uint32_t FromSynchsafe(std::uint32_t raw)
{
    return ((raw >> 24) & 0x7F) << 21 | ((raw >> 16) & 0x7F) << 14 | ((raw >> 8) & 0x7F) << 7 | (raw & 0x7F);
}

std::string ToSynchsafe(std::uint32_t value)
{
    std::string out(4, '\0');
    out[0] = static_cast<char>((value >> 21) & 0x7F);
    out[1] = static_cast<char>((value >> 14) & 0x7F);
    out[2] = static_cast<char>((value >> 7) & 0x7F);
    out[3] = static_cast<char>(value & 0x7F);
    return out;
}

std::string RemoveUnsync(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        out += bytes[i];
        if (static_cast<unsigned char>(bytes[i]) == 0xFF && i + 1 < bytes.size() && bytes[i + 1] == '\0')
            ++i;
    }
    return out;
}

}  // namespace tags::id3v2
