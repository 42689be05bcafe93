#pragma once
// The fifteen text fields of the column 曲目x in the order in which it writes, converts and
// previews them: the settings value of each, the record field it changes and its UI word.

#include "batch/columns/TagEditSettings.h"
#include "tags/TagRecord.h"

#include <array>

enum class TagFieldSource {
    Template,     // placeholders expanded for the file
    Literal,      // written as typed
    OnlyRecord1,  // written as typed into the first record alone: MP3 files have no such field
    Lyrics,       // from a file or as typed, by lyricsFromFile
};

struct TagEditField {
    Text TagEditSettings::*setting;
    Text TagRecord::*field;
    TagFieldSource source;
    bool copied;  // one of the twelve fields that copying between versions takes
};

inline constexpr int kTagEditFieldCount = 15;
const std::array<TagEditField, kTagEditFieldCount>& TagEditFields();

// The field's UI word ("歌手" and so on).
Text TagFieldWord(const TagEditField& field);
