#include "HttpServerFixture.h"
#include "net/http/HttpFetch.h"
#include "net/http/HttpRequestHeaders.h"

#include <QCoreApplication>
#include <QTimer>

#include <chrono>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

const std::string kAccept =
    "Accept: image/gif, image/bmp, image/x-xbitmap, image/jpeg, image/pjpeg, application/x-shockwave-flash, "
    "application/vnd.ms-excel, application/vnd.ms-powerpoint, application/msword, */*";

}  // namespace

TEST_F(HttpServer, SendsExactlyTheHeadersOfTheRequest)
{
    Text url = Url("/plain").substr(7);  // no scheme: "http://" is put in front and written back
    EXPECT_EQ(HttpFetch(url), "hello");
    EXPECT_EQ(url, Url("/plain"));
    Request request = LastRequest();
    EXPECT_EQ(request.requestLine, "GET /plain HTTP/1.1");
    const std::vector<std::string> defaults = {HostHeader(), "User-Agent: " + DefaultUserAgent().bytes(),
                                               kAccept, "Referer: " + base_ + "/plain",
                                               "Accept-Language: zh-cn"};
    EXPECT_EQ(request.headers, defaults);

    // The caller's lines replace the defaults they name; "Referer: -1" sends none.
    url = Url("/plain");
    HttpFetch(url, false, Text(), Text("Accept-Language: en\r\nReferer: -1\r\nUser-Agent: Tester/1"));
    request = LastRequest();
    EXPECT_EQ(request.headers,
              (std::vector<std::string>{HostHeader(), "Accept-Language: en", "User-Agent: Tester/1"}));

    // A POST with data carries the form headers and the body; one without data carries neither.
    url = Url("/echo");
    EXPECT_EQ(HttpFetch(url, true, Text(), Text(), "k=%E4&v=2"), "k=%E4&v=2");
    request = LastRequest();
    EXPECT_EQ(request.requestLine, "POST /echo HTTP/1.1");
    EXPECT_EQ(request.headers.end()[-2], "Content-Type: application/x-www-form-urlencoded");
    EXPECT_EQ(request.headers.end()[-1], "Content-Length: 9");
    HttpFetch(url, true);
    request = LastRequest();
    EXPECT_EQ(request.requestLine, "POST /echo HTTP/1.1");
    EXPECT_EQ(request.headers,
              (std::vector<std::string>{HostHeader(), defaults[1], kAccept, "Referer: " + base_ + "/echo",
                                        "Accept-Language: zh-cn"}));
    EXPECT_EQ(request.body, "");

    // A URL of spaces only makes no request at all.
    const std::size_t before = Requests().size();
    Text blank("   ");
    EXPECT_EQ(HttpFetch(blank), "");
    EXPECT_EQ(blank, Text("   "));
    EXPECT_EQ(Requests().size(), before);
}

TEST_F(HttpServer, CookiesGoBackToTheSameHostOnly)
{
    Text url = Url("/cookie/set");
    Text cookies, headers;
    EXPECT_EQ(HttpFetch(url, false, Text(), Text(), {}, Text(), 0, &headers, &cookies), "set");
    EXPECT_EQ(cookies, Text("a=1;;"));
    EXPECT_NE(headers.find(Text("Set-Cookie: b=2\r\n")), Text::npos);

    // b=2 came without a Path, so it belongs to the folder of /cookie/set.
    url = Url("/plain");
    HttpFetch(url);
    EXPECT_EQ(LastRequest().headers.back(), "Cookie: a=1");
    url = Url("/cookie/other");
    HttpFetch(url);
    EXPECT_EQ(LastRequest().headers.back(), "Cookie: b=2; a=1");

    // The same server under another host name gets none.
    Text otherHost = Text::FromBytes("http://127.1:" + std::to_string(server_->port()) + "/plain");
    EXPECT_EQ(HttpFetch(otherHost), "hello");
    for (const std::string& header : LastRequest().headers)
        EXPECT_NE(header.rfind("Cookie:", 0), 0u) << header;

    // The caller's own cookies replace the filed ones.
    url = Url("/plain");
    HttpFetch(url, false, Text(), Text(), {}, Text("x=9"));
    EXPECT_EQ(LastRequest().headers.back(), "Cookie: x=9");
}

