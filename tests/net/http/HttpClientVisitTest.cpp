#include "HttpServerFixture.h"
#include "net/http/HttpClient.h"
#include "net/http/HttpRequestHeaders.h"

#include <functional>
#include <optional>
#include <string_view>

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

// A GET with the defaults: Referer, Content-Type and User-Agent; the cookies the response set are
// the last ones and, asked to, the stored ones, which the next visit sends when given none.
TEST_F(HttpServer, APageVisitSendsItsDefaultsAndKeepsTheCookiesAskedFor)
{
    HttpClient client;
    PageVisitArgs args;
    args.keepCookies = true;
    EXPECT_EQ(client.VisitPage(Url("/cookie/set"), args), Text("set"));
    Request request = LastRequest();
    EXPECT_EQ(request.requestLine, "GET /cookie/set HTTP/1.1");
    EXPECT_EQ(HeadersNamed(request, "Referer"),
              std::vector<std::string>{"Referer: " + base_ + "/cookie/set"});
    EXPECT_EQ(HeadersNamed(request, "Content-Type"),
              std::vector<std::string>{"Content-Type: application/x-www-form-urlencoded"});
    EXPECT_EQ(HeadersNamed(request, "User-Agent"),
              std::vector<std::string>{"User-Agent: " + DefaultUserAgent().bytes()});
    EXPECT_TRUE(HeadersNamed(request, "Cookie").empty());
    // The response's cookies with their attributes, each followed by "; ".
    EXPECT_EQ(client.LastCookies(), Text("a=1; Path=/; b=2; "));

    // No cookies given: the stored ones go, and the caller's variable holds them.
    PageVisitArgs next;
    next.referer = Text("example.com/from");
    next.headerLines = Text("content-type: text/plain\r\nX-Odd: a: b");
    EXPECT_EQ(client.VisitPage(Url("/plain"), next), Text("hello"));
    request = LastRequest();
    EXPECT_EQ(next.cookies, Text("a=1; Path=/; b=2; "));
    EXPECT_EQ(HeadersNamed(request, "Cookie"), std::vector<std::string>{"Cookie: a=1; Path=/; b=2; "});
    EXPECT_EQ(HeadersNamed(request, "Referer"), std::vector<std::string>{"Referer: http://example.com/from"});
    // The Content-Type test respects letter case, so the default goes too; a value that holds
    // ": " keeps only its first part.
    EXPECT_EQ(HeadersNamed(request, "Content-Type").size(), 1u);
    EXPECT_EQ(HeadersNamed(request, "content-type").size(), 1u);
    EXPECT_EQ(HeadersNamed(request, "X-Odd"), std::vector<std::string>{"X-Odd: a"});
    EXPECT_EQ(client.LastCookies(), Text());  // that response set none

    // A POST: "-1" sends an empty Cookie header and no Referer; of post text and post bytes the
    // bytes are sent.
    PageVisitArgs post;
    post.cookies = Text("-1");
    post.referer = Text("-1");
    post.postText = Text("text");
    post.postBytes = "bytes";
    EXPECT_EQ(client.VisitPage(Url("/echo"), post), Text("bytes"));
    request = LastRequest();
    EXPECT_EQ(request.requestLine, "POST /echo HTTP/1.1");
    EXPECT_EQ(HeadersNamed(request, "Cookie"), std::vector<std::string>{"Cookie: "});
    EXPECT_TRUE(HeadersNamed(request, "Referer").empty());
    PageVisitArgs form;
    form.postText = Text("k=v");
    EXPECT_EQ(client.VisitPageBytes(Url("/echo"), form), "k=v");
    EXPECT_EQ(LastRequest().requestLine, "POST /echo HTTP/1.1");
}

// Stored cookies: set by hand or by a visit that keeps them, sent by every visit given none, kept
// by a copy of the client, and gone after ClearStoredCookies and ResetAll.
TEST_F(HttpServer, StoredCookiesAreSentUntilCleared)
{
    HttpClient client;
    const auto sentCookies = [&](HttpClient& c) {
        PageVisitArgs args;
        c.VisitPage(Url("/plain"), args);
        return HeadersNamed(LastRequest(), "Cookie");
    };
    client.SetStoredCookies(Text("s=1"));
    EXPECT_EQ(sentCookies(client), std::vector<std::string>{"Cookie: s=1"});
    HttpClient copy = client;
    EXPECT_EQ(client.ClearStoredCookies(), Text());
    EXPECT_TRUE(sentCookies(client).empty());
    EXPECT_EQ(sentCookies(copy), std::vector<std::string>{"Cookie: s=1"});

    // VisitPageBytes keeps the cookies when asked to and leaves the last ones as they were.
    PageVisitArgs keep;
    keep.keepCookies = true;
    EXPECT_EQ(client.VisitPageBytes(Url("/cookie/set"), keep), "set");
    EXPECT_EQ(client.LastCookies(), Text());
    EXPECT_EQ(sentCookies(client), std::vector<std::string>{"Cookie: a=1; Path=/; b=2; "});
    // A caller's own cookies go instead of the stored ones.
    PageVisitArgs own;
    own.cookies = Text("o=2");
    client.VisitPage(Url("/plain"), own);
    EXPECT_EQ(HeadersNamed(LastRequest(), "Cookie"), std::vector<std::string>{"Cookie: o=2"});

    client.ResetAll();
    EXPECT_TRUE(sentCookies(client).empty());
}

