#pragma once
// The music tags of a file as text: the tag tokens (<歌手>, <歌名> …) of a template replaced by
// the values of the file's tags, shared by the 曲目标签 placeholder and the 曲目 column.

#include "core/text/Text.h"

#include <string>

// The template with every tag token replaced by its field (an unread field is empty). The tags
// are read by the extension, compared exactly in lower case: "mp3" reads ID3v1 (id3v1First) or
// ID3v2, with `complete` fills title, artist, album, year, comment, track and genre from the other
// version when empty, and adds the MPEG stream information; "wma", "ape", "ogg" and "flac" read
// their format's tag; any other extension reads nothing. *foundTags tells whether a tag was
// found (stream properties do not count). The file is named by its real bytes.
Text ExpandTagPlaceholders(const Text& templateText, bool id3v1First, bool complete,
                           const std::string& fsPath, const Text& extension, bool* foundTags = nullptr);

// Whether the template holds a token of a song tag (any but MPEG, 码率, 频率, 声道 and 时长).
bool HasSongTagTokens(const Text& templateText);
