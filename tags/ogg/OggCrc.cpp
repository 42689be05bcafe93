#include "tags/ogg/OggCrc.h"

#include "tags/TagEngine.h"

#include <array>

namespace tags::ogg {

namespace {

constexpr std::array<std::uint32_t, 256> MakeTable()
{
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t entry = i << 24;
        for (int round = 0; round < 8; ++round)
            entry = (entry & 0x80000000u) ? (entry << 1) ^ 0x04C11DB7u : entry << 1;
        table[i] = entry;
    }
    return table;
}

constexpr std::array<std::uint32_t, 256> kTable = MakeTable();

}  // namespace

std::uint32_t CrcUpdate(std::uint32_t crc, std::string_view bytes)
{
    for (const char c : bytes)
        crc = (crc << 8) ^ kTable[((crc >> 24) & 0xFF) ^ static_cast<unsigned char>(c)];
    return crc;
}

}  // namespace tags::ogg

std::uint32_t TagEngine::OggCrcUpdate(std::uint32_t crc, std::string_view bytes)
{
    return tags::ogg::CrcUpdate(crc, bytes);
}
