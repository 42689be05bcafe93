#include "net/http/CookieJar.h"
#include "net/http/HttpRequestHeaders.h"
#include "net/http/UrlParts.h"

#include <gtest/gtest.h>

#include <ostream>

inline void PrintTo(const Text& text, std::ostream* out)
{
    *out << '"' << text.ToUtf8() << '"';
}

TEST(UrlParts, DomainPathAndPort)
{
    struct Case {
        Text url, domain, domainWithPort, path;
        int port;
    };
    const Case cases[] = {
        {Text("http://Example.COM/a/B?x=1"), Text("example.com"), Text("example.com"), Text("/a/B?x=1"), 80},
        {Text("HTTPS://host:8443/p"), Text("host"), Text("host:8443"), Text("/p"), 8443},
        {Text("https://host"), Text("host"), Text("host"), Text("/"), 443},
        {Text("host.org:8080/x/y"), Text("host.org"), Text("host.org:8080"), Text("/x/y"), 8080},
        {"http://例子.cn/页"_t, "例子.cn"_t, "例子.cn"_t, "/页"_t, 80},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UrlDomain(c.url), c.domain) << c.url.ToUtf8();
        EXPECT_EQ(UrlDomain(c.url, true), c.domainWithPort) << c.url.ToUtf8();
        EXPECT_EQ(UrlPath(c.url), c.path) << c.url.ToUtf8();
        EXPECT_EQ(UrlPort(c.url), c.port) << c.url.ToUtf8();
    }
}

TEST(UrlParts, TextBetweenAndBefore)
{
    EXPECT_EQ(TextBetweenQuoteToken(Text("a<b>c<d>"), Text("<"), Text(">")), Text("b"));
    EXPECT_EQ(TextBetweenQuoteToken(Text("a<b>c<d>"), Text("<"), Text(">"), 3), Text("d"));
    EXPECT_EQ(TextBetweenQuoteToken(Text("href=\"x.htm\""), "href=#引号"_t, "#引号"_t), Text("x.htm"));
    EXPECT_EQ(TextBetweenQuoteToken(Text("A=1;"), Text("a="), Text(";")), Text());
    EXPECT_EQ(TextBetweenQuoteToken(Text("A=1;"), Text("a="), Text(";"), 0, true), Text("1"));
    EXPECT_EQ(TextBetweenQuoteToken(Text("<open"), Text("<"), Text(">")), Text());
    EXPECT_EQ(TextBefore(Text("a=1; path=/"), Text(";")), Text("a=1"));
    EXPECT_EQ(TextBefore(Text("a=1"), Text(";")), Text());
}

TEST(HttpRequestHeaders, DefaultsOnlyWhereTheCallerHasNone)
{
    const Text url("http://h/p");
    const Text accept(
        "Accept: image/gif, image/bmp, image/x-xbitmap, image/jpeg, image/pjpeg, "
        "application/x-shockwave-flash, application/vnd.ms-excel, "
        "application/vnd.ms-powerpoint, application/msword, */*");
    EXPECT_EQ(CompleteRequestHeaders(Text(), url, false, 0, Text()),
              accept + Text("\r\nReferer: http://h/p\r\nAccept-Language: zh-cn\r\n"));
    // "Accept-Language" also counts as "Accept"; "Referer: -1" asks for no Referer.
    EXPECT_EQ(CompleteRequestHeaders(Text("Accept-Language: en\r\nReferer: -1"), url, false, 0, Text()),
              Text("Accept-Language: en\r\n\r\n"));
    // Written in lower case the marker stays, and no default Referer is added.
    EXPECT_EQ(CompleteRequestHeaders(Text("Accept: */*\r\nreferer: -1"), url, false, 0, Text()),
              Text("Accept: */*\r\nreferer: -1\r\nAccept-Language: zh-cn\r\n"));
    EXPECT_EQ(CompleteRequestHeaders(Text("Accept: a\r\nReferer: r\r\nAccept-Language: l"), url, true, 5,
                                     Text("k=v")),
              Text("Accept: a\r\nReferer: r\r\nAccept-Language: l\r\nContent-Type: "
                   "application/x-www-form-urlencoded\r\nContent-Length: 5\r\nCookie: k=v\r\n\r\n"));
    // A POST without data gets no form headers.
    EXPECT_EQ(
        CompleteRequestHeaders(Text("Accept: a\r\nReferer: r\r\nAccept-Language: l"), url, true, 0, Text()),
        Text("Accept: a\r\nReferer: r\r\nAccept-Language: l\r\n"));
    EXPECT_EQ(HeaderLinesOf(Text("A: 1\r\n\r\nB: 2\nC: 3\r\n")), std::vector<Text>{Text("A: 1")});
}

TEST(CookieJar, CollectsTheSetCookieLinesAndFilesThem)
{
    ClearStoredCookies();
    const Text headers("HTTP/1.1 200 OK\r\nset-cookie: a=1; Path=/\r\nSet-Cookie: b=2\r\nX: y\r\n\r\n");
    EXPECT_EQ(CollectSetCookies(headers, Text("http://Host.example/x")), Text("a=1;;"));
    EXPECT_EQ(StoredCookiesFor(Text("http://host.example/")), Text("a=1; b=2"));
    EXPECT_EQ(CollectSetCookies(Text("Set-Cookie: a=3\r\n"), Text("http://host.example/")), Text(";"));
    EXPECT_EQ(StoredCookiesFor(Text("http://host.example/")), Text("a=3; b=2"));
    EXPECT_EQ(CollectSetCookies(Text("HTTP/1.1 200 OK\r\n\r\n"), Text("http://host.example/")), Text());
    ClearStoredCookies();
}