// Engine 1 is the page visit (its form type goes with a GET too), 2 the WinHTTP engine (its own
// Accept-Encoding line), any other HttpFetch (its Accept-Language line).
TEST_F(HttpServer, VisitByEngineChoosesTheVisitOrARequestEngine)
{
    HttpClient client;
    for (const int engine : {1, 2, 0, 3}) {
        SCOPED_TRACE(engine);
        PageVisitArgs args;
        args.userAgent = Text("Tester/3");
        Text url = Url("/utf8#top");
        EXPECT_NE(client.VisitByEngine(engine, url, args).find("中文页"_t), Text::npos);
        EXPECT_EQ(args.resultEncoding, 2);
        const Request request = LastRequest();
        EXPECT_EQ(request.requestLine, "GET /utf8 HTTP/1.1");
        EXPECT_EQ(HeadersNamed(request, "User-Agent"), std::vector<std::string>{"User-Agent: Tester/3"});
        EXPECT_EQ(HasHeader(request, "Content-Type: application/x-www-form-urlencoded"), engine == 1);
        EXPECT_EQ(HasHeader(request, "Accept-Encoding: gbk, GB2312"), engine == 2);
        EXPECT_EQ(!HeadersNamed(request, "Accept-Language").empty(), engine != 1);
    }
}

// A gzip body that ends only with the connection: whole, it arrives decompressed; cut, damaged or
// with a wrong checksum, every visit gives nothing rather than the part that came.
TEST_F(HttpServer, AVisitRefusesACutOrDamagedGzipBody)
{
    std::string text;
    for (int i = 0; i < 30000; ++i)
        text += "plain text ";
    for (const char* kind : {"whole", "cut", "damaged", "checksum"}) {
        const bool whole = std::string_view(kind) == "whole";
        const std::string bin = "/ungated/" + std::string(kind) + ".bin";
        const std::string txt = "/ungated/" + std::string(kind) + ".txt";
        HttpClient client;
        {
            SCOPED_TRACE(bin + " VisitPageBytes");
            PageVisitArgs args;
            EXPECT_EQ(client.VisitPageBytes(Url(bin), args), whole ? Payload() : std::string());
        }
        for (const int encoding : {-1, -2, 0}) {
            SCOPED_TRACE(txt + " VisitPage, result encoding " + std::to_string(encoding));
            PageVisitArgs args;
            args.resultEncoding = encoding;
            EXPECT_EQ(client.VisitPage(Url(txt), args).bytes(), whole ? text : std::string());
        }
        for (const int engine : {1, 2, 0}) {
            SCOPED_TRACE(txt + " VisitByEngine " + std::to_string(engine));
            PageVisitArgs args;
            Text url = Url(txt);
            EXPECT_EQ(client.VisitByEngine(engine, url, args).bytes(), whole ? text : std::string());
        }
    }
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

    EXPECT_EQ(client.StatusOnly(Url("/cookie/set"), std::nullopt, std::nullopt), 200);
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
        EXPECT_EQ(client.StatusOnly(Text("http://proxied.invalid/x"), std::nullopt, Text::FromBytes(c.text)),
                  200);
        EXPECT_EQ(client.Response().ResponseText(), Text("via proxy"));
        const std::vector<std::string> expected =
            c.credentials ? std::vector<std::string>{"Proxy-Authorization: Basic dXNlcjpzZWNyZXQ="}
                          : std::vector<std::string>{};
        EXPECT_EQ(HeadersNamed(LastRequest(), "Proxy-Authorization"), expected);
    }
}

