#pragma once
// Date-times as the program keeps them: OLE automation dates, days since 1899-12-30 as a double
// with the time of day as the fraction (for days before 1899-12-30 the fraction still counts
// forward into the day: -1.25 is 1899-12-29 06:00). Stored as 2020年12月21日8时30分15秒, with
// the trailing zero parts of the time left out.

#include "core/text/Text.h"

#include <optional>

namespace config {

struct DateTimeParts {
    int year = 1899;
    int month = 12;
    int day = 30;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// The first and last day a date-time may have: 100-01-01 and 9999-12-31.
inline constexpr double kOleDateMin = -657434.0;
inline constexpr double kOleDateMax = 2958465.0;

// The parts of an OLE date rounded to the nearest second, clamped to the range above.
DateTimeParts OleDateToParts(double oleDate);
// The OLE date of valid parts (the caller checks them with AreValidParts).
double OleDateFromParts(const DateTimeParts& parts);
bool AreValidParts(const DateTimeParts& parts);

Text FormatStoredDateTime(double oleDate);
// Reads the stored form (date alone, or with hour, hour and minute, or all three). Anything
// else, the empty text included, gives nothing.
std::optional<double> ParseStoredDateTime(const Text& stored);

}  // namespace config
