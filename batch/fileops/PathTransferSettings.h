#pragma once
// The settings record of the column 路径, as its panel hands it to the run.

#include "core/text/Text.h"

struct PathTransferSettings {
    Text sourcePaths;   // 编辑框源路径, one path a line
    Text targetPaths;   // 编辑框目标路径, paired with the sources by line number
    bool copy = false;  // 单选框复制; else 单选框移动
};
