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
