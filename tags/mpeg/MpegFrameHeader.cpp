#include "tags/mpeg/MpegFrameHeader.h"

#include <array>

namespace tags::mpeg {

namespace {

// kbit/s by version bits, layer bits and bit-rate index; MPEG 2.5 uses the MPEG 2 rows.
constexpr int kMpeg1[4][16] = {
    {},
    {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0},      // Layer III
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384, 0},     // Layer II
    {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448, 0},  // Layer I
};
constexpr int kMpeg2[4][16] = {
    {},
    {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0},
    {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0},
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256, 0},
};
constexpr int kSampleRates[4][4] = {
    {11025, 12000, 8000, 0},
    {0, 0, 0, 0},
    {22050, 24000, 16000, 0},
    {44100, 48000, 32000, 0},
};

template <std::size_t N>
const Text& Pick(const std::array<Text, N>& names, int index)
{
    return names[static_cast<std::size_t>(index) & (N - 1)];
}

}  // namespace

int FrameHeader::bitrateKbps() const
{
    if (versionBits == 1)
        return 0;
    return (isMpeg1() ? kMpeg1 : kMpeg2)[layerBits][bitrateIndex];
}

int FrameHeader::sampleRate() const
{
    return kSampleRates[versionBits][sampleRateIndex];
}

int FrameHeader::sizeCoefficient() const
{
    if (layerBits == 3)
        return 48;
    if (layerBits == 1 && !isMpeg1())
        return 72;
    return 144;
}

int FrameHeader::paddingSize() const
{
    if (!padded)
        return 0;
    return layerBits == 3 ? 4 : 1;
}

int FrameHeader::frameLength() const
{
    const int rate = sampleRate();
    if (rate == 0)
        return 0;
    return static_cast<int>(static_cast<long long>(sizeCoefficient()) * bitrateKbps() * 1000 / rate) +
           paddingSize();
}

std::optional<FrameHeader> ParseFrameHeader(const unsigned char b[4])
{
    if (b[0] != 0xFF || (b[1] & 0xE0) != 0xE0)
        return std::nullopt;
    FrameHeader h;
    h.versionBits = (b[1] >> 3) & 3;
    h.layerBits = (b[1] >> 1) & 3;
    h.bitrateIndex = b[2] >> 4;
    h.sampleRateIndex = (b[2] >> 2) & 3;
    h.padded = (b[2] >> 1) & 1;
    h.channelModeBits = b[3] >> 6;
    if (h.versionBits == 1 || h.layerBits == 0 || h.bitrateIndex == 0 || h.bitrateIndex == 15 ||
        h.sampleRateIndex == 3 || (b[3] & 3) == 2)
        return std::nullopt;
    return h;
}

const Text& VersionName(int versionBits)
{
    static const std::array<Text, 4> names = {Text("MPEG 2.5"), Text("MPEG ?"), Text("MPEG 2"),
                                              Text("MPEG 1")};
    return Pick(names, versionBits);
}

const Text& LayerName(int layerBits)
{
    static const std::array<Text, 4> names = {Text("Layer ?"), Text("Layer 3"), Text("Layer 2"),
                                              Text("Layer 1")};
    return Pick(names, layerBits);
}

const Text& ChannelModeName(int channelModeBits)
{
    static const std::array<Text, 4> names = {"立体声"_t, "立体声(Joint)"_t, "双通道"_t, "单声道"_t};
    return Pick(names, channelModeBits);
}

}  // namespace tags::mpeg
