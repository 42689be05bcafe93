#pragma once
// The song tags of one file as the tag tokens (<歌手>, <歌名> …) use them: which reader an
// extension takes and what the MP3 options change.

#include "core/text/Text.h"
#include "tags/TagRecord.h"

#include <string>

class TagEngine;

// The options of an MP3 read: ID3v1 first (else ID3v2), and completing the empty song fields from
// the other version. Other formats have one tag and ignore them.
struct SongTagOptions {
    bool id3v1First = false;
    bool complete = false;

    friend bool operator==(const SongTagOptions&, const SongTagOptions&) = default;
};

struct SongTags {
    TagRecord record;    // without the picture, which no token shows
    bool found = false;  // a tag was found (stream properties do not count)
};

// Whether files of this extension (lower case, exactly) have tags that ReadSongTags reads.
bool IsSongTagExtension(const Text& extension);

// The tags of the file named by its real bytes, read by its extension: "mp3" reads ID3v1 or ID3v2
// and the MPEG stream information, "wma", "ape", "ogg" and "flac" their format's tag; any other
// extension reads nothing, with `engine`. Safe to call from several threads at once.
SongTags ReadSongTags(const TagEngine& engine, const std::string& fsPath, const Text& extension,
                      SongTagOptions options);
