#pragma once
// Date-time texts.

#include "core/text/Text.h"

#include <QDateTime>

#include <cstdint>

// kind 0 "#1-#2-#3 #4:#5:#6", 1 "#1-#2-#3", 2 "#4:#5:#6"; any other kind (-1 by convention) uses
// `templateOrSeparator` as the template. For kinds 0 to 2 a non-empty `templateOrSeparator`
// replaces every ":". #1..#6 are year, month, day, hour, minute and second, one-digit parts with
// a leading "0". An invalid `when` (the default) means now, in local time.
Text FormatDateTime(int kind = 0, const Text& templateOrSeparator = {}, const QDateTime& when = {});

// A time cell of the file list: kind 0 of the local time `secondsSinceEpoch` seconds after the epoch.
Text LocalTimeText(std::int64_t secondsSinceEpoch);
