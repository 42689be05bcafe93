#pragma once
// How attributes read in the list column 属性 and wherever a run writes them back into it.

#include "core/text/Text.h"

// The names of the set bits (只读, 隐藏, 系统, 目录, 存档 in that order) joined by the separator
// ("," when empty).
Text AttributeText(int attributes, const Text& separator = Text());
