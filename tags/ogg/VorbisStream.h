#pragma once
// What the Vorbis headers and the last page of an Ogg Vorbis file tell: the three header packets
// recognised by their signatures, channels and sample rate, and the play time.

#include "core/text/Text.h"
#include "tags/io/FileWindow.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace tags::ogg {

enum VorbisPacketType : char { kIdentification = 1, kComment = 3, kSetup = 5 };
inline constexpr std::size_t kSignatureSize = 7;

// Whether a packet starts with the type byte and "vorbis".
bool IsVorbisHeader(std::string_view packet, VorbisPacketType type);

struct Identification {
    unsigned channels = 0;
    std::uint32_t sampleRate = 0;
};
std::optional<Identification> ParseIdentification(std::string_view packet);

// "单声道", "立体声", "3通道", "4通道", "5.1通道", else "未知".
Text ChannelsName(unsigned channels);

// The granule position of the stream's last page (the one flagged last) when that page starts
// within the search window before the file's end; nothing otherwise.
inline constexpr std::uint64_t kLastPageSearch = 12500;
std::optional<std::int64_t> LastGranule(const BoundedFile& file, FileWindow& window, std::uint32_t serial);

// Play time and average bit rate (kbit/s) as the record shows them; nothing when the granule
// position is not above 0.
struct TimeAndRate {
    Text duration, bitrate;
};
std::optional<TimeAndRate> ComputeTimeAndRate(std::int64_t granule, std::uint32_t sampleRate,
                                              std::uint64_t fileSize);

}  // namespace tags::ogg
