#pragma once
// The settings record of the column 快捷, as its panel hands it to the run. A detail whose box is
// not ticked is not given, and the shortcut keeps what it holds.

#include "core/text/Text.h"

#include <optional>

// 组合框风格: 常规, 最小化, 最大化.
enum class ShortcutWindowStyle : int { Normal = 0, Minimised, Maximised };

struct ShortcutSettings {
    std::optional<Text> targetMatch;  // what to replace in the target path
    Text targetReplace;               // its replacement (a template)
    int targetCount = -1;             // plain replacement: how many, -1 every occurrence
    bool ignoreCase = true;           // the regular expression's; a plain replacement always ignores case
    bool useRegex = false;
    bool global = false;
    std::optional<Text> arguments;  // a template
    std::optional<Text> iconFile;   // a template; with iconIndex
    Text iconIndex;
    std::optional<ShortcutWindowStyle> windowStyle;
    std::optional<Text> description;  // a template
};
