#pragma once
// The stream properties a FLAC file's STREAMINFO block gives the record.

#include "tags/TagRecord.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace tags::flac {

inline constexpr std::uint32_t kStreamInfoLength = 34;

struct StreamInfo {
    std::uint32_t sampleRate = 0;
    unsigned channels = 0;
    unsigned bitsPerSample = 0;
    std::uint64_t totalSamples = 0;  // 0: unknown
};

// Nothing when the block is too short to hold the fields.
std::optional<StreamInfo> ParseStreamInfo(std::string_view data);

// Sets sample rate and channels; play time and the size of the file as a percentage of the
// uncompressed audio (in `bitrate`) only when the sample rate and the number of samples are known.
void FillStreamFields(const StreamInfo& info, std::uint64_t fileSize, TagRecord& record);

}  // namespace tags::flac
