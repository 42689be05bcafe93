#pragma once
// The music tags of a file as text: the tag tokens (<歌手>, <歌名> …) of a template replaced by
// the values of the file's tags, shared by the 曲目标签 placeholder and the 曲目 column.

#include "core/text/Text.h"

struct TagRecord;

// The template with every tag token replaced by its field of the record (an unread field is
// empty). The record is read by ReadSongTags (naming/expand/SongTags.h).
Text FillTagTokens(const Text& templateText, const TagRecord& record);

// Whether the template holds a token of a song tag (any but MPEG, 码率, 频率, 声道 and 时长).
bool HasSongTagTokens(const Text& templateText);
