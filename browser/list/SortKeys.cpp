#include "browser/list/SortKeys.h"

#include "core/text/CharCount.h"
#include "core/text/PathParts.h"
#include "naming/expand/DigitGroups.h"
#include "platform/QtPath.h"

#include <QDateTime>
#include <QImageReader>
#include <QString>

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Reads up to `most` digits at `at`; false when there is none.
bool ReadNumber(std::string_view s, std::size_t& at, int most, int& value)
{
    const std::size_t start = at;
    value = 0;
    while (at < s.size() && IsDigit(s[at]) && at - start < static_cast<std::size_t>(most))
        value = value * 10 + (s[at++] - '0');
    return at > start;
}

std::int64_t SecondsOf(const QDate& date, const QTime& time)
{
    return QDateTime(date, time, Qt::LocalTime).toSecsSinceEpoch();
}

std::int64_t EarliestMoment()
{
    static const std::int64_t earliest = SecondsOf(QDate(100, 1, 1), QTime(0, 0));
    return earliest;
}

std::int64_t LatestMoment()
{
    static const std::int64_t latest = SecondsOf(QDate(9999, 12, 31), QTime(23, 59, 59));
    return latest;
}

// Whether the cell of a time column is the row's own time (not a text a run wrote there).
bool OwnTime(const FileRow& row, ListColumn column, std::int64_t& seconds)
{
    const RowDetail bit = column == kColumnCreated    ? kDetailCreated
                          : column == kColumnModified ? kDetailModified
                                                      : kDetailAccessed;
    if (!(row.details & bit) || (row.extras && row.extras->writtenDetails[column - kColumnSize]))
        return false;
    seconds = column == kColumnCreated    ? row.created
              : column == kColumnModified ? row.modified
                                          : row.accessed;
    return true;
}

QSize PictureSize(const FileRow& row)
{
    if (row.isRemote || row.isFolder || row.isParentEntry)
        return QSize(0, 0);
    const platform::QtPath file(row.FsPath());
    QImageReader reader(file.FileName());
    const QSize size = reader.size();
    return size.isValid() ? size : QSize(0, 0);
}

}  // namespace

double LeadingNumberOfText(const Text& text)
{
    const std::string& s = text.bytes();
    std::size_t at = 0;
    while (at < s.size() && (s[at] == ' ' || s[at] == '\t'))
        ++at;
    const std::size_t start = at;
    if (at < s.size() && (s[at] == '+' || s[at] == '-'))
        ++at;
    const std::size_t digits = at;
    while (at < s.size() && IsDigit(s[at]))
        ++at;
    if (at < s.size() && s[at] == '.') {
        ++at;
        while (at < s.size() && IsDigit(s[at]))
            ++at;
    }
    if (at == digits || (at == digits + 1 && s[digits] == '.'))
        return 0;
    return std::strtod(std::string(s, start, at - start).c_str(), nullptr);
}

std::int64_t DateTimeKey(const Text& text)
{
    const std::string_view s = text.view();
    std::size_t at = 0;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    auto separator = [&](char a, char b) {
        if (at < s.size() && (s[at] == a || s[at] == b)) {
            ++at;
            return true;
        }
        return false;
    };
    bool ok = ReadNumber(s, at, 4, year) && separator('-', '/') && ReadNumber(s, at, 2, month) &&
              separator('-', '/') && ReadNumber(s, at, 2, day);
    if (ok && at < s.size()) {
        ok = separator(' ', 'T') && ReadNumber(s, at, 2, hour) && separator(':', ':') &&
             ReadNumber(s, at, 2, minute);
        if (ok && at < s.size())
            ok = separator(':', ':') && ReadNumber(s, at, 2, second) && at == s.size();
    }
    const QDate date(year, month, day);
    const QTime time(hour, minute, second);
    if (!ok || !date.isValid() || !time.isValid())
        return EarliestMoment();
    return std::clamp(SecondsOf(date, time), EarliestMoment(), LatestMoment());
}

SortKeyType KeyTypeOf(SortKind kind)
{
    switch (kind) {
        case SortKind::Text:
        case SortKind::IconType:
        case SortKind::FileType:
            return SortKeyType::Bytes;
        case SortKind::Number:
        case SortKind::DigitGroup:
        case SortKind::PictureSum:
        case SortKind::PictureProduct:
            return SortKeyType::Real;
        default:
            return SortKeyType::Whole;
    }
}

Text TextKey(const FileRow& row, SortKind kind, ListColumn column)
{
    switch (kind) {
        case SortKind::FileType:
            return ExtensionOf(row.name, true);
        case SortKind::IconType:
            // One icon for folders, then one per lower-case extension.
            if (row.isFolder)
                return Text();
            {
                Text key = Text("\x01") + ExtensionOf(row.name, true);
                for (char& c : key.bytes())
                    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                return key;
            }
        default:
            return column == kColumnName ? row.name : row.Cell(column);
    }
}

std::int64_t WholeKey(const FileRow& row, SortKind kind, ListColumn column)
{
    switch (kind) {
        case SortKind::DateTime: {
            std::int64_t seconds = 0;
            if (OwnTime(row, column, seconds))
                return std::clamp(seconds, EarliestMoment(), LatestMoment());
            return DateTimeKey(row.Cell(column));
        }
        case SortKind::Boolean:
            return row.Cell(column) == "真"_t ? 1 : 0;
        case SortKind::FileSize:
            return row.size;
        case SortKind::TextLength:
            return static_cast<std::int64_t>(row.Cell(column).size());
        case SortKind::CharCount:
            return CountTextCharacters(row.Cell(column));
        case SortKind::PictureWidth:
            return PictureSize(row).width();
        case SortKind::PictureHeight:
            return PictureSize(row).height();
        default:
            return 0;
    }
}

double RealKey(const FileRow& row, SortKind kind, ListColumn column, int numberIndex)
{
    switch (kind) {
        case SortKind::Number:
            return LeadingNumberOfText(row.Cell(column));
        case SortKind::DigitGroup:
            return NumberInText(row.Cell(column), numberIndex);
        case SortKind::PictureSum: {
            const QSize size = PictureSize(row);
            return static_cast<double>(size.width()) + size.height();
        }
        case SortKind::PictureProduct: {
            const QSize size = PictureSize(row);
            return static_cast<double>(size.width()) * size.height();
        }
        default:
            return 0;
    }
}
