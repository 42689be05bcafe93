#include "core/config/StoredDateTime.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <string>

namespace config {

namespace {

constexpr std::int64_t kSecondsPerDay = 86400;
constexpr std::int64_t kOleEpochFromUnixDays = 25569;  // 1899-12-30 is 25569 days before 1970-01-01

// Days since 1970-01-01 of a date of the proleptic Gregorian calendar (H. Hinnant's algorithm).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d)
{
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void CivilFromDays(std::int64_t z, DateTimeParts& parts)
{
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    parts.year = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2));
    parts.month = static_cast<int>(m);
    parts.day = static_cast<int>(d);
}

bool IsLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month)
{
    static constexpr std::array<int, 12> days{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

// Reads ASCII digits followed by the unit mark; advances pos past both.
bool ReadNumberWithUnit(const std::string& s, std::size_t& pos, const Text& unit, int& value)
{
    std::size_t i = pos;
    std::int64_t number = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9' && i - pos < 9)
        number = number * 10 + (s[i++] - '0');
    if (i == pos || s.compare(i, unit.size(), unit.bytes()) != 0)
        return false;
    value = static_cast<int>(number);
    pos = i + unit.size();
    return true;
}

}  // namespace

DateTimeParts OleDateToParts(double oleDate)
{
    if (std::isnan(oleDate))
        oleDate = 0.0;
    // Clamped by the day: before the epoch a time of day makes the value more negative.
    if (std::trunc(oleDate) < kOleDateMin)
        oleDate = kOleDateMin;
    if (std::trunc(oleDate) > kOleDateMax)
        oleDate = kOleDateMax;
    std::int64_t day = static_cast<std::int64_t>(std::trunc(oleDate));
    std::int64_t seconds = std::llround(std::fabs(oleDate - static_cast<double>(day)) * kSecondsPerDay);
    if (seconds >= kSecondsPerDay) {
        if (day + 1 > static_cast<std::int64_t>(kOleDateMax)) {
            seconds = kSecondsPerDay - 1;
        } else {
            ++day;
            seconds = 0;
        }
    }
    DateTimeParts parts;
    CivilFromDays(day - kOleEpochFromUnixDays, parts);
    parts.hour = static_cast<int>(seconds / 3600);
    parts.minute = static_cast<int>(seconds / 60 % 60);
    parts.second = static_cast<int>(seconds % 60);
    return parts;
}

bool AreValidParts(const DateTimeParts& p)
{
    return p.year >= 100 && p.year <= 9999 && p.month >= 1 && p.month <= 12 && p.day >= 1 &&
           p.day <= DaysInMonth(p.year, p.month) && p.hour >= 0 && p.hour <= 23 && p.minute >= 0 &&
           p.minute <= 59 && p.second >= 0 && p.second <= 59;
}

double OleDateFromParts(const DateTimeParts& p)
{
    const std::int64_t day =
        DaysFromCivil(p.year, static_cast<unsigned>(p.month), static_cast<unsigned>(p.day)) +
        kOleEpochFromUnixDays;
    const double time = static_cast<double>(p.hour * 3600 + p.minute * 60 + p.second) / kSecondsPerDay;
    // Before the epoch the time of day still counts forward, which makes the value more negative.
    return day >= 0 ? static_cast<double>(day) + time : static_cast<double>(day) - time;
}

Text FormatStoredDateTime(double oleDate)
{
    const DateTimeParts p = OleDateToParts(oleDate);
    auto number = [](int n) { return Text::FromBytes(std::to_string(n)); };
    Text result = number(p.year) + "年"_t + number(p.month) + "月"_t + number(p.day) + "日"_t;
    if (p.second != 0)
        result += number(p.hour) + "时"_t + number(p.minute) + "分"_t + number(p.second) + "秒"_t;
    else if (p.minute != 0)
        result += number(p.hour) + "时"_t + number(p.minute) + "分"_t;
    else if (p.hour != 0)
        result += number(p.hour) + "时"_t;
    return result;
}

std::optional<double> ParseStoredDateTime(const Text& stored)
{
    static const Text yearMark = "年"_t, monthMark = "月"_t, dayMark = "日"_t;
    static const Text hourMark = "时"_t, minuteMark = "分"_t, secondMark = "秒"_t;
    const std::string& s = stored.bytes();
    std::size_t pos = 0;
    DateTimeParts p;
    if (!ReadNumberWithUnit(s, pos, yearMark, p.year) || !ReadNumberWithUnit(s, pos, monthMark, p.month) ||
        !ReadNumberWithUnit(s, pos, dayMark, p.day))
        return std::nullopt;
    if (ReadNumberWithUnit(s, pos, hourMark, p.hour) && ReadNumberWithUnit(s, pos, minuteMark, p.minute))
        ReadNumberWithUnit(s, pos, secondMark, p.second);
    if (pos != s.size() || !AreValidParts(p))
        return std::nullopt;
    return OleDateFromParts(p);
}

}  // namespace config
