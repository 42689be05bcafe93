#pragma once
// The settings record of the column 归类, as its panel hands it to the run.

#include "core/text/Text.h"

struct ClassifySettings {
    // The radio buttons 单选框移动, 单选框复制, 单选框仅生成, 单选框lnk and 单选框bat (选择框相对 ticked or
    // not).
    enum Mode : int { Move = 0, Copy, FolderOnly, LnkShortcut, BatShortcut, BatRelative };
    Mode mode = Copy;
    Text folderTemplate;  // the target folder of each item (a template)
};
