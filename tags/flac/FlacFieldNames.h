#pragma once
// The comment names of FLAC files: read in any letter case ("Artist", "artist"), written in upper
// case.

#include "tags/vorbis/VorbisFields.h"

namespace tags::flac {

// The names a FLAC file's fields are read under and written as, in the order a write lists them.
inline constexpr TagFieldKey kFlacNames[] = {
    {"ARTIST", &TagRecord::artist},       {"ALBUM", &TagRecord::album},   {"TITLE", &TagRecord::title},
    {"TRACKNUMBER", &TagRecord::track},   {"DATE", &TagRecord::year},     {"GENRE", &TagRecord::genre},
    {"COMMENT", &TagRecord::comment},     {"LYRICS", &TagRecord::lyrics}, {"URL", &TagRecord::url},
    {"COPYRIGHT", &TagRecord::copyright},
};

inline constexpr vorbis::FieldTables kFlacFields{kFlacNames, kFlacNames, vorbis::kFfmpegFallbacks};

// The vendor string of a comment block the writer adds to a file that had none.
inline constexpr std::string_view kNewBlockVendor = "reference libFLAC 1.1.2 20050205";

}  // namespace tags::flac
