#pragma once
// The four-byte header of an MPEG audio frame and the tables its fields index.

#include "core/text/Text.h"

#include <optional>

namespace tags::mpeg {

struct FrameHeader {
    int versionBits = 0;  // 0 MPEG 2.5, 1 reserved, 2 MPEG 2, 3 MPEG 1
    int layerBits = 0;    // 0 reserved, 1 Layer III, 2 Layer II, 3 Layer I
    int bitrateIndex = 0;
    int sampleRateIndex = 0;
    bool padded = false;
    int channelModeBits = 0;  // 0 stereo, 1 joint stereo, 2 dual channel, 3 single channel

    int bitrateKbps() const;
    int sampleRate() const;
    // A frame's samples divided by 8.
    int sizeCoefficient() const;
    int paddingSize() const;
    // Bytes in the frame, padding included.
    int frameLength() const;
    bool isMpeg1() const { return versionBits == 3; }
};

// A header when the four bytes pass every check: sync bits, no reserved version or layer, a bit-rate
// index that is neither free nor bad, a known sample rate, no reserved emphasis.
std::optional<FrameHeader> ParseFrameHeader(const unsigned char bytes[4]);

const Text& VersionName(int versionBits);
const Text& LayerName(int layerBits);
const Text& ChannelModeName(int channelModeBits);

}  // namespace tags::mpeg
