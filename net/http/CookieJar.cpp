#include "net/http/CookieJar.h"

#include "core/text/TextSearch.h"
#include "net/http/UrlParts.h"

#include <curl/curl.h>

#include <algorithm>
#include <charconv>
#include <ctime>
#include <limits>

namespace {

struct RequestParts {
    bool https = false;
    Text host;
    Text path;  // without query and fragment; "/" at least
};

RequestParts PartsOf(const Text& url)
{
    RequestParts parts;
    parts.https = AsciiLower(url.substr(0, 8)) == Text("https://");
    parts.host = UrlDomain(url);
    Text path = UrlPath(url);
    const auto end = path.view().find_first_of("?#");
    if (end != std::string_view::npos)
        path = path.substr(0, end);
    parts.path = path.empty() ? Text("/") : path;
    return parts;
}

Text Trim(const Text& text)
{
    return TrimSpaces(text, " \t");
}

bool IsIpAddress(const Text& host)
{
    return host.view().find_first_not_of("0123456789.") == std::string_view::npos ||
           host.view().find(':') != std::string_view::npos || host.startsWith(Text("["));
}

bool DomainMatches(const Text& host, const Text& domain)
{
    return host == domain || (host.size() > domain.size() && host.endsWith(domain) &&
                              host.view()[host.size() - domain.size() - 1] == '.' && !IsIpAddress(host));
}

bool PathMatches(const Text& requestPath, const Text& cookiePath)
{
    if (requestPath == cookiePath)
        return true;
    return requestPath.startsWith(cookiePath) &&
           (cookiePath.endsWith(Text("/")) || requestPath.view()[cookiePath.size()] == '/');
}

// The folder of the request path: up to, not including, its last "/"; "/" for the top.
Text DefaultPath(const Text& requestPath)
{
    const auto slash = requestPath.rfind('/');
    if (slash == Text::npos || slash == 0)
        return Text("/");
    return requestPath.substr(0, slash);
}

}  // namespace

void CookieJar::Store(const Text& setCookie, const Text& url, std::int64_t now)
{
    const RequestParts request = PartsOf(url);
    std::vector<Text> pieces;
    for (std::size_t start = 0; start <= setCookie.size();) {
        auto end = setCookie.find(';', start);
        if (end == Text::npos)
            end = setCookie.size();
        pieces.push_back(setCookie.substr(start, end - start));
        start = end + 1;
    }
    const auto equals = pieces.front().find('=');
    if (equals == Text::npos)
        return;
    Cookie cookie;
    cookie.name = Trim(pieces.front().substr(0, equals));
    cookie.value = Trim(pieces.front().substr(equals + 1));
    if (cookie.name.empty() || request.host.empty())
        return;
    cookie.domain = request.host;
    cookie.path = DefaultPath(request.path);

    bool hasMaxAge = false;
    for (std::size_t i = 1; i < pieces.size(); ++i) {
        const auto attrEquals = pieces[i].find('=');
        const Text attribute = AsciiLower(Trim(pieces[i].substr(0, attrEquals)));
        const Text value = attrEquals == Text::npos ? Text() : Trim(pieces[i].substr(attrEquals + 1));
        if (attribute == Text("domain")) {
            Text domain = AsciiLower(value);
            while (domain.startsWith(Text(".")))
                domain = domain.substr(1);
            if (domain.empty())
                continue;
            // Only the host itself or a parent domain with a dot; never another site's domain.
            if (domain != request.host &&
                (domain.find('.') == Text::npos || !DomainMatches(request.host, domain)))
                return;
            cookie.domain = domain;
            cookie.hostOnly = false;
        } else if (attribute == Text("path")) {
            if (value.startsWith(Text("/")))
                cookie.path = value;
        } else if (attribute == Text("secure")) {
            cookie.secure = true;
        } else if (attribute == Text("max-age")) {
            long long seconds = 0;
            const auto bytes = value.view();
            const auto [end, error] = std::from_chars(bytes.data(), bytes.data() + bytes.size(), seconds);
            if (error != std::errc() || end != bytes.data() + bytes.size())
                continue;
            hasMaxAge = true;
            cookie.expires = seconds <= 0 ? 0
                                          : (seconds > std::numeric_limits<std::int64_t>::max() - now
                                                 ? std::numeric_limits<std::int64_t>::max()
                                                 : now + seconds);
        } else if (attribute == Text("expires") && !hasMaxAge) {
            const time_t date = curl_getdate(value.bytes().c_str(), nullptr);
            if (date != -1)
                cookie.expires = std::max<std::int64_t>(0, date);
        }
    }
    if (cookie.secure && !request.https)
        return;  // a plain response must not set or overwrite a secure cookie

    std::lock_guard lock(mutex_);
    const auto same = std::find_if(cookies_.begin(), cookies_.end(), [&](const Cookie& c) {
        return c.name == cookie.name && c.domain == cookie.domain && c.path == cookie.path;
    });
    const bool expired = cookie.expires != -1 && cookie.expires <= now;
    if (same != cookies_.end()) {
        if (same->secure && !request.https)
            return;
        if (expired) {
            cookies_.erase(same);
            return;
        }
        cookie.order = same->order;
        *same = std::move(cookie);
        return;
    }
    if (expired)
        return;
    cookie.order = nextOrder_++;
    cookies_.push_back(std::move(cookie));
}

