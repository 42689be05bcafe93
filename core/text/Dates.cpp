#include "core/text/Dates.h"

#include "core/text/TextSearch.h"

#include <cstdio>

namespace {

Text TwoDigits(int value)
{
    char buffer[16];
    const int length = std::snprintf(buffer, sizeof buffer, "%02d", value);
    return Text::FromBytes(buffer, static_cast<Text::size_type>(length));
}

}  // namespace

Text FormatDateTime(int kind, const Text& templateOrSeparator, const QDateTime& when)
{
    const QDateTime moment = when.isValid() ? when : QDateTime::currentDateTime();
    const QDate date = moment.date();
    const QTime time = moment.time();
    Text pattern;
    switch (kind) {
        case 0:
            pattern = Text("#1-#2-#3 #4:#5:#6");
            break;
        case 1:
            pattern = Text("#1-#2-#3");
            break;
        case 2:
            pattern = Text("#4:#5:#6");
            break;
        default:
            pattern = templateOrSeparator;
            break;
    }
    if (kind >= 0 && kind <= 2 && !templateOrSeparator.empty())
        pattern = ReplaceText(pattern, Text(":"), templateOrSeparator);
    const Text parts[] = {TwoDigits(date.year()), TwoDigits(date.month()),  TwoDigits(date.day()),
                          TwoDigits(time.hour()), TwoDigits(time.minute()), TwoDigits(time.second())};
    static const Text kMarks[] = {Text("#1"), Text("#2"), Text("#3"), Text("#4"), Text("#5"), Text("#6")};
    for (int i = 0; i < 6; ++i)
        pattern = ReplaceText(pattern, kMarks[i], parts[i]);
    return pattern;
}

Text LocalTimeText(std::int64_t secondsSinceEpoch)
{
    return FormatDateTime(0, Text(), QDateTime::fromSecsSinceEpoch(secondsSinceEpoch, Qt::LocalTime));
}
