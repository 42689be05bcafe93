#pragma once
// Byte sizes and durations as display texts.

#include "core/text/Text.h"

#include <cstdint>

// "512 B", "1.5 KB", "1 MB" ... up to "EB": divided by 1024 while at least 1024, two decimals.
Text FormatSize(int64_t bytes);

// "hh:mm:ss" with hours not limited to 24: 3725 gives 01:02:05.
Text FormatSecondsHms(int64_t seconds);

// Not split: the largest unit reached, two decimals at most ("1.38 分"). Split: every non-zero
// unit from years down to seconds ("1 小时 2 分钟 5 秒"), or the milliseconds below one second.
Text FormatDuration(int64_t milliseconds, bool splitIntoUnits = false);
