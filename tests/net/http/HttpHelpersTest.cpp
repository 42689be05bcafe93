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

TEST(CookieJar, CollectsAndFilesPerHost)
{
    ClearStoredCookies();
    const Text headers("HTTP/1.1 200 OK\r\nset-cookie: a=1; Path=/\r\nSet-Cookie: b=2\r\nX: y\r\n\r\n");
    EXPECT_EQ(CollectSetCookies(headers, Text("Host.example")), Text("a=1;;"));
    EXPECT_EQ(StoredCookiesFor(Text("host.example")), Text("a=1; b=2"));
    EXPECT_EQ(CollectSetCookies(Text("Set-Cookie: a=3\r\n"), Text("host.example")), Text(";"));
    EXPECT_EQ(StoredCookiesFor(Text("host.example")), Text("a=3; b=2"));
    EXPECT_EQ(StoredCookiesFor(Text("other.example")), Text());
    EXPECT_EQ(StoredCookiesFor(Text("sub.host.example")), Text());
    EXPECT_EQ(CollectSetCookies(Text("HTTP/1.1 200 OK\r\n\r\n"), Text("host.example")), Text());
    ClearStoredCookies();
}
