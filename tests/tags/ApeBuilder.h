#pragma once
// Hand-made APEv2 tags and Monkey's Audio headers for the tag tests.

#include <cstdint>
#include <string>
#include <vector>

namespace apetest {

std::string Item(const std::string& key, const std::string& value, std::uint32_t flags = 0);
// Header (when asked), items, footer.
std::string ApeTag(const std::vector<std::string>& items, bool withHeader = true);
// A 128-byte ID3v1 block whose title is "v1 ti".
std::string Id3v1Block();

// A Monkey's Audio header of version 3980 or later: a 52-byte descriptor, then the header fields.
std::string NewMacHeader(std::uint16_t version, std::uint32_t blocksPerFrame, std::uint32_t finalBlocks,
                         std::uint32_t frames, std::uint16_t bits, std::uint16_t channels,
                         std::uint32_t rate);
// The header of the versions before 3980.
std::string OldMacHeader(std::uint16_t version, std::uint16_t compression, std::uint16_t channels,
                         std::uint32_t rate, std::uint32_t frames, std::uint32_t finalBlocks);

}  // namespace apetest
