#pragma once
// The run-wide options of one batch run, read from the function panel's toolbar and menus when
// the run starts. The UI thread takes the FunctionPanelState; the run turns it into options.

#include "core/text/Text.h"

#include <optional>
#include <string>

// The function panel's controls that the options come from.
struct FunctionPanelState {
    Text targetFolder;               // chosen with menu item 转移目录; empty: none yet
    bool moveButtonChecked = false;  // toolbar button 转移
    bool moveButtonEnabled = true;
    bool fullNameChecked = false;      // menu item 全名
    bool extensionChecked = false;     // menu item 副名 (neither: 主名)
    bool preview20Checked = true;      // menu item 自动预览 20 条
    int previewCount = 30;             // chosen with 指定自动预览数..; 0 or less: every row
    bool placeholdersChecked = false;  // toolbar button 元符
    bool sanitiseChecked = false;      // menu item 非法文件名转为合法
};

struct BatchRunOptions {
    Text targetFolder;  // non-empty: copy every item into this folder first
    // The target folder's bytes: a folder named in GBK is typed as the list shows it.
    std::string targetFsFolder;
    int nameScope = 1;     // 1 主名, 2 副名, 3 全名
    int previewLimit = 0;  // rows of an automatic preview; 0 or less: every row
    bool placeholdersOn = false;
    bool sanitiseNames = false;
};

BatchRunOptions ReadRunOptions(const FunctionPanelState& state);

// A custom preview limit the automatic preview can use: digits only (blanks around them
// dropped) and more than 0. Anything else would make the limit 0 (every row).
std::optional<int> PreviewCount(const Text& typed);