// One cookie set by a response to one address, then asked for by a request to another address
// at a later time.
TEST(CookieJar, DomainPathSecureAndLifetimeDecideWhereACookieGoes)
{
    constexpr std::int64_t kSetAt = 1'700'000'000;
    struct Case {
        const char* setCookie;
        const char* setBy;
        const char* requestTo;
        std::int64_t secondsLater;
        bool sent;
    };
    const Case cases[] = {
        // Without Domain: the setting host only.
        {"a=1", "http://example.org/x", "http://EXAMPLE.org/", 0, true},
        {"a=1", "http://example.org/x", "http://sub.example.org/", 0, false},
        {"a=1", "http://example.org/x", "http://other.org/", 0, false},
        // Domain: that domain and its sub-domains; never another site, a top-level name or an address.
        {"a=1; Domain=example.org", "http://www.example.org/", "http://example.org/", 0, true},
        {"a=1; Domain=.example.org", "http://www.example.org/", "http://deep.sub.example.org/", 0, true},
        {"a=1; Domain=example.org", "http://www.example.org/", "http://badexample.org/", 0, false},
        {"a=1; Domain=other.org", "http://www.example.org/", "http://other.org/", 0, false},
        {"a=1; Domain=org", "http://www.example.org/", "http://www.example.org/", 0, false},
        {"a=1; Domain=0.0.1", "http://127.0.0.1/", "http://127.0.0.1/", 0, false},
        {"a=1; Domain=127.0.0.1", "http://127.0.0.1/", "http://127.0.0.1/", 0, true},
        // Path: at or below it; without Path, the folder of the setting request.
        {"a=1; Path=/docs", "http://example.org/", "http://example.org/docs", 0, true},
        {"a=1; Path=/docs", "http://example.org/", "http://example.org/docs/x?y=1", 0, true},
        {"a=1; Path=/docs", "http://example.org/", "http://example.org/docsx", 0, false},
        {"a=1; Path=/docs", "http://example.org/", "http://example.org/", 0, false},
        {"a=1", "http://example.org/dir/page", "http://example.org/dir/other", 0, true},
        {"a=1", "http://example.org/dir/page", "http://example.org/other", 0, false},
        // Secure: over https only, and set by an https response only.
        {"a=1; Secure", "https://example.org/", "https://example.org/", 0, true},
        {"a=1; Secure", "https://example.org/", "http://example.org/", 0, false},
        {"a=1; Secure", "http://example.org/", "https://example.org/", 0, false},
        // Max-Age before Expires; 0 or less removes at once.
        {"a=1; Max-Age=60", "http://example.org/", "http://example.org/", 59, true},
        {"a=1; Max-Age=60", "http://example.org/", "http://example.org/", 61, false},
        {"a=1; Max-Age=0", "http://example.org/", "http://example.org/", 0, false},
        {"a=1; Max-Age=-5", "http://example.org/", "http://example.org/", 0, false},
        {"a=1; Expires=Wed, 01 Jan 2003 00:00:00 GMT; Max-Age=60", "http://example.org/",
         "http://example.org/", 30, true},
        {"a=1; Max-Age=60; Expires=Wed, 01 Jan 2003 00:00:00 GMT", "http://example.org/",
         "http://example.org/", 30, true},
        {"a=1; Expires=Wed, 01 Jan 2003 00:00:00 GMT", "http://example.org/", "http://example.org/", 0,
         false},
        {"a=1; Expires=Fri, 01 Jan 2100 00:00:00 GMT", "http://example.org/", "http://example.org/", 0, true},
        {"a=1; Max-Age=soon", "http://example.org/", "http://example.org/", 1'000'000, true},
    };
    for (const Case& c : cases) {
        CookieJar jar;
        jar.Store(Text::FromBytes(c.setCookie), Text::FromBytes(c.setBy), kSetAt);
        EXPECT_EQ(jar.HeaderFor(Text::FromBytes(c.requestTo), kSetAt + c.secondsLater),
                  c.sent ? Text("a=1") : Text())
            << c.setCookie << " set by " << c.setBy << ", asked by " << c.requestTo;
    }
}

TEST(CookieJar, ACookieReplacesItsNamesakeAndLongerPathsGoFirst)
{
    constexpr std::int64_t kNow = 1'700'000'000;
    CookieJar jar;
    const Text site("http://example.org/");
    jar.Store(Text("a=1; Path=/"), site, kNow);
    jar.Store(Text("b=2; Path=/docs"), site, kNow);
    jar.Store(Text("c=3; Path=/"), site, kNow);
    jar.Store(Text("a=4; Path=/"), site, kNow);      // replaces a, keeps its place
    jar.Store(Text("a=5; Path=/docs"), site, kNow);  // another path: another cookie
    EXPECT_EQ(jar.HeaderFor(Text("http://example.org/docs/x"), kNow), Text("b=2; a=5; a=4; c=3"));
    jar.Store(Text("c=; Max-Age=0; Path=/"), site, kNow);  // removes c
    EXPECT_EQ(jar.HeaderFor(site, kNow), Text("a=4"));
    // A plain response cannot replace a secure cookie.
    jar.Store(Text("s=secure; Secure; Path=/"), Text("https://example.org/"), kNow);
    jar.Store(Text("s=plain; Path=/"), site, kNow);
    EXPECT_EQ(jar.HeaderFor(Text("https://example.org/"), kNow), Text("a=4; s=secure"));
}
