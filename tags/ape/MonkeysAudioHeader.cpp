#include "tags/ape/MonkeysAudioHeader.h"

#include "core/text/Sizes.h"
#include "tags/io/BoundedReader.h"

#include <cstdio>

namespace tags::ape {

namespace {

constexpr std::uint32_t kDescriptorVersion = 3980;

struct StreamFields {
    std::uint32_t version = 0;
    std::uint64_t blocksPerFrame = 0;
    std::uint64_t finalFrameBlocks = 0;
    std::uint64_t totalFrames = 0;
    std::uint32_t bitsPerSample = 0;
    std::uint32_t channels = 0;
    std::uint32_t sampleRate = 0;
};

std::optional<StreamFields> ParseNewLayout(BoundedReader in, std::uint32_t version)
{
    StreamFields f;
    f.version = version;
    auto blocksPerFrame = in.Skip(56) ? in.U32Le() : std::nullopt;
    auto finalFrameBlocks = in.U32Le();
    auto totalFrames = in.U32Le();
    auto bitsPerSample = in.U16Le();
    auto channels = in.U16Le();
    auto sampleRate = in.U32Le();
    if (!blocksPerFrame || !finalFrameBlocks || !totalFrames || !bitsPerSample || !channels || !sampleRate)
        return std::nullopt;
    f.blocksPerFrame = *blocksPerFrame;
    f.finalFrameBlocks = *finalFrameBlocks;
    f.totalFrames = *totalFrames;
    f.bitsPerSample = *bitsPerSample;
    f.channels = *channels;
    f.sampleRate = *sampleRate;
    return f;
}

std::optional<StreamFields> ParseOldLayout(BoundedReader in, std::uint32_t version)
{
    StreamFields f;
    f.version = version;
    auto compression = in.Skip(6) ? in.U16Le() : std::nullopt;
    auto channels = compression && in.Skip(2) ? in.U16Le() : std::nullopt;
    auto sampleRate = in.U32Le();
    auto totalFrames = in.Skip(8) ? in.U32Le() : std::nullopt;
    auto finalFrameBlocks = in.U32Le();
    if (!channels || !sampleRate || !totalFrames || !finalFrameBlocks)
        return std::nullopt;
    f.channels = *channels;
    f.sampleRate = *sampleRate;
    f.totalFrames = *totalFrames;
    f.finalFrameBlocks = *finalFrameBlocks;
    if (version >= 3950)
        f.blocksPerFrame = 73728 * 4;
    else if (version >= 3900 || (version >= 3800 && *compression == 4000))
        f.blocksPerFrame = 73728;
    else
        f.blocksPerFrame = 9216;
    return f;
}

Text Decimal(std::uint64_t value)
{
    return Text::FromBytes(std::to_string(value));
}

}  // namespace

bool ReadMonkeysAudioHeader(std::string_view bytes, TagRecord& record)
{
    BoundedReader in(bytes);
    auto magic = in.Bytes(3);
    auto version = magic && *magic == "MAC" && in.Skip(1) ? in.U16Le() : std::nullopt;
    if (!version)
        return false;
    auto fields = *version >= kDescriptorVersion ? ParseNewLayout(BoundedReader(bytes), *version)
                                                 : ParseOldLayout(BoundedReader(bytes), *version);
    if (!fields)
        return false;

    if (fields->sampleRate != 0) {
        // Without frames there are no blocks: a negative count reads as zero seconds.
        const std::int64_t totalBlocks = (static_cast<std::int64_t>(fields->totalFrames) - 1) *
                                             static_cast<std::int64_t>(fields->blocksPerFrame) +
                                         static_cast<std::int64_t>(fields->finalFrameBlocks);
        record.duration = FormatSecondsHms(totalBlocks / static_cast<std::int64_t>(fields->sampleRate));
    }
    if (fields->channels == 1)
        record.channels = "单声道"_t;
    else if (fields->channels == 2)
        record.channels = "立体声"_t;
    record.sampleRate = Decimal(fields->sampleRate);
    record.bitrate = Decimal(fields->version >= kDescriptorVersion ? fields->bitsPerSample : 0);
    char number[32];
    const int length = std::snprintf(number, sizeof number, "%.13g", fields->version / 1000.0);
    record.encoder = Text("Monkey's Audio ") + Text::FromBytes(number, static_cast<Text::size_type>(length));
    return true;
}

}  // namespace tags::ape
