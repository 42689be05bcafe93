#include "tags/ogg/VorbisStream.h"

#include "core/text/Sizes.h"
#include "tags/ogg/OggPage.h"

#include <cmath>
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
    switch (channels) {
        case 1:
            return "单声道"_t;
        case 2:
            return "立体声"_t;
        case 3:
            return "3通道"_t;
        case 4:
            return "4通道"_t;
        case 5:
            return "5.1通道"_t;
        default:
            return "未知"_t;
    }
}

std::optional<std::int64_t> LastGranule(const BoundedFile& file, std::uint32_t serial)
{
    // The window reaches back from the file's end to the last place a page may start.
    const std::string tail = file.ReadTail(kLastPageSearch + 4);
    for (std::size_t start = tail.size(); start-- > 0;) {
        if (tail[start] != 'O' || tail.compare(start, 4, kCapturePattern) != 0 ||
            tail.size() - start < kFixedHeaderSize)
            continue;
        BoundedReader reader(std::string_view(tail).substr(start + 5));
        const auto type = reader.U8();
        const auto granule = reader.U64Le();
        const auto pageSerial = reader.U32Le();
        if (type && (*type & kLastPage) && pageSerial == serial)
            return static_cast<std::int64_t>(*granule);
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
