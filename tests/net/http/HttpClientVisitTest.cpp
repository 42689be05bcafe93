#include "HttpServerFixture.h"
#include "net/http/HttpClient.h"
#include "net/http/HttpRequestHeaders.h"

namespace {

std::vector<std::string> HeadersNamed(const Request& request, const std::string& name)
{
    std::vector<std::string> found;
    for (const std::string& header : request.headers)
        if (header.rfind(name + ":", 0) == 0)
            found.push_back(header);
    return found;
}

}  // namespace

TEST_F(HttpServer, APageVisitSendsItsDefaultsAndKeepsTheCookiesAskedFor)
{
    HttpClient client;
    PageVisitArgs args;
    args.keepCookies = true;
    EXPECT_EQ(client.VisitPage(Url("/cookie/set"), args), Text("set"));
    Request request = LastRequest();
    EXPECT_EQ(HeadersNamed(request, "Referer"),
              std::vector<std::string>{"Referer: " + base_ + "/cookie/set"});
    EXPECT_EQ(HeadersNamed(request, "Content-Type"),
              std::vector<std::string>{"Content-Type: application/x-www-form-urlencoded"});
    EXPECT_EQ(HeadersNamed(request, "User-Agent"),
              std::vector<std::string>{"User-Agent: " + DefaultUserAgent().bytes()});
    // The response's cookies with their attributes, each followed by "; ".
    EXPECT_EQ(client.LastCookies(), Text("a=1; Path=/; b=2; "));
    EXPECT_EQ(client.StoredCookies(), client.LastCookies());

    // No cookies given: the stored ones go, and the caller's variable holds them.
    PageVisitArgs next;
    next.referer = Text("example.com/from");
    next.headerLines = Text("content-type: text/plain\r\nX-Odd: a: b");
    client.VisitPage(Url("/plain"), next);
    request = LastRequest();
    EXPECT_EQ(next.cookies, client.StoredCookies());
    EXPECT_EQ(HeadersNamed(request, "Cookie"), std::vector<std::string>{"Cookie: a=1; Path=/; b=2; "});
    EXPECT_EQ(HeadersNamed(request, "Referer"), std::vector<std::string>{"Referer: http://example.com/from"});
    // The Content-Type test respects letter case, so the default goes too; a value that holds
    // ": " keeps only its first part.
    EXPECT_EQ(HeadersNamed(request, "Content-Type").size(), 1u);
    EXPECT_EQ(HeadersNamed(request, "content-type").size(), 1u);
    EXPECT_EQ(HeadersNamed(request, "X-Odd"), std::vector<std::string>{"X-Odd: a"});

    // "-1": an empty Cookie header and no Referer; both post forms given, the bytes are sent.
    PageVisitArgs bare;
    bare.cookies = Text("-1");
    bare.referer = Text("-1");
    bare.postText = Text("text");
    bare.postBytes = "bytes";
    EXPECT_EQ(client.VisitPage(Url("/echo"), bare), Text("bytes"));
    request = LastRequest();
    EXPECT_EQ(request.requestLine, "POST /echo HTTP/1.1");
    EXPECT_EQ(HeadersNamed(request, "Cookie"), std::vector<std::string>{"Cookie: "});
    EXPECT_TRUE(HeadersNamed(request, "Referer").empty());
}

TEST_F(HttpServer, TheShortVisitsReadLocationStatusAndCharsetWithoutFollowing)
{
    HttpClient client;
    EXPECT_EQ(client.QuickLocation(Url("/redirect")), Text("/plain"));
    EXPECT_EQ(client.VisitForLocation(Url("/redirect"), PageVisitArgs(), Text("k=1")), Text("/plain"));
    EXPECT_EQ(HeadersNamed(LastRequest(), "Cookie"), std::vector<std::string>{"Cookie: k=1"});
    EXPECT_EQ(client.StatusOnly(Url("/redirect"), std::nullopt, std::nullopt), 302);
    EXPECT_EQ(client.StatusOnly(Url("/nowhere"), std::nullopt, std::nullopt), 404);
    EXPECT_EQ(client.VisitAsIe9(Url("/utf8"), Text(), std::nullopt), 2);
    EXPECT_EQ(client.VisitAsIe9(Url("/gbk"), Text(), std::nullopt), 0);
    EXPECT_NE(client.Response().ResponseText().find("中文页"_t), Text::npos);
    EXPECT_EQ(client.CookieFromHeaders(Text("a")), Text());

    PageVisitArgs plain;
    client.VisitPage(Url("/cookie/set"), plain);
    EXPECT_EQ(client.CookieFromHeaders(Text("a")), Text("1"));
    EXPECT_EQ(client.ResponseSetCookies(), Text("Set-Cookie: a=1; Path=/\r\nSet-Cookie: b=2\r\n"));
}

TEST_F(HttpServer, AProxyTextOfThreePartsAlsoGivesTheProxyCredentials)
{
    const std::string proxy = "127.0.0.1:" + std::to_string(server_->port());
    struct Case {
        std::string text;
        bool credentials;
    };
    for (const Case& c :
         {Case{proxy + ",user,secret", true}, Case{proxy + ",user", false}, Case{proxy, false}}) {
        SCOPED_TRACE(c.text);
        HttpClient client;
        PageVisitArgs args;
        args.proxy = Text::FromBytes(c.text);
        EXPECT_EQ(client.VisitPage(Text("http://proxied.invalid/x"), args), Text("via proxy"));
        const std::vector<std::string> expected =
            c.credentials ? std::vector<std::string>{"Proxy-Authorization: Basic dXNlcjpzZWNyZXQ="}
                          : std::vector<std::string>{};
        EXPECT_EQ(HeadersNamed(LastRequest(), "Proxy-Authorization"), expected);
    }
}

TEST_F(HttpServer, VisitByEngineChoosesTheVisitOrARequestEngine)
{
    HttpClient client;
    for (const int engine : {1, 2, 0}) {
        SCOPED_TRACE(engine);
        PageVisitArgs args;
        args.userAgent = Text("Tester/3");
        Text url = Url("/utf8#top");
        EXPECT_NE(client.VisitByEngine(engine, url, args).find("中文页"_t), Text::npos);
        EXPECT_EQ(args.resultEncoding, 2);
        EXPECT_EQ(HeadersNamed(LastRequest(), "User-Agent"),
                  std::vector<std::string>{"User-Agent: Tester/3"});
    }
}
