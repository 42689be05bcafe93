#pragma once
// The settings record of the column 下载, as its panel hands it to the run.

#include "core/text/Text.h"

#include <cstdint>

struct DownloadColumnSettings {
    bool fixedList = false;  // 单选框固定: the addresses are a list; else a numbered sequence
    Text addresses;  // the list (编辑框固定, one a line) or the template (编辑框递进, "*" runs)
    bool zeroPad = true;   // numbers padded with "0" to the width of `end`
    bool letters = false;  // the running value is written A, B, ... Z, AA
    std::int64_t start = 1;
    std::int64_t end = 50;
    std::int64_t step = 1;  // 0 counts as 1
    Text saveFolder;        // "\" reads as a separator, "~" as the home folder
    int delayMs = 0;        // the pause after each file saved (0 when 延迟策略 is off)
};
