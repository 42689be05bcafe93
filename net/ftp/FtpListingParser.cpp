#include "net/ftp/FtpListingParser.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <ctime>

namespace {

struct Token {
    std::string_view text;
    std::size_t end;  // offset just past the token in the line
};

std::vector<Token> Tokens(std::string_view line, std::size_t maxCount)
{
    std::vector<Token> tokens;
    std::size_t i = 0;
    while (i < line.size() && tokens.size() < maxCount) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t')
            ++i;
        if (i > start)
            tokens.push_back({line.substr(start, i - start), i});
    }
    return tokens;
}

template <typename Number>
std::optional<Number> ParseNumber(std::string_view text)
{
    Number value{};
    if (text.empty())
        return std::nullopt;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

int MonthOf(std::string_view token)
{
    static constexpr std::array<std::string_view, 12> kMonths = {"jan", "feb", "mar", "apr", "may", "jun",
                                                                 "jul", "aug", "sep", "oct", "nov", "dec"};
    if (token.size() != 3)
        return 0;
    std::string lower;
    for (const char c : token)
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (std::size_t m = 0; m < kMonths.size(); ++m)
        if (kMonths[m] == lower)
            return static_cast<int>(m) + 1;
    return 0;
}

// "HH:MM", optionally followed by AM or PM.
std::optional<QTime> ParseClock(std::string_view text)
{
    int hourOffset = -1;
    if (text.size() > 2) {
        const std::string_view suffix = text.substr(text.size() - 2);
        if (suffix == "AM" || suffix == "am")
            hourOffset = 0;
        else if (suffix == "PM" || suffix == "pm")
            hourOffset = 12;
        if (hourOffset >= 0)
            text.remove_suffix(2);
    }
    const auto colon = text.find(':');
    if (colon == std::string_view::npos)
        return std::nullopt;
    auto hour = ParseNumber<int>(text.substr(0, colon));
    const auto minute = ParseNumber<int>(text.substr(colon + 1));
    if (!hour || !minute)
        return std::nullopt;
    if (hourOffset >= 0)
        *hour = *hour % 12 + hourOffset;
    QTime time(*hour, *minute);
    return time.isValid() ? std::optional(time) : std::nullopt;
}

// The local offset from UTC at `secs`, by localtime_r. mktime and Qt's local time (which calls it,
// or tzset) look at the time-zone file again on every call; localtime_r reads it once.
int LocalOffsetAt(std::int64_t secs)
{
    const auto t = static_cast<std::time_t>(secs);
    std::tm parts{};
    return localtime_r(&t, &parts) ? static_cast<int>(parts.tm_gmtoff) : 0;
}

// A listing's local date and time as the instant it names, carried with its offset from UTC.
QDateTime LocalListingTime(QDate date, QTime time)
{
    if (!date.isValid() || !time.isValid())
        return QDateTime();
    const std::int64_t wall = QDateTime(date, time, Qt::UTC).toSecsSinceEpoch();
    // The offset of the instant found with the offset so far; twice settles it across a change
    // of daylight saving time.
    const int guess = LocalOffsetAt(wall);
    const int offset = LocalOffsetAt(wall - guess);
    if (offset == guess || LocalOffsetAt(wall - offset) == offset)
        return QDateTime(date, time, Qt::OffsetFromUTC, offset);
    // Neither offset gives the listed time back: it falls in the hour the clocks skip when they
    // go forward. The zone's rule reads it with the offset before the change, which names the
    // instant that much later on the new clock (02:30 is shown as 03:30), not an hour early.
    const std::int64_t instant = wall - std::min(guess, offset);
    return QDateTime::fromSecsSinceEpoch(instant, Qt::OffsetFromUTC, LocalOffsetAt(instant));
}

std::optional<FtpEntry> Finish(FtpEntry entry)
{
    if (!IsUsableFtpName(entry.name))
        return std::nullopt;
    return entry;
}

}  // namespace

std::optional<FtpEntry> ParseUnixListLine(std::string_view line, FtpNameEncoding encoding,
                                          const QDateTime& now)
{
    if (line.size() < 10 || std::string_view("-dlbcps").find(line[0]) == std::string_view::npos)
        return std::nullopt;
    const std::vector<Token> tokens = Tokens(line, 12);
    // The size comes right before the month, the day and the time or year; owner and group
    // columns vary between servers, so the date is what anchors the line.
    for (std::size_t m = 2; m + 2 < tokens.size(); ++m) {
        const int month = MonthOf(tokens[m].text);
        const auto size = ParseNumber<std::int64_t>(tokens[m - 1].text);
        const auto day = ParseNumber<int>(tokens[m + 1].text);
        if (!month || !size || !day || tokens[m + 2].end >= line.size())
            continue;
        const std::string_view yearOrTime = tokens[m + 2].text;
        QDateTime modified;
        if (const auto year = ParseNumber<int>(yearOrTime)) {
            modified = LocalListingTime(QDate(*year, month, *day), QTime(0, 0));
        } else if (const auto time = ParseClock(yearOrTime)) {
            int year = now.date().year();
            QDate date(year, month, *day);
            if (date.isValid() && date > now.date().addDays(1))
                date = QDate(year - 1, month, *day);
            modified = LocalListingTime(date, *time);
        } else {
            continue;
        }
        FtpEntry entry;
        std::string_view name = line.substr(tokens[m + 2].end + 1);
        entry.isLink = line[0] == 'l';
        if (entry.isLink) {
            const auto arrow = name.find(" -> ");
            if (arrow != std::string_view::npos)
                name = name.substr(0, arrow);
        }
        entry.name = FtpNameFromServer(name, encoding);
        entry.attributes = line[0] == 'd' ? kFtpAttributeDirectory : kFtpAttributeNormal;
        entry.size = *size;
        entry.modified = modified.isValid() ? modified : FtpZeroDate();
        return Finish(std::move(entry));
    }
    return std::nullopt;
}

