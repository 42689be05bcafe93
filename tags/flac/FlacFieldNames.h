#pragma once
// The comment names of FLAC files, in the order a write lists them; each is read in upper case and
// with only its first letter upper case.

#include "tags/vorbis/VorbisFields.h"

namespace tags::flac {

inline constexpr vorbis::FieldNames kFlacFieldNames[] = {
    {&TagRecord::artist, "ARTIST", {"ARTIST", "Artist"}},
    {&TagRecord::album, "ALBUM", {"ALBUM", "Album"}},
    {&TagRecord::title, "TITLE", {"TITLE", "Title"}},
    {&TagRecord::track, "TRACKNUMBER", {"TRACKNUMBER", "Tracknumber"}},
    {&TagRecord::year, "DATE", {"DATE", "Date"}},
    {&TagRecord::genre, "GENRE", {"GENRE", "Genre"}},
    {&TagRecord::comment, "COMMENT", {"COMMENT", "Comment"}},
    {&TagRecord::lyrics, "LYRICS", {"LYRICS", "Lyrics"}},
    {&TagRecord::url, "URL", {"URL", "Url"}},
    {&TagRecord::copyright, "COPYRIGHT", {"COPYRIGHT", "Copyright"}},
};

// The vendor string of a comment block the writer adds to a file that had none.
inline constexpr std::string_view kNewBlockVendor = "reference libFLAC 1.1.2 20050205";

}  // namespace tags::flac
