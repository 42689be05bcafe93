#pragma once
// The comment names of FLAC files; each is read in upper case and with only its first letter in
// upper case, and written in upper case.

#include "tags/vorbis/VorbisFields.h"

namespace tags::flac {

inline constexpr TagFieldKey kFlacReadNames[] = {
    {"ARTIST", &TagRecord::artist},
    {"Artist", &TagRecord::artist},
    {"ALBUM", &TagRecord::album},
    {"Album", &TagRecord::album},
    {"TITLE", &TagRecord::title},
    {"Title", &TagRecord::title},
    {"TRACKNUMBER", &TagRecord::track},
    {"Tracknumber", &TagRecord::track},
    {"DATE", &TagRecord::year},
    {"Date", &TagRecord::year},
    {"GENRE", &TagRecord::genre},
    {"Genre", &TagRecord::genre},
    {"COMMENT", &TagRecord::comment},
    {"Comment", &TagRecord::comment},
    {"LYRICS", &TagRecord::lyrics},
    {"Lyrics", &TagRecord::lyrics},
    {"URL", &TagRecord::url},
    {"Url", &TagRecord::url},
    {"COPYRIGHT", &TagRecord::copyright},
    {"Copyright", &TagRecord::copyright},
};

// In the order a write lists them.
inline constexpr TagFieldKey kFlacWrittenNames[] = {
    {"ARTIST", &TagRecord::artist},       {"ALBUM", &TagRecord::album},   {"TITLE", &TagRecord::title},
    {"TRACKNUMBER", &TagRecord::track},   {"DATE", &TagRecord::year},     {"GENRE", &TagRecord::genre},
    {"COMMENT", &TagRecord::comment},     {"LYRICS", &TagRecord::lyrics}, {"URL", &TagRecord::url},
    {"COPYRIGHT", &TagRecord::copyright},
};

inline constexpr vorbis::FieldTables kFlacFields{kFlacReadNames, kFlacWrittenNames};

// The vendor string of a comment block the writer adds to a file that had none.
inline constexpr std::string_view kNewBlockVendor = "reference libFLAC 1.1.2 20050205";

}  // namespace tags::flac
