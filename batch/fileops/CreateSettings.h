#pragma once
// The settings record of the column 创建, as its panel hands it to the run.

#include "core/text/Text.h"

#include <string>

struct CreateSettings {
    // The radio buttons 单选框彼此, 单选框动态 and 单选框绝对.
    enum Mode : int { AIntoB = 0, Dynamic, Absolute };
    Mode mode = Dynamic;
    bool createFiles = true;  // else folders
    Text listA;               // names to create, or existing paths to copy (one a line)
    Text listB;               // the folders they go into (one a line)
    Text extension;           // appended to the names of files made from list A
    std::string content;      // the bytes of files made from list A
    Text pathTemplate;        // mode Dynamic: a template of the whole path
    int limit = 0;            // mode Dynamic: how many paths
    Text absolutePaths;       // mode Absolute: one path a line
};