Text CookieJar::HeaderFor(const Text& url, std::int64_t now)
{
    const RequestParts request = PartsOf(url);
    std::vector<const Cookie*> chosen;
    std::lock_guard lock(mutex_);
    std::erase_if(cookies_, [now](const Cookie& c) { return c.expires != -1 && c.expires <= now; });
    for (const Cookie& cookie : cookies_) {
        const bool hostFits =
            cookie.hostOnly ? request.host == cookie.domain : DomainMatches(request.host, cookie.domain);
        if (hostFits && PathMatches(request.path, cookie.path) && (!cookie.secure || request.https))
            chosen.push_back(&cookie);
    }
    std::stable_sort(chosen.begin(), chosen.end(), [](const Cookie* a, const Cookie* b) {
        if (a->path.size() != b->path.size())
            return a->path.size() > b->path.size();
        return a->order < b->order;
    });
    Text header;
    for (const Cookie* cookie : chosen) {
        if (!header.empty())
            header += Text("; ");
        header += cookie->name + Text("=") + cookie->value;
    }
    return header;
}

void CookieJar::Clear()
{
    std::lock_guard lock(mutex_);
    cookies_.clear();
}

CookieJar& TheCookieJar()
{
    static CookieJar* jar = new CookieJar;  // never freed: a fetch may still run at exit
    return *jar;
}

Text CollectSetCookies(const Text& rawHeaders, const Text& url)
{
    const Text marker("Set-Cookie: ");
    if (!ContainsIgnoringCase(rawHeaders, marker))
        return Text();
    const std::int64_t now = std::time(nullptr);
    Text collected;
    std::size_t pos = 0;
    while (pos < rawHeaders.size()) {
        auto end = rawHeaders.find(Text("\r\n"), pos);
        if (end == Text::npos)
            end = rawHeaders.size();
        const Text line = rawHeaders.substr(pos, end - pos);
        pos = end + 2;
        const int64_t at = FindTextFrom(line, marker, 1, true);
        if (at < 1)
            continue;
        const Text cookie = line.substr(static_cast<std::size_t>(at - 1) + marker.size());
        collected += TextBefore(cookie, Text(";")) + Text(";");
        TheCookieJar().Store(cookie, url, now);
    }
    return collected;
}

Text StoredCookiesFor(const Text& url)
{
    return TheCookieJar().HeaderFor(url, std::time(nullptr));
}

void ClearStoredCookies()
{
    TheCookieJar().Clear();
}
