#include "HttpServerFixture.h"
#include "net/http/HttpClient.h"
#include "net/http/HttpHeaderTexts.h"
#include "net/http/HttpTransport.h"
#include "net/http/WinHttpApiRequest.h"
#include "net/http/WinInetRequest.h"

#include <QProcess>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace {

enum class Engine { Fetch, WinInet, WinHttpApi };

const Engine kEngines[] = {Engine::Fetch, Engine::WinInet, Engine::WinHttpApi};

const char* NameOf(Engine engine)
{
    return engine == Engine::Fetch     ? "HttpFetch"
           : engine == Engine::WinInet ? "WinInetRequest"
                                       : "WinHttpApiRequest";
}

ClientRequestArgs ArgsFor(Engine engine)
{
    ClientRequestArgs args;
    args.winInet = engine == Engine::WinInet;
    args.winHttpApi = engine == Engine::WinHttpApi;
    return args;
}

// What iconv makes of UTF-8 bytes in GBK; nullopt when iconv is missing.
std::optional<std::string> IconvToGbk(const std::string& utf8)
{
    QProcess iconv;
    iconv.start(QStringLiteral("iconv"),
                {QStringLiteral("-f"), QStringLiteral("UTF-8"), QStringLiteral("-t"), QStringLiteral("GBK")});
    if (!iconv.waitForStarted(5000))
        return std::nullopt;
    iconv.write(utf8.data(), static_cast<qint64>(utf8.size()));
    iconv.closeWriteChannel();
    if (!iconv.waitForFinished(10000) || iconv.exitCode() != 0)
        return std::nullopt;
    return iconv.readAllStandardOutput().toStdString();
}

// A port on 127.0.0.1 on which nothing listens.
int ClosedPort()
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);
    return ntohs(address.sin_port);
}

bool HasHeaderNamed(const Request& request, const std::string& name)
{
    return std::any_of(request.headers.begin(), request.headers.end(),
                       [&](const std::string& h) { return h.rfind(name + ":", 0) == 0; });
}

}  // namespace

TEST_F(HttpServer, EveryEngineDecodesAPageOnce)
{
    struct Case {
        const char* path;
        int encodingAfter;  // what the caller's automatic encoding becomes
        bool utf8;
    };
    const Case cases[] = {
        {"/utf8", 2, true}, {"/utf8-meta", 0, true}, {"/gbk", 0, false}, {"/gbk-utf8-like", 0, false}};
    for (const Engine engine : kEngines)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(NameOf(engine)) + " " + c.path);
            HttpClient client;
            ClientRequestArgs args = ArgsFor(engine);
            Text url = Url(c.path);
            const Text text = client.Request(url, args);
            ASSERT_FALSE(args.bodyOut.empty());
            EXPECT_EQ(args.resultEncoding, c.encodingAfter);
            if (!c.utf8) {
                EXPECT_EQ(text.bytes(), args.bodyOut) << "GBK bytes are the text as they are";
                EXPECT_TRUE(text.find("中文页"_t) != Text::npos || text.find("拉来立"_t) != Text::npos);
                EXPECT_EQ(text.find(Text("?")), Text::npos);
                continue;
            }
            const auto gbk = IconvToGbk(args.bodyOut);
            if (!gbk)
                GTEST_SKIP() << "iconv is not installed";
            EXPECT_EQ(text.bytes(), *gbk);
            EXPECT_NE(text.find("中文页"_t), Text::npos);
        }
}

