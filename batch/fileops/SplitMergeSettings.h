#pragma once
// The settings records of the columns 分割 and 合并, as their panels hand them to the runs.

#include "core/text/Text.h"

enum class SplitMethod : int {
    ByParts = 0,       // 按份数: any file
    ByBytes = 1,       // 按字节: any file
    ByCharacters = 2,  // 按字符数: text files
    ByLines = 3,       // 按段落行: text files
    ByMarker = 4,      // 按字符标记: text files
};

struct SplitColumnSettings {
    SplitMethod method = SplitMethod::ByParts;
    long long count = 10;  // parts, bytes, characters or lines; below 1 counts as 1
    Text marker;           // ByMarker: the separator (CR LF line breaks)
    Text pathTemplate;     // each part's path; "*" stands for the part number
    bool deleteSource = false;
    bool listParts = false;
};

struct MergeColumnSettings {
    Text pathTemplate;  // the merged file's path, expanded for a group's first file
    bool deleteSources = false;
    bool listMerged = false;
    bool allInOne = false;  // else one merged file per run of rows in the same folder
};

// The templates the panels keep in the tags of their 选择框路径.
Text DefaultSplitPathTemplate();
Text DefaultMergePathTemplate();
