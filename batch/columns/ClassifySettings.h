#pragma once
// The settings record of the column 归类, as its panel hands it to the run.

#include "core/text/Text.h"

struct ClassifySettings {
    enum Mode { Move = 0, Copy, FolderOnly, LnkShortcut, BatShortcut, BatRelative };
    int mode = Copy;
    Text folderTemplate;  // the target folder of each item (a template)
};