TEST_F(HttpServer, GzipAndChunkedBodiesArriveByteForByte)
{
    Text url = Url("/gzip");
    Text headers;
    EXPECT_EQ(HttpFetch(url, false, Text(), Text(), {}, Text(), 0, &headers), Payload());
    EXPECT_NE(headers.find(Text("Content-Encoding: gzip")), Text::npos);
    url = Url("/chunked");
    EXPECT_EQ(HttpFetch(url), Payload());

    // Every response header is read, however long the block is.
    url = Url("/long-headers");
    HttpFetch(url, false, Text(), Text(), {}, Text(), 0, &headers);
    EXPECT_GT(headers.size(), 5000u);
    EXPECT_NE(headers.find(Text("X-Fill-49: ")), Text::npos);
    EXPECT_TRUE(headers.startsWith(Text("HTTP/1.1 200")));
    EXPECT_TRUE(headers.endsWith(Text("\r\n\r\n")));
}

TEST_F(HttpServer, RedirectsAreFollowedUnlessAskedNotTo)
{
    Text url = Url("/redirect");
    Text headers;
    EXPECT_EQ(HttpFetch(url, false, Text(), Text(), {}, Text(), 0, &headers), "hello");
    EXPECT_TRUE(headers.startsWith(Text("HTTP/1.1 200")));
    EXPECT_EQ(LastRequest().requestLine, "GET /plain HTTP/1.1");

    EXPECT_EQ(HttpFetch(url, false, Text(), Text(), {}, Text(), 0, &headers, nullptr, true), "moved");
    EXPECT_TRUE(headers.startsWith(Text("HTTP/1.1 302")));
    EXPECT_NE(headers.find(Text("Location: /plain")), Text::npos);

    // A POST redirected by a 302 goes on as a GET without the form.
    EXPECT_EQ(HttpFetch(url, true, Text(), Text(), "k=v"), "hello");
    const Request followed = LastRequest();
    EXPECT_EQ(followed.requestLine, "GET /plain HTTP/1.1");
    EXPECT_EQ(followed.body, "");
    for (const std::string& header : followed.headers)
        EXPECT_NE(header.rfind("Content-", 0), 0u) << header;
}

TEST_F(HttpServer, ACookieSetByARedirectReachesTheNextRequest)
{
    Text url = Url("/cookie/redirect");
    Text cookies;
    EXPECT_EQ(HttpFetch(url, false, Text(), Text(), {}, Text(), 0, nullptr, &cookies), "hello");
    EXPECT_EQ(cookies, Text("r=7;"));
    const std::vector<Request> requests = Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].requestLine, "GET /plain HTTP/1.1");
    EXPECT_EQ(requests[1].headers.back(), "Cookie: r=7");

    url = Url("/plain");
    HttpFetch(url);
    EXPECT_EQ(LastRequest().headers.back(), "Cookie: r=7");
}

TEST_F(HttpServer, ATimeOutEndsTheRequestWithAnEmptyBody)
{
    Text url = Url("/slow");
    const auto start = Clock::now();
    EXPECT_EQ(HttpFetch(url, false, Text(), Text(), {}, Text(), 1), "");
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(5));
}

TEST_F(HttpServer, AProxyGetsTheWholeUrl)
{
    Text url("http://proxied.invalid/x?y=1");
    const Text proxy = Text::FromBytes("127.0.0.1:" + std::to_string(server_->port()));
    EXPECT_EQ(HttpFetch(url, false, proxy), "via proxy");
    EXPECT_EQ(LastRequest().requestLine, "GET http://proxied.invalid/x?y=1 HTTP/1.1");
}

TEST_F(HttpServer, TheWindowStaysResponsiveDuringTheWait)
{
    int argc = 1;
    char name[] = "test";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    bool timerRan = false;
    QTimer::singleShot(100, &app, [&] { timerRan = true; });
    Text url = Url("/delay");
    EXPECT_EQ(HttpFetch(url), "delayed");
    EXPECT_TRUE(timerRan);
}

TEST(HttpsServer, CertificatesAreVerifiedOnTheUrlsOwnPort)
{
    TlsTestServer server;
    if (!server.started())
        GTEST_SKIP() << "openssl is not installed";
    ASSERT_NE(server.port(), 0);
    const std::string log = server.log();

    Text url = Text::FromBytes("https://127.0.0.1:" + std::to_string(server.port()) + "/x");
    EXPECT_EQ(HttpFetch(url, false, Text(), Text(), {}, Text(), 5), "");
    // The server on the URL's port saw the handshake, and the client refused its certificate.
    for (int wait = 0; wait < 50 && ReadFileBytes(log).empty(); ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(ReadFileBytes(log), "{\"tls\": \"failed\"}\n");
}
