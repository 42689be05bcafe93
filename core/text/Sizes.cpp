#include "core/text/Sizes.h"

#include "core/text/RealFormat.h"

#include <string>
#include <utility>

namespace {

// Comparisons of the formats allow this tolerance below the limit.
constexpr double kTolerance = 1e-7;

Text Decimal(int64_t value)
{
    return Text::FromBytes(std::to_string(value));
}

}  // namespace

Text FormatSize(int64_t bytes)
{
    double value = static_cast<double>(bytes);
    if (value < 1024 - kTolerance)
        return Decimal(bytes) + Text(" B");
    static const char* const kUnits[] = {" KB", " MB", " GB", " TB", " PB", " EB"};
    int divisions = 0;
    do {
        value /= 1024;
        ++divisions;
    } while (divisions < 6 && value >= 1024 - kTolerance);
    const char* unit = kUnits[divisions - 1];
    return FormatReal(RoundHalfAway(value, 2)) + Text::FromBytes(unit, std::char_traits<char>::length(unit));
}

Text FormatSecondsHms(int64_t seconds)
{
    if (seconds < 0)
        seconds = 0;
    // Written by hand: the tag readers show a play time for every file they read, and a printf
    // call costs more than the rest of making the record.
    std::string out = std::to_string(seconds / 3600);
    if (out.size() < 2)
        out.insert(0, 1, '0');
    for (const int64_t part : {(seconds / 60) % 60, seconds % 60}) {
        out += ':';
        out += static_cast<char>('0' + part / 10);
        out += static_cast<char>('0' + part % 10);
    }
    return Text::FromBytes(std::move(out));
}

Text FormatDuration(int64_t milliseconds, bool splitIntoUnits)
{
    if (!splitIntoUnits) {
        struct Step {
            double divisor;  // from the previous unit
            double limit;    // this unit is used below this value
            const char* unit;
        };
        static const Step kSteps[] = {
            {1, 1000, " 毫秒"}, {1000, 60, " 秒"}, {60, 60, " 分"}, {60, 24, " 时"},
            {24, 30, " 天"},    {30, 12, " 月"},   {12, 0, " 年"},
        };
        double value = static_cast<double>(milliseconds);
        for (const Step& step : kSteps) {
            value /= step.divisor;
            if (step.limit == 0 || value < step.limit - kTolerance)
                return FormatReal(RoundHalfAway(value, 2)) + Text::FromUtf8(step.unit);
        }
    }
    int64_t rest = milliseconds / 1000;
    if (rest == 0)
        return Decimal(milliseconds) + Text::FromUtf8(" 毫秒");
    // Years of 12 months, months of 30 days.
    static const std::pair<int64_t, const char*> kUnits[] = {
        {12LL * 30 * 86400, " 年"},
        {30LL * 86400, " 月"},
        {86400, " 天"},
        {3600, " 小时"},
        {60, " 分钟"},
        {1, " 秒"},
    };
    Text out;
    for (const auto& [size, unit] : kUnits) {
        const int64_t amount = rest / size;
        rest %= size;
        if (amount == 0)
            continue;
        if (!out.empty())
            out += ' ';
        out += Decimal(amount) + Text::FromUtf8(unit);
    }
    return out;
}
