#pragma once
// Stream properties from the Codec List and File Properties objects.

#include "tags/TagRecord.h"

#include <string_view>

namespace tags::asf {

// The first codec entry: its name becomes the encoder; its description, such as
// "64 kbps, 44 kHz, stereo 1-pass CBR", gives bit rate, sample rate and channels, each only when
// the description has its part. `body` is the object after its 24-byte head.
void ReadCodecList(std::string_view body, TagRecord& record);

// The play time less the preroll, in whole seconds; a broadcast file's duration is unknown and
// the field is left as it was.
void ReadFileProperties(std::string_view body, TagRecord& record);

// Where the file size and the flags stand in the File Properties object (head included).
inline constexpr std::size_t kFileSizeOffset = 40;
inline constexpr std::size_t kFlagsOffset = 88;
inline constexpr std::uint32_t kBroadcastFlag = 1;

}  // namespace tags::asf
