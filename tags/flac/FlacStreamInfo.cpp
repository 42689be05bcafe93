#include "tags/flac/FlacStreamInfo.h"

#include "core/text/Sizes.h"

#include <cmath>
#include <optional>
#include <string>

namespace tags::flac {

std::optional<StreamInfo> ParseStreamInfo(std::string_view data)
{
    if (data.size() < 18)
        return std::nullopt;
    const auto b = [&](std::size_t i) {
        return static_cast<std::uint64_t>(static_cast<unsigned char>(data[10 + i]));
    };
    StreamInfo info;
    info.sampleRate = static_cast<std::uint32_t>(b(0) << 12 | b(1) << 4 | b(2) >> 4);
    info.channels = static_cast<unsigned>((b(2) >> 1) & 7) + 1;
    info.bitsPerSample = static_cast<unsigned>((b(2) & 1) << 4 | b(3) >> 4) + 1;
    info.totalSamples = (b(3) & 0x0F) << 32 | b(4) << 24 | b(5) << 16 | b(6) << 8 | b(7);
    return info;
}

void FillStreamFields(const StreamInfo& info, std::uint64_t fileSize, TagRecord& record)
{
    record.sampleRate = Text::FromBytes(std::to_string(info.sampleRate));
    // Converted once: the names are shown for every file read.
    static const Text kMono = "单声道"_t, kStereo = "立体声"_t, kMore = "多声道"_t;
    record.channels = info.channels == 1 ? kMono : info.channels == 2 ? kStereo : kMore;
    if (info.sampleRate == 0 || info.totalSamples == 0)
        return;
    record.duration = ::FormatSecondsHms(static_cast<std::int64_t>(info.totalSamples / info.sampleRate));
    const double audioBytes =
        static_cast<double>(info.totalSamples) * info.channels * info.bitsPerSample / 8.0;
    record.bitrate =
        Text::FromBytes(std::to_string(std::llround(static_cast<double>(fileSize) * 100.0 / audioBytes)));
}

}  // namespace tags::flac