// Proxy credentials belong to the request they were given with: a later visit through another
// proxy (or through the same one without them) sends none, and a visit that gives them again
// sends them again.
TEST_F(HttpServer, ProxyCredentialsReachOnlyTheVisitThatGaveThem)
{
    TempDir otherDir;
    const std::string otherLog = (otherDir / "requests.log").string();
    ServerProcess other("http_server.py", {QStringLiteral("--log"), QString::fromStdString(otherLog)});
    ASSERT_NE(other.port(), 0) << "the second HTTP server did not start";
    const std::string first = std::to_string(server_->port()), second = std::to_string(other.port());
    const std::string basic = "Proxy-Authorization: Basic dXNlcjpwdw==";  // user:pw

    enum class Visit { Page, PageBytes, Status, ForLocation };
    struct Step {
        Visit visit;
        std::optional<std::string> proxy;  // none: the visit gives no proxy text
        bool reachesSecond;                // else the first server is the proxy
        bool credentials;
    };
    const Step steps[] = {
        {Visit::Page, "127.0.0.1:" + first + ",user,pw", false, true},
        {Visit::Page, "localhost:" + second, true, false},
        {Visit::Page, "127.0.0.1:" + first + ",user,pw", false, true},
        {Visit::Page, std::nullopt, false, false},
        {Visit::PageBytes, "127.0.0.1:" + second + ",user,pw", true, true},
        {Visit::Page, "127.0.0.1:" + second + ",user", true, false},
        {Visit::Status, "127.0.0.1:" + first + ",user,pw", false, true},
        {Visit::Status, "127.0.0.1:" + first, false, false},
        {Visit::ForLocation, "localhost:" + second + ",user,pw", true, true},
        {Visit::ForLocation, "127.0.0.1:" + first + ",,pw", false, false},
        {Visit::PageBytes, std::nullopt, false, false},
    };
    HttpClient client;
    int step = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE("step " + std::to_string(++step) + ": " + s.proxy.value_or("(no proxy text)"));
        const std::size_t firstBefore = Requests().size(), secondBefore = ReadServerLog(otherLog).size();
        PageVisitArgs args;
        if (s.proxy)
            args.proxy = Text::FromBytes(*s.proxy);
        const Text url("http://proxied.invalid/x");
        switch (s.visit) {
            case Visit::Page:
                EXPECT_EQ(client.VisitPage(url, args), Text("via proxy"));
                break;
            case Visit::PageBytes:
                EXPECT_EQ(client.VisitPageBytes(url, args), "via proxy");
                break;
            case Visit::Status:
                EXPECT_EQ(client.StatusOnly(url, std::nullopt, args.proxy), 200);
                break;
            case Visit::ForLocation:
                client.VisitForLocation(url, args, std::nullopt);
                EXPECT_EQ(client.Response().ResponseText(), Text("via proxy"));
                break;
        }
        const std::vector<Request> firstRequests = Requests(), secondRequests = ReadServerLog(otherLog);
        ASSERT_EQ(firstRequests.size(), firstBefore + (s.reachesSecond ? 0 : 1));
        ASSERT_EQ(secondRequests.size(), secondBefore + (s.reachesSecond ? 1 : 0));
        const Request& request = s.reachesSecond ? secondRequests.back() : firstRequests.back();
        EXPECT_EQ(HeadersNamed(request, "Proxy-Authorization"),
                  s.credentials ? std::vector<std::string>{basic} : std::vector<std::string>{});
    }
}

// The short visits switch redirects off for their own request only: a page visit, a raw request
// and a visit for bytes on the same object afterwards follow a 302 again.
TEST_F(HttpServer, TheShortVisitsLeaveLaterRequestsFollowingRedirects)
{
    struct ShortVisit {
        const char* name;
        std::function<void(HttpClient&, const Text&)> run;
    };
    const ShortVisit shortVisits[] = {
        {"QuickLocation",
         [](HttpClient& c, const Text& url) { EXPECT_EQ(c.QuickLocation(url), Text("/plain")); }},
        {"VisitForLocation",
         [](HttpClient& c, const Text& url) {
             EXPECT_EQ(c.VisitForLocation(url, PageVisitArgs(), std::nullopt), Text("/plain"));
         }},
        {"VisitAsIe9",
         [](HttpClient& c, const Text& url) {
             c.VisitAsIe9(url, Text(), std::nullopt);
             EXPECT_EQ(c.Response().Status(), 302);
         }},
        {"StatusOnly",
         [](HttpClient& c, const Text& url) {
             EXPECT_EQ(c.StatusOnly(url, std::nullopt, std::nullopt), 302);
         }},
    };
    for (const ShortVisit& shortVisit : shortVisits) {
        SCOPED_TRACE(shortVisit.name);
        HttpClient client;
        shortVisit.run(client, Url("/redirect"));
        EXPECT_EQ(LastRequest().requestLine, "GET /redirect HTTP/1.1");

        PageVisitArgs args;
        EXPECT_EQ(client.VisitPage(Url("/redirect"), args), Text("hello"));
        EXPECT_EQ(client.Response().Status(), 200);
        EXPECT_EQ(LastRequest().requestLine, "GET /plain HTTP/1.1");

        shortVisit.run(client, Url("/redirect"));
        EXPECT_EQ(client.VisitPageBytes(Url("/redirect"), args), "hello");

        shortVisit.run(client, Url("/redirect"));
        Text url = Url("/redirect");
        client.Open(Text("GET"), url);
        client.Send();
        EXPECT_EQ(client.Response().ResponseText(), Text("hello"));

        // And a short visit after the page visits still stops at the redirect.
        shortVisit.run(client, Url("/redirect"));
        EXPECT_EQ(LastRequest().requestLine, "GET /redirect HTTP/1.1");
    }
}
