#include "naming/expand/DateTemplate.h"

#include "core/text/TextSearch.h"
#include "naming/convert/ChineseDigits.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cmath>
#include <string>

namespace {

Text Number(int value, int width)
{
    std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) < width)
        digits.insert(0, static_cast<size_t>(width) - digits.size(), '0');
    return Text::FromBytes(std::move(digits));
}

QDateTime LocalSeconds(const struct statx_timestamp& t)
{
    return QDateTime::fromSecsSinceEpoch(t.tv_sec, Qt::LocalTime);
}

}  // namespace

float RoundUp(float x)
{
    const float whole = std::trunc(x);
    return std::fabs(x - whole) <= 1e-7f ? x : whole + 1.0f;
}

QDateTime EarliestDateTime()
{
    return QDateTime(QDate(100, 1, 1), QTime(0, 0, 0));
}

Text FormatDateTemplate(const QDateTime& when, const Text& templateText, const DateTemplateOptions& o)
{
    static const Text chineseDays[] = {"一"_t, "二"_t, "三"_t, "四"_t, "五"_t, "六"_t, "日"_t};
    static const char* const englishDays[] = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                              "Friday", "Saturday", "Sunday"};
    static const char* const shortDays[] = {"Mon", "Tues", "Wed", "Thurs", "Fri", "Satur", "Sun"};
    const QDate date = when.date();
    const QTime time = when.time();
    const int weekday = date.dayOfWeek();  // Monday 1 .. Sunday 7
    const auto fill = [&](int value, int width) { return Number(value, o.zeroFill ? width : 0); };
    const std::pair<Text, Text> tokens[] = {
        {"<年>"_t, fill(date.year(), 4)},
        {"<月>"_t, fill(date.month(), 2)},
        {"<日>"_t, fill(date.day(), 2)},
        {"<时>"_t, fill(time.hour(), 2)},
        {"<分>"_t, fill(time.minute(), 2)},
        {"<秒>"_t, fill(time.second(), 2)},
        {"<星>"_t, Number(weekday, 0)},
        {"<汉星>"_t, chineseDays[weekday - 1]},
        {"<英星>"_t, Text::FromBytes(englishDays[weekday - 1])},
        {"<简英星>"_t, Text::FromBytes(shortDays[weekday - 1])},
        {"<季>"_t, Number(static_cast<int>(RoundUp(static_cast<float>(date.month()) / 3.0f)), 0)},
        {"<周>"_t, Number(static_cast<int>(RoundUp(static_cast<float>(date.day()) / 7.0f)), 0)},
    };
    Text out = templateText;
    for (const auto& [token, value] : tokens)
        out = ReplaceText(out, token, value);
    if (o.chinese)
        out = DigitsToChineseNumerals(
            out, {.singleDigit = o.singleDigit, .traditional = o.traditional, .zeroChar = o.zeroChar});
    return out;
}

std::optional<QDateTime> ReadItemTime(const std::string& fsPath, ItemTime which)
{
    struct statx sx {};
    if (fsPath.empty() || ::statx(AT_FDCWD, fsPath.c_str(), 0, STATX_BASIC_STATS | STATX_BTIME, &sx) != 0)
        return std::nullopt;
    switch (which) {
        case ItemTime::Created:
            return LocalSeconds((sx.stx_mask & STATX_BTIME) ? sx.stx_btime : sx.stx_ctime);
        case ItemTime::Accessed:
            return LocalSeconds(sx.stx_atime);
        case ItemTime::System:
        case ItemTime::Modified:
            break;
    }
    return LocalSeconds(sx.stx_mtime);
}
