#pragma once
// The stream properties of a Monkey's Audio file from the header that starts with "MAC " (right
// after an ID3v2 tag, when there is one). Version 3980 and later put a 52-byte descriptor before
// the header fields; older versions have their own layout and no bits per sample.

#include "tags/TagRecord.h"

#include <cstdint>
#include <string_view>

namespace tags::ape {

// The bytes a header takes at most (from "MAC " on).
inline constexpr std::size_t kMonkeysHeaderSize = 76;

// Fills duration, channels (1 and 2 only), sample rate, bits per sample as the bit rate ("0" for
// the old versions) and the encoder ("Monkey's Audio 3.99"). A value no real file can have (a
// sample rate above 768 kHz or of 0, a sample wider than 32 bits, frames larger than any encoder
// makes, more frames than `bytesFromHeader` (the file's bytes from "MAC " to its end) have room
// for in the seek table) leaves its field, and the duration it feeds, unknown. False, with the
// record unchanged, when `bytes` do not start with "MAC" or are too short for their version's
// fields.
bool ReadMonkeysAudioHeader(std::string_view bytes, std::uint64_t bytesFromHeader, TagRecord& record);

}  // namespace tags::ape
