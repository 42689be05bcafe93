#pragma once
// What the filter controls show for the chosen engine (ApplyFilterEngineChoice and
// UpdateFilterControls): the engine's tool tip, and which controls are enabled.

#include "core/text/Text.h"

// The tool tip of 组合框过滤 and 编辑框过滤 for engines 1 to 4; empty for 0 (and for 5, which
// opens the extended filter window instead).
Text FilterEngineToolTip(int engine);

struct FilterControlsState {
    bool filterBoxEnabled = false;  // 编辑框过滤
    bool optionsEnabled = false;    // 忽略大小写, 完全匹配, 反向匹配
};
FilterControlsState FilterControlsFor(int engine);
