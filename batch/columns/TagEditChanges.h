#pragma once
// The changes the column 曲目x makes to the tags of one file, in memory: per-field writing,
// converting, and copying between the tag versions of an MP3 file.

#include "batch/columns/TagEditSettings.h"
#include "naming/expand/RowPath.h"
#include "tags/TagRecord.h"

#include <array>
#include <functional>
#include <vector>

// The tags of one file: for an MP3 file the records of ID3v1, ID3v2 and APEv2 (Mp3TagVersion
// order), for any other file the first record alone.
struct TagFileRecords {
    std::array<TagRecord, 3> records;
    bool isMp3 = false;

    // The records a field is written into: the enabled versions of an MP3 file, else the first.
    template <typename Each>
    void ForEachWritten(const TagVersionFlags& flags, Each&& each)
    {
        for (int v = 0; v < 3; ++v)
            if (isMp3 ? flags[v] != 0 : v == 0)
                each(records[v]);
    }
};

// What the preview shows of per-field writing in place of a value: the lyrics file's path (or
// the fixed lyrics), the picture file's path.
struct TagPreviewNotes {
    Text lyrics;
    Text picturePath;
};

// A template expanded for the file.
using ExpandForFile = std::function<Text(const Text& templateText)>;

// Per-field writing for the file at `row`. A relative lyrics or picture path is taken from
// `fileFolder`; the lyrics and picture files are read by the row's real folder and name bytes
// where the path names them (ExistingPathBytesBesideRow).
TagPreviewNotes WriteTagFields(const TagEditSettings& settings, TagFileRecords& tags,
                               const ExpandForFile& expand, const RowPath& row, const Text& fileFolder);

// The templates WriteTagFields expands, in the order it asks for them: a caller can expand them
// ahead of the file's work (the same for every file of a run in the other modes: none).
std::vector<Text> TemplatesOfFields(const TagEditSettings& settings);

void ConvertTagFields(const TagEditSettings& settings, TagFileRecords& tags);

// Copying, swapping or completing between two versions of an MP3 file.
void CopyTagVersions(const TagEditSettings& settings, TagFileRecords& tags);
