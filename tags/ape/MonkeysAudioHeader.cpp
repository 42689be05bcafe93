#include "tags/ape/MonkeysAudioHeader.h"

#include "core/text/Sizes.h"
#include "tags/io/BoundedReader.h"

#include <cstdio>
#include <limits>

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

// The limits past which a header field is damaged or crafted, not a property of real audio: no
// PCM source runs faster than 768 kHz, no sample holds more than 32 bits, and no encoder setting
// comes near 73728 x 64 blocks in one frame.
constexpr std::uint32_t kHighestSampleRate = 768000;
constexpr std::uint32_t kWidestSample = 32;
constexpr std::uint64_t kLargestFrame = 73728 * 64;

bool IsRealSampleRate(std::uint32_t rate)
{
    return rate >= 1 && rate <= kHighestSampleRate;
}

Text Decimal(std::uint64_t value)
{
    return Text::FromBytes(std::to_string(value));
}

// Every frame has a 4-byte entry in the seek table that follows the header, so a file holds at
// most a quarter of its bytes (from the header on) in frames.
constexpr std::uint64_t kSeekEntrySize = 4;

// The play time the header claims. Every field is an unsigned 32-bit number from the file, so the
// block count is computed unsigned in 64 bits, where (2^32-1)^2 + 2^32-1 still fits; the checked
// steps keep that true should a field ever grow. A sample rate, frame size or frame count no real
// file has gives no play time at all rather than an absurd one.
std::optional<std::int64_t> PlaySeconds(const StreamFields& f, std::uint64_t bytesFromHeader)
{
    if (!IsRealSampleRate(f.sampleRate) || f.blocksPerFrame > kLargestFrame ||
        f.finalFrameBlocks > kLargestFrame || f.totalFrames > bytesFromHeader / kSeekEntrySize)
        return std::nullopt;
    // Without frames there are no blocks.
    std::uint64_t totalBlocks = 0;
    if (f.totalFrames != 0 && (__builtin_mul_overflow(f.totalFrames - 1, f.blocksPerFrame, &totalBlocks) ||
                               __builtin_add_overflow(totalBlocks, f.finalFrameBlocks, &totalBlocks)))
        return std::nullopt;
    const std::uint64_t seconds = totalBlocks / f.sampleRate;
    if (seconds > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
        return std::nullopt;
    return static_cast<std::int64_t>(seconds);
}

}  // namespace

bool ReadMonkeysAudioHeader(std::string_view bytes, std::uint64_t bytesFromHeader, TagRecord& record)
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

    if (const auto seconds = PlaySeconds(*fields, bytesFromHeader))
        record.duration = FormatSecondsHms(*seconds);
    if (fields->channels == 1)
        record.channels = "单声道"_t;
    else if (fields->channels == 2)
        record.channels = "立体声"_t;
    if (IsRealSampleRate(fields->sampleRate))
        record.sampleRate = Decimal(fields->sampleRate);
    if (fields->version < kDescriptorVersion)
        record.bitrate = Decimal(0);
    else if (fields->bitsPerSample >= 1 && fields->bitsPerSample <= kWidestSample)
        record.bitrate = Decimal(fields->bitsPerSample);
    char number[32];
    const int length = std::snprintf(number, sizeof number, "%.13g", fields->version / 1000.0);
    record.encoder = Text("Monkey's Audio ") + Text::FromBytes(number, static_cast<Text::size_type>(length));
    return true;
}

}  // namespace tags::ape