TEST_F(HttpServer, EveryEngineSendsTheUrlWithoutItsFragmentAndTheReferer)
{
    for (const Engine engine : kEngines) {
        SCOPED_TRACE(NameOf(engine));
        HttpClient client;
        Text url = Url("/plain#part");
        ClientRequestArgs args = ArgsFor(engine);
        EXPECT_EQ(client.Request(url, args), Text("hello"));
        EXPECT_EQ(url, Url("/plain"));
        Request request = LastRequest();
        EXPECT_EQ(request.requestLine, "GET /plain HTTP/1.1");
        EXPECT_TRUE(HasHeader(request, "Referer: " + base_ + "/plain"));

        args = ArgsFor(engine);
        args.referer = Text("-1");
        args.postText = Text("k=v");
        url = Url("/echo");
        EXPECT_EQ(client.Request(url, args), Text("k=v"));
        request = LastRequest();
        EXPECT_EQ(request.requestLine, "POST /echo HTTP/1.1");
        EXPECT_FALSE(HasHeaderNamed(request, "Referer"));
        EXPECT_TRUE(HasHeader(request, "Content-Type: application/x-www-form-urlencoded"));
    }
}

TEST_F(HttpServer, TheWinHttpEngineCompletesAndNormalisesItsHeaders)
{
    WinHttpApiArgs args;
    args.headerLines =
        Text("x-my-header: v\r\nno colon here\r\nConnection: keep-alive\r\nuser-agent: Tester/2");
    const std::string body = WinHttpApiRequest(Url("/plain"), args);
    EXPECT_EQ(body, "hello");
    EXPECT_EQ(args.status, Text("200 OK"));
    const std::vector<std::string> expected = {HostHeader(),
                                               "X-My-Header: v",
                                               "User-Agent: Tester/2",
                                               "Referer: " + base_ + "/plain",
                                               "Accept: text/html, application/xhtml+xml, */*",
                                               "Accept-Encoding: gbk, GB2312",
                                               "Accept-Language: zh-cn",
                                               "Cache-Control: no-cache"};
    EXPECT_EQ(LastRequest().headers, expected);

    // Without redirects the Location is handed back.
    WinHttpApiArgs noRedirect;
    noRedirect.noRedirect = true;
    EXPECT_EQ(WinHttpApiRequest(Url("/redirect"), noRedirect), "moved");
    EXPECT_EQ(noRedirect.status, Text("302 Found"));
    EXPECT_EQ(noRedirect.location, Text("/plain"));
}

