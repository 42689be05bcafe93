#include "ApeBuilder.h"

#include "AsfBuilder.h"

using asftest::Le;

namespace apetest {

std::string Item(const std::string& key, const std::string& value, std::uint32_t flags)
{
    return Le(value.size(), 4) + Le(flags, 4) + key + std::string(1, '\0') + value;
}

namespace {

std::string HeaderOrFooter(std::size_t itemBytes, std::size_t count, std::uint32_t flags)
{
    return "APETAGEX" + Le(2000, 4) + Le(itemBytes + 32, 4) + Le(count, 4) + Le(flags, 4) +
           std::string(8, '\0');
}

}  // namespace

std::string ApeTag(const std::vector<std::string>& items, bool withHeader)
{
    std::string body;
    for (const auto& i : items)
        body += i;
    return (withHeader ? HeaderOrFooter(body.size(), items.size(), 0xA0000000u) : "") + body +
           HeaderOrFooter(body.size(), items.size(), 0x80000000u);
}

std::string Id3v1Block()
{
    std::string v1(128, '\0');
    v1.replace(0, 8, "TAGv1 ti");
    return v1;
}

std::string NewMacHeader(std::uint16_t version, std::uint32_t blocksPerFrame, std::uint32_t finalBlocks,
                         std::uint32_t frames, std::uint16_t bits, std::uint16_t channels, std::uint32_t rate)
{
    return "MAC " + Le(version, 2) + std::string(46, '\0') + Le(2000, 2) + Le(0, 2) + Le(blocksPerFrame, 4) +
           Le(finalBlocks, 4) + Le(frames, 4) + Le(bits, 2) + Le(channels, 2) + Le(rate, 4);
}

std::string OldMacHeader(std::uint16_t version, std::uint16_t compression, std::uint16_t channels,
                         std::uint32_t rate, std::uint32_t frames, std::uint32_t finalBlocks)
{
    return "MAC " + Le(version, 2) + Le(compression, 2) + Le(0, 2) + Le(channels, 2) + Le(rate, 4) +
           Le(44, 4) + Le(0, 4) + Le(frames, 4) + Le(finalBlocks, 4) + std::string(44, '\0');
}

}  // namespace apetest
