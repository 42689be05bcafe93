#pragma once
// The 128-byte ID3v1 block at the end of an MP3 file, in its version 1.1 layout with a track
// number (a zero byte at offset 125 and the track at 126; otherwise the comment has 30 bytes).
// Bounds: the reader loads the file's last 128 bytes, nothing else.

#include "tags/GenreTables.h"
#include "tags/TagRecord.h"

#include <string>
#include <string_view>

namespace tags::id3v1 {

constexpr std::size_t kBlockSize = 128;
constexpr unsigned char kNoGenre = 255;

bool IsBlock(std::string_view last128);

// Fills title, artist, album, year, comment, track and genre (a genre code 0 to 147 takes the
// name from `genreNames`; other codes leave the genre as it was). The texts are read as UTF-8
// when the block shows it was written so (IsUtf8Block in the source: every text beyond ASCII is
// well-formed UTF-8, and one of them is not GBK or holds a three- or four-byte character; a last
// character that a field's width cut is left out), else as GBK or, failing that, ISO-8859-1.
void ReadBlock(std::string_view block, const GenreList& genreNames, TagRecord& record);

// The block for the record; the caller has put the defaults for an empty track and year in.
std::string BuildBlock(const TagRecord& record);

// The track byte: the leading whole number of the text (full-width digits and signs count as
// their ASCII forms), its lowest 8 bits.
unsigned char TrackByte(const Text& track);

// The genre byte: the code of a name of any of the three lists, letter case ignored; 255 (no
// genre) for an empty or unknown name.
unsigned char GenreByte(const Text& genre);

}  // namespace tags::id3v1