TEST(CookieMerge, ResponseCookiesComeFirstAndRequestCookiesFillIn)
{
    struct Case {
        const char* request;
        const char* response;
        const char* merged;
    };
    const Case cases[] = {
        {"a=1; b=2", "b=3; c=4", "b=3; c=4; a=1"},
        {"a=1; b=2", "a=deleted; c=4", "c=4; b=2"},  // a deleted cookie is gone, not brought back
        {"a = 1 ;b=2;", "", "a=1; b=2"},             // blanks and empty items vanish
        {"x=1", "x=1; x=1", "x=1"},                  // exact duplicates are kept once
        {"a=1\xe3\x80\x80", "b=2", "b=2; a=1"},      // a full-width space is a blank too
        {"", "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MergeCookies(Text::FromUtf8(c.request), Text::FromUtf8(c.response)),
                  Text::FromUtf8(c.merged))
            << c.request << " | " << c.response;
}

TEST_F(HttpServer, TheCookieEnginesMergeWhatTheServerSet)
{
    WinHttpApiArgs winHttp;
    winHttp.cookies = Text("a=1; b=2");
    WinHttpApiRequest(Url("/cookie/merge"), winHttp);
    EXPECT_EQ(winHttp.cookiesOut, Text("b=3; c=4; a=1"));
    EXPECT_TRUE(HasHeader(LastRequest(), "Cookie: a=1; b=2"));

    WinInetArgs winInet;
    winInet.cookies = Text("a=1; b=2");
    WinInetRequest(Url("/cookie/merge"), winInet);
    EXPECT_EQ(winInet.cookiesOut, Text("b=3; c=4; a=1"));
    EXPECT_TRUE(HasHeader(LastRequest(), "Cookie: a=1; b=2"));

    // Without cookies of its own the WinInet engine sends the filed ones (b=3 has Path=/, c=4
    // belongs to the folder /cookie and goes first, its path being longer).
    WinInetArgs filed;
    WinInetRequest(Url("/cookie/other"), filed);
    EXPECT_TRUE(HasHeader(LastRequest(), "Cookie: c=4; b=3"));
    WinInetRequest(Url("/plain"), filed);
    EXPECT_TRUE(HasHeader(LastRequest(), "Cookie: b=3"));
}

TEST_F(HttpServer, FailuresAreReportedNotTakenForPages)
{
    const Text closed = Text::FromBytes("http://127.0.0.1:" + std::to_string(ClosedPort()) + "/plain");
    WinHttpApiArgs refused;
    EXPECT_EQ(WinHttpApiRequest(closed, refused), "");
    EXPECT_EQ(refused.status, "711 发送请求失败!"_t);

    WinHttpApiArgs missing;
    EXPECT_EQ(WinHttpApiRequest(Url("/nowhere"), missing), "missing");
    EXPECT_EQ(missing.status, Text("404 Not Found"));

    WinHttpApiArgs cut;
    EXPECT_EQ(WinHttpApiRequest(Url("/cut"), cut), "only the start");
    EXPECT_EQ(cut.status, "713 读取数据失败!"_t);
    EXPECT_EQ(cut.rawHeaders, Text());

    WinHttpApiArgs noScheme;
    EXPECT_EQ(WinHttpApiRequest(Text("127.0.0.1/plain"), noScheme), "");
    EXPECT_EQ(noScheme.status, "701 解析URL地址失败!"_t);

    // Through the client a refused request is an empty text with every engine; a cut one too,
    // but for the WinHTTP engine, which keeps what arrived (its status said 713 above).
    for (const Engine engine : kEngines) {
        SCOPED_TRACE(NameOf(engine));
        HttpClient client;
        ClientRequestArgs args = ArgsFor(engine);
        Text url = closed;
        EXPECT_EQ(client.Request(url, args), Text());
        url = Url("/cut");
        args = ArgsFor(engine);
        EXPECT_EQ(client.Request(url, args), engine == Engine::WinHttpApi ? Text("only the start") : Text());
    }
}

TEST_F(HttpServer, ABodyBeyondTheLimitEndsAsAFailedRead)
{
    TransportRequest request;
    request.url = Url("/chunked");
    request.bodyLimit = 10000;
    const TransportResponse response = PerformTransport(request);
    EXPECT_EQ(response.error, TransportError::Read);
    EXPECT_TRUE(response.overLimit);
    EXPECT_LE(response.body.size(), 10000u);

    request.bodyLimit = Payload().size();
    const TransportResponse whole = PerformTransport(request);
    EXPECT_EQ(whole.body, Payload());
    EXPECT_FALSE(whole.overLimit);
}

TEST(HttpsServer, TheClientEnginesVerifyCertificatesOnTheUrlsOwnPort)
{
    TlsTestServer server;
    if (!server.started())
        GTEST_SKIP() << "openssl is not installed";
    ASSERT_NE(server.port(), 0);
    const std::string log = server.log();
    const Text url = Text::FromBytes("https://127.0.0.1:" + std::to_string(server.port()) + "/x");

    WinHttpApiArgs winHttp;
    winHttp.timeoutSeconds = 5;
    EXPECT_EQ(WinHttpApiRequest(url, winHttp), "");
    EXPECT_EQ(winHttp.status, "711 发送请求失败!"_t);
    WinInetArgs winInet;
    winInet.timeoutSeconds = 5;
    EXPECT_EQ(WinInetRequest(url, winInet), "");

    // Both handshakes reached the server on the URL's port and were refused by the client.
    const std::string twoFailures = "{\"tls\": \"failed\"}\n{\"tls\": \"failed\"}\n";
    for (int wait = 0; wait < 50 && ReadFileBytes(log) != twoFailures; ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(ReadFileBytes(log), twoFailures);
}
