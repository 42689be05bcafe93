#pragma once
// The checksum of Ogg pages: CRC-32 of the polynomial 0x04C11DB7, most significant bit first,
// no reflection and no final XOR (so not zlib's crc32). A page's checksum starts from 0 and runs
// over the whole page with its checksum field set to zero.

#include <cstdint>
#include <string_view>

namespace tags::ogg {

std::uint32_t CrcUpdate(std::uint32_t crc, std::string_view bytes);

}  // namespace tags::ogg
