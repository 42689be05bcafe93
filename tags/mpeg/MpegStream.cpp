#include "tags/mpeg/MpegStream.h"

#include "tags/io/BoundedReader.h"

#include <cmath>
#include <cstdio>

namespace tags::mpeg {

namespace {

struct VbrCounts {
    std::optional<std::uint32_t> frames;
    std::optional<std::uint32_t> bytes;
};

// The counts of a Xing or Info header: each is there only when its flag says so.
VbrCounts ReadXing(std::string_view afterTag)
{
    BoundedReader in(afterTag);
    VbrCounts counts;
    auto flags = in.U32Be();
    if (!flags)
        return counts;
    if (*flags & 1)
        counts.frames = in.U32Be();
    if (*flags & 2)
        counts.bytes = in.U32Be();
    return counts;
}

VbrCounts ReadVbri(std::string_view afterTag)
{
    BoundedReader in(afterTag);
    VbrCounts counts;
    if (!in.Skip(6))  // version, delay, quality
        return counts;
    auto bytes = in.U32Be();
    auto frames = in.U32Be();
    if (bytes && frames) {
        counts.bytes = bytes;
        counts.frames = frames;
    }
    return counts;
}

// Looks for a VBR header in the first frame, one byte further at each try.
std::optional<VbrCounts> FindVbrHeader(std::string_view window, std::size_t from, int tries)
{
    for (std::size_t q = from; tries-- > 0 && q + 4 <= window.size(); ++q) {
        const std::string_view tag = window.substr(q, 4);
        if (tag == "Xing" || tag == "Info")
            return ReadXing(window.substr(q + 4));
        if (tag == "VBRI")
            return ReadVbri(window.substr(q + 4));
    }
    return std::nullopt;
}

}  // namespace

StreamInfo AnalyseStream(std::string_view window, std::uint64_t windowStart, std::uint64_t fileLength,
                         std::uint64_t id3v1Size)
{
    StreamInfo info;
    std::size_t first = 0;
    for (std::size_t p = 0; p < kSearchPositions && windowStart + p < fileLength && p + 4 <= window.size();
         ++p) {
        info.header = ParseFrameHeader(reinterpret_cast<const unsigned char*>(window.data() + p));
        if (info.header) {
            first = p;
            break;
        }
    }
    if (!info.header)
        return info;

    const FrameHeader& h = *info.header;
    info.frameStart = windowStart + first;
    info.bitrateKbps = h.bitrateKbps();
    info.sampleRate = h.sampleRate();
    const double coefficient = h.sizeCoefficient();
    const double rate = info.sampleRate;
    const double audioBytes =
        std::max(0.0, static_cast<double>(fileLength) - static_cast<double>(info.frameStart) -
                          static_cast<double>(id3v1Size));
    info.seconds = static_cast<std::int64_t>(audioBytes * 8 / (info.bitrateKbps * 1000.0));

    const auto vbr = FindVbrHeader(window, first + 4, h.frameLength());
    if (vbr && vbr->frames) {
        const double frames = *vbr->frames;
        if (frames == 0) {
            info.bitrateKbps = 0;
            info.seconds = 0;
        } else {
            const double bytes = vbr->bytes ? *vbr->bytes : audioBytes;
            const double average = (bytes / frames - h.paddingSize()) * rate / coefficient / 1000;
            info.bitrateKbps = static_cast<int>(std::llround(std::max(0.0, average)));
            info.seconds = static_cast<std::int64_t>(frames * coefficient * 8 / rate);
        }
    }
    return info;
}

}  // namespace tags::mpeg