std::optional<FtpEntry> ParseDosListLine(std::string_view line, FtpNameEncoding encoding)
{
    const std::vector<Token> tokens = Tokens(line, 3);
    if (tokens.size() < 3)
        return std::nullopt;
    // MM-DD-YY or MM-DD-YYYY ("/" also seen).
    std::string_view dateText = tokens[0].text;
    int parts[3] = {};
    for (int& part : parts) {
        const auto sep = dateText.find_first_of("-/");
        const auto value = ParseNumber<int>(dateText.substr(0, sep));
        if (!value)
            return std::nullopt;
        part = *value;
        dateText = sep == std::string_view::npos ? std::string_view() : dateText.substr(sep + 1);
    }
    int year = parts[2];
    if (year < 100)
        year += year < 70 ? 2000 : 1900;
    const QDate date(year, parts[0], parts[1]);
    const auto time = ParseClock(tokens[1].text);
    if (!date.isValid() || !time)
        return std::nullopt;

    FtpEntry entry;
    if (tokens[2].text == "<DIR>") {
        entry.attributes = kFtpAttributeDirectory;
    } else if (const auto size = ParseNumber<std::int64_t>(tokens[2].text)) {
        entry.size = *size;
    } else {
        return std::nullopt;
    }
    std::size_t nameStart = tokens[2].end;
    while (nameStart < line.size() && line[nameStart] == ' ')
        ++nameStart;
    entry.name = FtpNameFromServer(line.substr(nameStart), encoding);
    entry.modified = LocalListingTime(date, *time);
    if (!entry.modified.isValid())
        entry.modified = FtpZeroDate();
    return Finish(std::move(entry));
}

std::optional<FtpEntry> ParseMlsdLine(std::string_view line, FtpNameEncoding encoding)
{
    const auto space = line.find(' ');
    if (space == std::string_view::npos)
        return std::nullopt;
    std::string_view facts = line.substr(0, space);
    FtpEntry entry;
    entry.name = FtpNameFromServer(line.substr(space + 1), encoding);
    entry.modified = FtpZeroDate();
    bool typeKnown = false;
    while (!facts.empty()) {
        const auto semicolon = facts.find(';');
        const std::string_view fact = facts.substr(0, semicolon);
        facts = semicolon == std::string_view::npos ? std::string_view() : facts.substr(semicolon + 1);
        const auto equals = fact.find('=');
        if (equals == std::string_view::npos)
            continue;
        std::string key;
        for (const char c : fact.substr(0, equals))
            key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        const std::string_view value = fact.substr(equals + 1);
        std::string lowerValue;
        for (const char c : value)
            lowerValue += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (key == "type") {
            typeKnown = true;
            if (lowerValue == "cdir" || lowerValue == "pdir")
                return std::nullopt;
            if (lowerValue == "dir")
                entry.attributes = kFtpAttributeDirectory;
            else if (lowerValue.starts_with("os.unix=slink") || lowerValue.starts_with("os.unix=symlink"))
                entry.isLink = true;
        } else if (key == "size" || key == "sizd") {
            if (const auto size = ParseNumber<std::int64_t>(value))
                entry.size = *size;
        } else if (key == "modify") {
            // YYYYMMDDHHMMSS[.sss] in UTC.
            const auto field = [&](std::size_t at, std::size_t length) {
                return value.size() >= at + length ? ParseNumber<int>(value.substr(at, length))
                                                   : std::nullopt;
            };
            const auto year = field(0, 4), month = field(4, 2), day = field(6, 2);
            const auto hour = field(8, 2), minute = field(10, 2), second = field(12, 2);
            if (year && month && day && hour && minute && second) {
                const QDate date(*year, *month, *day);
                const QTime time(*hour, *minute, *second);
                if (date.isValid() && time.isValid()) {
                    const std::int64_t secs = QDateTime(date, time, Qt::UTC).toSecsSinceEpoch();
                    entry.modified =
                        QDateTime::fromSecsSinceEpoch(secs, Qt::OffsetFromUTC, LocalOffsetAt(secs));
                }
            }
        } else if (key == "unique") {
            entry.uniqueId = Text::FromBytes(std::string(value));
        }
    }
    if (!typeKnown)
        return std::nullopt;
    return Finish(std::move(entry));
}

std::vector<FtpEntry> ParseFtpListing(std::string_view data, FtpListingFormat format,
                                      FtpNameEncoding encoding, const QDateTime& now)
{
    std::vector<FtpEntry> entries;
    while (!data.empty()) {
        const auto newline = data.find('\n');
        std::string_view line = data.substr(0, newline);
        data = newline == std::string_view::npos ? std::string_view() : data.substr(newline + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty())
            continue;
        std::optional<FtpEntry> entry;
        if (format == FtpListingFormat::Mlsd)
            entry = ParseMlsdLine(line, encoding);
        else if (std::isdigit(static_cast<unsigned char>(line[0])))
            entry = ParseDosListLine(line, encoding);
        else
            entry = ParseUnixListLine(line, encoding, now);
        if (entry)
            entries.push_back(std::move(*entry));
    }
    return entries;
}
