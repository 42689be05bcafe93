#include "panels/SettingsText.h"

#include "core/text/CharLength.h"
#include "core/text/TextSearch.h"
#include "core/text/TextSplit.h"
#include "naming/store/PlaceholderDefinition.h"  // LeadingInteger

#include <QRegularExpression>

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace {

const Text& FieldSeparator()
{
    static const Text separator("|*|");
    return separator;
}

// A mark is "|" + prefix + a run of `repeat` + "|" (or the piece's end): the field separator
// "|*|" and the line break "|nr|" are the marks whose run is one long. Escaping lengthens every
// such run by one, unescaping shortens runs of two or more, so an escaped piece never holds the
// mark itself and splitting a joined text at it finds only the joints.
struct Mark {
    std::string_view prefix;
    char repeat;
};

constexpr Mark kStarMark{"", '*'};
constexpr Mark kLineMark{"n", 'r'};

std::string ChangeMarkRuns(std::string_view in, Mark mark, int change)
{
    std::string out;
    out.reserve(in.size() + 4);
    size_t i = 0;
    while (i < in.size()) {
        const size_t length = CharLengthAt(in, i);
        if (length != 1 || in[i] != '|' || in.substr(i + 1, mark.prefix.size()) != mark.prefix) {
            out.append(in, i, length);
            i += length;
            continue;
        }
        size_t runEnd = i + 1 + mark.prefix.size();
        while (runEnd < in.size() && in[runEnd] == mark.repeat)
            ++runEnd;
        const size_t run = runEnd - (i + 1 + mark.prefix.size());
        const bool closed = runEnd == in.size() || in[runEnd] == '|';
        if (run == 0 || !closed) {
            out += '|';
            ++i;
            continue;
        }
        out.append(in, i, 1 + mark.prefix.size());
        size_t newRun = run;
        if (change > 0)
            ++newRun;
        else if (run >= 2)
            --newRun;
        out.append(newRun, mark.repeat);
        i = runEnd;  // the closing bar may open the next mark
    }
    return out;
}

}  // namespace

Text JoinSettingsFields(const std::vector<Text>& fields)
{
    Text text;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            text += FieldSeparator();
        text += fields[i];
    }
    return text;
}

std::vector<Text> SplitSettingsText(const Text& text, int minimumFields)
{
    std::vector<Text> fields;
    SplitToPaddedArray(fields, text, FieldSeparator(), minimumFields);
    return fields;
}

Text EscapeFieldText(const Text& text)
{
    return Text::FromBytes(ChangeMarkRuns(text.view(), kStarMark, +1));
}

Text UnescapeFieldText(const Text& field)
{
    return Text::FromBytes(ChangeMarkRuns(field.view(), kStarMark, -1));
}

Text BoolField(bool checked)
{
    return checked ? "真"_t : "假"_t;
}

Text IndexField(int index)
{
    return Text::FromBytes(std::to_string(index));
}

int IndexFromFieldLowByte(const Text& field)
{
    return static_cast<int>(static_cast<uint64_t>(LeadingInteger(field)) & 0xFF);
}

int IndexFromFieldWhole(const Text& field)
{
    const int64_t number = LeadingInteger(field);
    if (number > std::numeric_limits<int>::max() || number < std::numeric_limits<int>::min())
        return -1;
    return static_cast<int>(number);
}

Text LinesToField(const Text& text)
{
    // Line by line, so a line's own end closes a mark as the joint after it does.
    const std::string_view in = text.view();
    std::string out;
    size_t from = 0;
    for (;;) {
        const size_t at = text_search::FindAtBoundary(in, "\r\n", from, false);
        out += ChangeMarkRuns(in.substr(from, at == std::string_view::npos ? in.npos : at - from), kLineMark,
                              +1);
        if (at == std::string_view::npos)
            break;
        out += "|nr|";
        from = at + 2;
    }
    return Text::FromBytes(std::move(out));
}

Text LinesFromField(const Text& field)
{
    const std::string_view in = field.view();
    std::string out;
    size_t from = 0;
    for (;;) {
        const size_t at = text_search::FindAtBoundary(in, "|nr|", from, false);
        out += ChangeMarkRuns(in.substr(from, at == std::string_view::npos ? in.npos : at - from), kLineMark,
                              -1);
        if (at == std::string_view::npos)
            break;
        out += "\r\n";
        from = at + 4;
    }
    return Text::FromBytes(std::move(out));
}

Text WithoutLineBreaks(const Text& text)
{
    std::string out;
    for (char c : text.bytes())
        if (c != '\r' && c != '\n')
            out += c;
    return Text::FromBytes(std::move(out));
}

Text DateTimeField(const QDateTime& when)
{
    const QDate date = when.date();
    const QTime time = when.time();
    QString text = QStringLiteral("%1年%2月%3日").arg(date.year()).arg(date.month()).arg(date.day());
    if (time.second() != 0)
        text += QStringLiteral("%1时%2分%3秒").arg(time.hour()).arg(time.minute()).arg(time.second());
    else if (time.minute() != 0)
        text += QStringLiteral("%1时%2分").arg(time.hour()).arg(time.minute());
    else if (time.hour() != 0)
        text += QStringLiteral("%1时").arg(time.hour());
    return Text::FromQString(text);
}

std::optional<QDateTime> DateTimeFromField(const Text& field)
{
    // Each number is followed by its unit; the date's three are required, the time's optional.
    static const QRegularExpression form(
        QStringLiteral("^\\s*(\\d+)年(\\d+)月(\\d+)日(?:(\\d+)时)?(?:(\\d+)分)?(?:(\\d+)秒)?\\s*$"));
    const QRegularExpressionMatch match = form.match(field.toQString());
    if (!match.hasMatch())
        return std::nullopt;
    const auto number = [&](int group) {
        return match.captured(group).isEmpty() ? 0 : match.captured(group).toInt();
    };
    const QDate date(number(1), number(2), number(3));
    const QTime time(number(4), number(5), number(6));
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return QDateTime(date, time, Qt::LocalTime);
}
