#pragma once
// The comment names of Ogg Vorbis files, in the order a write lists them. Names are read in upper
// case only; COPYRIGHT and ENCODER are written but not read, PERFORMER is read but not written.

#include "tags/vorbis/VorbisFields.h"

namespace tags::ogg {

inline constexpr vorbis::FieldNames kOggFieldNames[] = {
    {&TagRecord::title, "TITLE", {"TITLE", {}}},
    {&TagRecord::artist, "ARTIST", {"ARTIST", {}}},
    {&TagRecord::album, "ALBUM", {"ALBUM", {}}},
    {&TagRecord::year, "DATE", {"DATE", {}}},
    {&TagRecord::track, "TRACKNUMBER", {"TRACKNUMBER", {}}},
    {&TagRecord::genre, "GENRE", {"GENRE", {}}},
    {&TagRecord::comment, "COMMENT", {"COMMENT", {}}},
    {&TagRecord::copyright, "COPYRIGHT", {}},
    {&TagRecord::description, "DESCRIPTION", {"DESCRIPTION", {}}},
    {&TagRecord::encoder, "ENCODER", {}},
    {&TagRecord::lyrics, "LYRICS", {"LYRICS", {}}},
    {&TagRecord::performer, {}, {"PERFORMER", {}}},
};

}  // namespace tags::ogg
