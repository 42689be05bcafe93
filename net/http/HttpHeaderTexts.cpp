#include "net/http/HttpHeaderTexts.h"

#include "core/text/TextMarkers.h"
#include "core/text/TextSearch.h"
#include "core/text/TextSplit.h"
#include "net/http/HttpRequestHeaders.h"
#include "net/http/UrlParts.h"

#include <algorithm>
#include <vector>

namespace {

Text JoinWith(const std::vector<Text>& items, const Text& separator)
{
    Text joined;
    for (std::size_t i = 0; i < items.size(); ++i)
        joined += (i ? separator : Text()) + items[i];
    return joined;
}

Text CookieName(const Text& item)
{
    const auto equals = item.find('=');
    return equals == Text::npos ? item : TrimSpaces(item.substr(0, equals));
}

}  // namespace

Text NormaliseHeaderNames(const Text& headerText)
{
    std::vector<Text> lines;
    for (Text line : SplitText(headerText, kCrLf)) {
        const auto colon = line.find(':');
        if (colon == Text::npos)
            continue;
        bool upper = true;
        for (std::size_t i = 0; i < colon; ++i) {
            char& c = line.bytes()[i];
            if (upper && c >= 'a' && c <= 'z')
                c = static_cast<char>(c - 'a' + 'A');
            upper = c == '-';
        }
        lines.push_back(std::move(line));
    }
    return JoinWith(lines, kCrLf);
}

Text HeaderValue(const Text& headerText, const Text& name)
{
    for (const Text& line : SplitText(headerText, kCrLf)) {
        if (!line.startsWith(name))
            continue;
        const auto at = line.rfind(name + Text(": "));
        return at == Text::npos ? Text() : line.substr(at + name.size() + 2);
    }
    return Text();
}

bool AnnouncesUtf8(const Text& rawHeaders)
{
    AlternativesOptions options;
    options.anyMode = true;
    return MatchTextAlternatives(
        rawHeaders, UnescapeQuotes(Text("charset=utf-8|charset=''utf-8''|charset='utf-8'")), options);
}

Text SetCookieValues(const Text& rawHeaders)
{
    const Text name("Set-Cookie");
    Text values;
    for (const Text& line : HeaderLinesOf(rawHeaders)) {
        const auto colon = line.find(':');
        if (colon == Text::npos || !EqualsIgnoringCase(TrimSpaces(line.substr(0, colon)).view(), name.view()))
            continue;
        Text value = line.substr(colon + 1);
        const auto semicolon = value.find(';');
        if (semicolon != Text::npos)
            value = value.substr(0, semicolon);
        values += TrimSpaces(value, " \t") + Text("; ");
    }
    return values;
}

Text MergeCookies(const Text& requestCookies, const Text& responseCookies)
{
    const auto withoutSpaces = [](const Text& text) {
        return ReplaceText(ReplaceText(text, Text(" "), Text()), "　"_t, Text());
    };
    std::vector<Text> merged;
    for (const Text& item : SplitText(withoutSpaces(responseCookies), Text(";")))
        merged.push_back(item);
    for (const Text& item : SplitText(withoutSpaces(requestCookies), Text(";"))) {
        const Text name = CookieName(item);
        if (std::none_of(merged.begin(), merged.end(), [&](const Text& m) { return CookieName(m) == name; }))
            merged.push_back(item);
    }
    std::vector<Text> kept;
    for (const Text& item : merged)
        if (!item.empty() && !item.endsWith(Text("=deleted")) &&
            std::find(kept.begin(), kept.end(), item) == kept.end())
            kept.push_back(item);
    return JoinWith(kept, Text("; "));
}
