#include "tags/ogg/VorbisStream.h"

#include "core/text/Sizes.h"
#include "tags/ogg/OggPage.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <string>

namespace tags::ogg {

bool IsVorbisHeader(std::string_view packet, VorbisPacketType type)
{
    return packet.size() >= kSignatureSize && packet[0] == type && packet.substr(1, 6) == "vorbis";
}

std::optional<Identification> ParseIdentification(std::string_view packet)
{
    if (!IsVorbisHeader(packet, kIdentification))
        return std::nullopt;
    BoundedReader reader(packet);
    reader.Skip(kSignatureSize + 4);  // the Vorbis version
    const auto channels = reader.U8();
    const auto sampleRate = reader.U32Le();
    if (!channels || !sampleRate)
        return std::nullopt;
    return Identification{*channels, *sampleRate};
}

Text ChannelsName(unsigned channels)
{
    // Converted once: the names are shown for every file read.
    static const Text kNames[] = {"未知"_t, "单声道"_t, "立体声"_t, "3通道"_t, "4通道"_t, "5.1通道"_t};
    return channels < std::size(kNames) ? kNames[channels] : kNames[0];
}

namespace {

std::optional<std::int64_t> FindLastGranule(std::string_view tail, std::uint32_t serial)
{
    for (std::size_t end = tail.size(); end > 0;) {
        // memrchr finds the candidates far faster than comparing the pattern at every place.
        const void* found = ::memrchr(tail.data(), kCapturePattern[0], end);
        if (!found)
            break;
        const auto start = static_cast<std::size_t>(static_cast<const char*>(found) - tail.data());
        end = start;
        if (tail.size() - start < kFixedHeaderSize ||
            tail.compare(start, kCapturePattern.size(), kCapturePattern) != 0)
            continue;
        BoundedReader reader(tail.substr(start + 5));
        const auto type = reader.U8();
        const auto granule = reader.U64Le();
        const auto pageSerial = reader.U32Le();
        if (type && (*type & kLastPage) && pageSerial == serial)
            return static_cast<std::int64_t>(*granule);
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::int64_t> LastGranule(const BoundedFile& file, FileWindow& window, std::uint32_t serial)
{
    // The search window reaches back from the file's end to the last place a page may start.
    // The last page mostly starts within the file's last two 4 KiB blocks, so those are read first
    // (a read along block edges touches the fewest pages of the cache); the search runs from the
    // end, so what it finds there is what the whole window would give.
    constexpr std::uint64_t kBlock = 4096;
    const std::uint64_t size = file.size();
    const std::uint64_t lastBlock = size == 0 ? 0 : (size - 1) / kBlock * kBlock;
    const std::uint64_t windowStart = size - std::min(size, kLastPageSearch + 4);
    for (const std::uint64_t from :
         {std::max(windowStart, lastBlock - std::min(lastBlock, kBlock)), windowStart}) {
        if (auto granule = FindLastGranule(window.Read(from, static_cast<std::size_t>(size - from)), serial))
            return granule;
        if (from == windowStart)
            break;
    }
    return std::nullopt;
}

std::optional<TimeAndRate> ComputeTimeAndRate(std::int64_t granule, std::uint32_t sampleRate,
                                              std::uint64_t fileSize)
{
    if (granule <= 0)
        return std::nullopt;
    if (sampleRate == 0)
        return TimeAndRate{Text("0"), Text("0")};
    TimeAndRate result{::FormatSecondsHms(granule / sampleRate), Text()};
    const double milliseconds = std::round(static_cast<double>(granule) / sampleRate * 1000.0);
    if (milliseconds > 0)
        result.bitrate = Text::FromBytes(
            std::to_string(std::llround(static_cast<double>(fileSize) / milliseconds / 125.0 * 1000.0)));
    return result;
}

}  // namespace tags::ogg
