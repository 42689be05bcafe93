#pragma once
// The marks an execution writes into a row's 预览 cell.

#include "core/text/Text.h"

const Text& DoneMark();     // √
const Text& FailedMark();   // ×
const Text& WorkingMark();  // 正在进行..
