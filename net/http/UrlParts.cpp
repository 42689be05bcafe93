#include "net/http/UrlParts.h"

#include "core/text/CharLength.h"
#include "core/text/TextSearch.h"

#include <cctype>
#include <charconv>

namespace {

Text ExpandQuoteMarker(const Text& marker)
{
    return ReplaceText(marker, "#引号"_t, Text("\""));
}

}  // namespace

Text AsciiLower(const Text& text)
{
    std::string bytes = text.bytes();
    // Only single-byte letters: a trail byte of a multi-byte character may look like one.
    ForEachChar(bytes, [&](std::size_t i, std::size_t length) {
        if (length == 1)
            bytes[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(bytes[i])));
    });
    return Text::FromBytes(std::move(bytes));
}

Text TrimSpaces(const Text& text, std::string_view blanks)
{
    const auto first = text.view().find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return Text();
    const auto last = text.view().find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

bool ContainsIgnoringCase(const Text& text, const Text& what)
{
    return FindTextFrom(text, what, 1, true) > 0;
}

Text TextBetweenQuoteToken(const Text& text, const Text& startMarker, const Text& endMarker, int startPos,
                           bool ignoreCase)
{
    const Text start = ExpandQuoteMarker(startMarker);
    const Text end = ExpandQuoteMarker(endMarker);
    const int64_t startAt = FindTextFrom(text, start, startPos < 1 ? 1 : startPos, ignoreCase);
    if (startAt < 1)
        return Text();
    const int64_t contentAt = startAt + static_cast<int64_t>(start.size());
    const int64_t endAt = FindTextFrom(text, end, contentAt, ignoreCase);
    if (endAt < 1)
        return Text();
    return text.substr(static_cast<std::size_t>(contentAt - 1), static_cast<std::size_t>(endAt - contentAt));
}

Text TextBefore(const Text& text, const Text& marker, int startPos, bool ignoreCase)
{
    const int64_t at = FindTextFrom(text, marker, startPos < 1 ? 1 : startPos, ignoreCase);
    if (at < 1)
        return Text();
    return text.substr(0, static_cast<std::size_t>(at - 1));
}

Text UrlDomain(const Text& url, bool keepPort)
{
    Text text = AsciiLower(url);
    if (!text.endsWith(Text("/")))
        text += '/';
    Text host;
    if (text.startsWith(Text("https://"))) {
        host = TextBetweenQuoteToken(text, Text("https://"), Text("/"));
    } else {
        if (text.find(Text("http://")) == Text::npos)
            text = Text("http://") + text;
        host = TextBetweenQuoteToken(text, Text("http://"), Text("/"));
    }
    if (!keepPort) {
        const auto colon = host.find(':');
        if (colon != Text::npos)
            host = host.substr(0, colon);
    }
    return host;
}

Text UrlPath(const Text& url)
{
    const int64_t hostAt = FindTextFrom(url, UrlDomain(url), 1, true);
    const int64_t slashAt = FindTextFrom(url, Text("/"), hostAt < 1 ? 1 : hostAt);
    if (hostAt < 1 || slashAt < 1)
        return Text("/");
    return url.substr(static_cast<std::size_t>(slashAt - 1));
}

int UrlPort(const Text& url)
{
    const Text host = UrlDomain(url, true);
    const auto colon = host.rfind(':');
    if (colon != Text::npos) {
        int port = 0;
        const std::string_view digits = host.view().substr(colon + 1);
        std::from_chars(digits.data(), digits.data() + digits.size(), port);
        return port;
    }
    return AsciiLower(url.substr(0, 5)) == Text("https") ? 443 : 80;
}
