#pragma once
// The program's cookie store for HTTP requests. It lives in memory for the session; nothing is
// written to disk. Cookies are filed and sent by the rules browsers follow:
// - Domain: without it a cookie goes back to the host that set it only; with it, to that domain
//   and its sub-domains. A host may set it only for itself or a parent domain that holds a dot,
//   and an IP address only for itself.
// - Path: a cookie goes to request paths at or below it; without it, the folder of the request
//   path that set it.
// - Secure: the cookie goes over https only, and only an https response may set it.
// - Max-Age (before Expires): the seconds it lives; 0 or less removes it. Expires: a date. A
//   cookie with neither lives for the session.
// A cookie replaces the one of the same name, domain and path.

#include "core/text/Text.h"

#include <cstdint>
#include <mutex>
#include <vector>

class CookieJar {
public:
    // Files the cookie of one Set-Cookie value ("name=value; Path=/; ...") set by a response to
    // `url`; `now` in seconds since the epoch.
    void Store(const Text& setCookie, const Text& url, std::int64_t now);
    // The value of the Cookie header for a request to `url` ("a=1; b=2"): longer paths first,
    // then in the order they were first set; empty when none applies.
    Text HeaderFor(const Text& url, std::int64_t now);
    void Clear();

private:
    struct Cookie {
        Text name, value, domain, path;
        bool hostOnly = true;
        bool secure = false;
        std::int64_t expires = -1;  // -1: at the end of the session
        std::uint64_t order = 0;
    };
    std::mutex mutex_;
    std::vector<Cookie> cookies_;
    std::uint64_t nextOrder_ = 0;
};

// The program's one jar.
CookieJar& TheCookieJar();

// For every "Set-Cookie: " line of the raw response headers (any letter case): its name, "=",
// value and ";", joined without separators ("a=1;b=2;"), a line without ";" giving just ";".
// Each cookie is also filed in the jar as set by a response to `url`.
Text CollectSetCookies(const Text& rawHeaders, const Text& url);

// The jar's Cookie header for a request to `url`, empty when none applies.
Text StoredCookiesFor(const Text& url);

// Forgets every filed cookie.
void ClearStoredCookies();
