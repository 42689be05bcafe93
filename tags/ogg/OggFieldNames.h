#pragma once
// The comment names of Ogg Vorbis files, read in any letter case and written in upper case.
// COPYRIGHT and ENCODER are written but not read, PERFORMER is read but not written. DESCRIPTION
// is the description here, so it never stands in for a missing COMMENT: each field is read and
// written under its own name, and a write of one never touches the other.

#include "tags/vorbis/VorbisFields.h"

namespace tags::ogg {

inline constexpr TagFieldKey kOggReadNames[] = {
    {"TITLE", &TagRecord::title},       {"ARTIST", &TagRecord::artist},
    {"ALBUM", &TagRecord::album},       {"DATE", &TagRecord::year},
    {"TRACKNUMBER", &TagRecord::track}, {"GENRE", &TagRecord::genre},
    {"COMMENT", &TagRecord::comment},   {"DESCRIPTION", &TagRecord::description},
    {"LYRICS", &TagRecord::lyrics},     {"PERFORMER", &TagRecord::performer},
};

// In the order a write lists them.
inline constexpr TagFieldKey kOggWrittenNames[] = {
    {"TITLE", &TagRecord::title},
    {"ARTIST", &TagRecord::artist},
    {"ALBUM", &TagRecord::album},
    {"DATE", &TagRecord::year},
    {"TRACKNUMBER", &TagRecord::track},
    {"GENRE", &TagRecord::genre},
    {"COMMENT", &TagRecord::comment},
    {"COPYRIGHT", &TagRecord::copyright},
    {"DESCRIPTION", &TagRecord::description},
    {"ENCODER", &TagRecord::encoder},
    {"LYRICS", &TagRecord::lyrics},
};

inline constexpr vorbis::FieldTables kOggFields{kOggReadNames, kOggWrittenNames};

}  // namespace tags::ogg
