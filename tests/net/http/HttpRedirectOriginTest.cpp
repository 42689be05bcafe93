// A redirect to another origin (scheme, host or port) takes none of the request's own secrets
// along: its Authorization line, its own cookies, the server's credentials, more of the Referer
// than an origin. Real servers on two loopback addresses (127.0.0.2 is another host, reachable on
// Linux without set-up) log what each received.
#include "HttpServerFixture.h"
#include "net/http/HttpClient.h"
#include "net/http/HttpFetch.h"
#include "net/http/HttpRedirects.h"
#include "net/http/HttpRequestObject.h"
#include "net/http/RefererPolicy.h"
#include "net/http/UrlParts.h"
#include "net/http/WinHttpApiRequest.h"
#include "net/http/WinInetRequest.h"

#include <algorithm>
#include <functional>

namespace {

// The test server on one loopback address, with a log of its own.
class HostServer {
public:
    HostServer(const TempDir& dir, const std::string& host, const std::string& name)
        : log_((dir / (name + ".log")).string()),
          process_("http_server.py", {QStringLiteral("--log"), QString::fromStdString(log_),
                                      QStringLiteral("--host"), QString::fromStdString(host)}),
          base_("http://" + host + ":" + std::to_string(process_.port()))
    {
    }
    bool started() const { return process_.port() != 0; }
    std::string Url(const std::string& path) const { return base_ + path; }
    std::vector<Request> Requests() const { return ReadServerLog(log_); }
    Request LastRequest() const
    {
        const auto requests = Requests();
        return requests.empty() ? Request() : requests.back();
    }

private:
    std::string log_;
    ServerProcess process_;
    std::string base_;
};

// What a request was given for its own origin.
struct OwnSecrets {
    std::string authorization;   // the value of an Authorization line
    std::string cookies;         // the request's own Cookie value
    std::string user, password;  // the server's credentials
};

const OwnSecrets kHeaderSecrets{"Bearer t0ken", "own=1", "", ""};
const OwnSecrets kCredentials{"", "", "user", "pw"};

// The caller's header lines for the secrets.
Text AuthorizationLine(const OwnSecrets& s)
{
    return s.authorization.empty() ? Text() : Text::FromBytes("Authorization: " + s.authorization);
}

struct Sender {
    const char* name;
    bool takesCredentials;  // the server's user and password
    bool usesJar;           // without cookies of the caller's own, the jar's go along
    std::function<void(const Text& url, const OwnSecrets&)> visit;
};

const std::vector<Sender>& Senders()
{
    static const std::vector<Sender> senders = {
        {"HttpFetch", false, true,
         [](const Text& url, const OwnSecrets& s) {
             Text address = url;
             HttpFetch(address, false, Text(), AuthorizationLine(s), {}, Text::FromBytes(s.cookies));
         }},
        {"WinInetRequest", false, true,
         [](const Text& url, const OwnSecrets& s) {
             WinInetArgs args;
             args.headerLines = AuthorizationLine(s);
             args.cookies = Text::FromBytes(s.cookies);
             WinInetRequest(url, args);
         }},
        {"WinHttpApiRequest", true, false,
         [](const Text& url, const OwnSecrets& s) {
             WinHttpApiArgs args;
             args.headerLines = AuthorizationLine(s);
             args.cookies = Text::FromBytes(s.cookies);
             args.serverUser = Text::FromBytes(s.user);
             args.serverPassword = Text::FromBytes(s.password);
             WinHttpApiRequest(url, args);
         }},
        {"VisitPage", false, false,
         [](const Text& url, const OwnSecrets& s) {
             HttpClient client;
             PageVisitArgs args;
             args.headerLines = AuthorizationLine(s);
             args.cookies = Text::FromBytes(s.cookies);
             client.VisitPage(url, args);
         }},
        {"HttpRequestObject", true, false,
         [](const Text& url, const OwnSecrets& s) {
             HttpRequestObject request;
             request.Open(Text("GET"), url);
             request.SetRequestHeader(Text("Referer"), url);  // as the client's page visits do
             if (!s.authorization.empty())
                 request.SetRequestHeader(Text("Authorization"), Text::FromBytes(s.authorization));
             if (!s.cookies.empty())
                 request.SetRequestHeader(Text("Cookie"), Text::FromBytes(s.cookies));
             request.SetCredentials(Text::FromBytes(s.user), Text::FromBytes(s.password), 0);
             request.Send();
         }},
    };
    return senders;
}

// The request's Authorization and Cookie lines, sorted.
std::vector<std::string> SecretLines(const Request& request)
{
    std::vector<std::string> lines;
    for (const std::string& header : request.headers) {
        const Text name = AsciiLower(Text::FromBytes(header.substr(0, header.find(':'))));
        if (name == Text("authorization") || name == Text("cookie"))
            lines.push_back(header);
    }
    std::sort(lines.begin(), lines.end());
    return lines;
}

class TwoHosts : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!QFile::exists(QString::fromLatin1(ServerProcess::kPython)))
            GTEST_SKIP() << "no /usr/bin/python3 to run the test servers";
        ASSERT_TRUE(first_.started() && secondHost_.started() && otherPort_.started());
        ClearStoredCookies();
    }
    void TearDown() override { ClearStoredCookies(); }

    // A start at the first server that ends with "/plain" at `receiver`.
    struct Route {
        const char* name;
        std::string start;
        const HostServer* receiver;
        bool sameOrigin;
    };
    std::vector<Route> Routes() const
    {
        const std::string back = secondHost_.Url("/goto?" + first_.Url("/plain"));
        return {
            {"same origin", first_.Url("/goto?" + first_.Url("/plain")), &first_, true},
            {"another host", first_.Url("/goto?" + secondHost_.Url("/plain")), &secondHost_, false},
            {"another port", first_.Url("/goto?" + otherPort_.Url("/plain")), &otherPort_, false},
            // The second host chose the address: its redirect carries nothing either.
            {"back to the first host", first_.Url("/goto?" + back), &first_, false},
        };
    }

    TempDir dir_;
    HostServer first_{dir_, "127.0.0.1", "first"};
    HostServer secondHost_{dir_, "127.0.0.2", "second"};
    HostServer otherPort_{dir_, "127.0.0.1", "port"};
};

}  // namespace

TEST_F(TwoHosts, TheRequestsOwnSecretsStayWithItsOrigin)
{
    for (const Sender& sender : Senders())
        for (const Route& route : Routes())
            for (const OwnSecrets* secrets : {&kHeaderSecrets, &kCredentials}) {
                if (secrets == &kCredentials && !sender.takesCredentials)
                    continue;
                ClearStoredCookies();
                sender.visit(Text::FromBytes(route.start), *secrets);
                const Request received = route.receiver->LastRequest();
                const std::string what = std::string(sender.name) + ", " + route.name +
                                         (secrets == &kCredentials ? ", credentials" : ", header lines");
                EXPECT_EQ(received.requestLine, "GET /plain HTTP/1.1") << what;
                std::vector<std::string> expected;
                if (route.sameOrigin && secrets == &kCredentials)
                    expected = {"Authorization: Basic dXNlcjpwdw=="};  // user:pw
                else if (route.sameOrigin)
                    expected = {"Authorization: Bearer t0ken", "Cookie: own=1"};
                EXPECT_EQ(SecretLines(received), expected) << what;
            }
}

// The values of the request's Referer lines.
std::vector<std::string> Referers(const Request& request)
{
    std::vector<std::string> referers;
    for (const std::string& header : request.headers)
        if (AsciiLower(Text::FromBytes(header.substr(0, 9))) == Text("referer: "))
            referers.push_back(header.substr(9));
    return referers;
}

std::string WithUserAndPassword(const std::string& url)
{
    return "http://u:pw-in-url@" + url.substr(std::string("http://").size());
}

std::string Encoded(const std::string& url)
{
    return QByteArray::fromStdString(url).toPercentEncoding().toStdString();
}

// The jar's cookies are not the request's own: they go by the jar's rules to every hop they apply
// to, so a host gets its own, and those of 127.0.0.1 also reach its other port (cookies do not
// tell ports apart).
TEST_F(TwoHosts, TheJarsCookiesGoByTheJarsRules)
{
    for (const Sender& sender : Senders()) {
        if (!sender.usesJar)
            continue;
        for (const Route& route : Routes()) {
            ClearStoredCookies();
            sender.visit(Text::FromBytes(secondHost_.Url("/cookie/set")), OwnSecrets());  // a=1 for 127.0.0.2
            // Each /goto response sets r=7 for its host.
            sender.visit(Text::FromBytes(route.start), OwnSecrets());
            const Request received = route.receiver->LastRequest();
            const std::string what = std::string(sender.name) + ", " + route.name;
            EXPECT_EQ(received.requestLine, "GET /plain HTTP/1.1") << what;
            const std::string expected = route.receiver == &secondHost_ ? "Cookie: a=1" : "Cookie: r=7";
            EXPECT_EQ(SecretLines(received), std::vector<std::string>{expected}) << what;
        }
    }
}

// A page visit's Referer is its own address by default. Its user name, password and fragment go
// nowhere; another host, or another port, learns at most the origin it came from (not its path,
// nor a token in its query), also when that host sends the visit back.
TEST_F(TwoHosts, TheReferersSecretsStayWithItsOrigin)
{
    const std::string toFirst = Encoded(first_.Url("/plain"));
    const std::string toSecond = Encoded(secondHost_.Url("/plain"));
    const std::string origin = first_.Url("/");
    struct Visit {
        const char* name;
        std::string start;
        const HostServer* receiver;
        std::string referer;  // what the receiver's /plain is told
    };
    const Visit visits[] = {
        {"same origin, a user and a fragment",
         WithUserAndPassword(first_.Url("/r/user1?to=" + toFirst)) + "#part", &first_,
         first_.Url("/r/user1?to=" + toFirst)},
        {"another host, a user", WithUserAndPassword(first_.Url("/r/user1?to=" + toSecond)), &secondHost_,
         origin},
        {"another host, a token", first_.Url("/r/ref1?access_token=t0k3n&to=" + toSecond), &secondHost_,
         origin},
        {"another port, a token",
         first_.Url("/r/ref1?access_token=t0k3n&to=" + Encoded(otherPort_.Url("/plain"))), &otherPort_,
         origin},
        {"back to the first host",
         first_.Url("/r/ref1?access_token=t0k3n&to=" +
                    Encoded(secondHost_.Url("/goto?" + first_.Url("/plain")))),
         &first_, origin},
    };
    for (const Sender& sender : Senders()) {
        for (const Visit& visit : visits) {
            const std::string what = std::string(sender.name) + ", " + visit.name;
            sender.visit(Text::FromBytes(visit.start), OwnSecrets());
            const Request received = visit.receiver->LastRequest();
            EXPECT_EQ(received.requestLine, "GET /plain HTTP/1.1") << what;
            EXPECT_EQ(Referers(received), std::vector<std::string>{visit.referer}) << what;
        }
        for (const HostServer* server : {&first_, &secondHost_, &otherPort_})
            for (const Request& request : server->Requests())
                for (const std::string& referer : Referers(request))
                    EXPECT_TRUE(referer.find("pw-in-url") == std::string::npos &&
                                referer.find('#') == std::string::npos)
                        << sender.name << ": " << request.requestLine << " told " << referer;
    }
}

// Each hop is told whether it and every hop before it stayed on the first URL's scheme, host and
// port; a scheme change cannot be shown with the servers above (the test certificate is refused).
TEST(Redirects, AHopKeepsTheOriginWhileEveryAddressSoFarSharesIt)
{
    struct Case {
        std::vector<const char*> urls;  // UTF-8, sent as GB18030 text
        std::vector<bool> sameOrigin;
    };
    const std::vector<Case> cases = {
        {{"http://a.example/x", "http://A.EXAMPLE:80/y?q", "HTTP://a.example/z"}, {true, true, true}},
        {{"https://a.example/", "https://a.example:443/z"}, {true, true}},
        {{"http://a.example/", "http://user:pw@a.example/"}, {true, true}},
        {{"http://a.example/", "https://a.example/"}, {true, false}},
        {{"http://a.example:8080/", "http://a.example/"}, {true, false}},
        {{"http://a.example/", "http://b.example/", "http://a.example/"}, {true, false, false}},
        {{"http://a.example/", "http://sub.a.example/"}, {true, false}},
        {{"http://[::1]/", "http://[::1]:80/", "http://127.0.0.1/"}, {true, true, false}},
        {{"http://a.example/a b", "http://a.example/中文", "http://a.example:80/"}, {true, true, true}},
    };
    for (const Case& c : cases) {
        std::vector<bool> seen;
        std::size_t next = 0;
        FollowRedirects(Text::FromUtf8(c.urls[0]), Text("GET"), true,
                        [&](const Text&, const Text&, bool sameOrigin) {
                            seen.push_back(sameOrigin);
                            TransportResponse response;
                            if (++next < c.urls.size()) {
                                response.status = 302;
                                response.redirectUrl = Text::FromUtf8(c.urls[next]);
                            } else {
                                response.status = 200;
                            }
                            return response;
                        });
        EXPECT_EQ(seen, c.sameOrigin) << c.urls[0] << " to " << c.urls.back();
    }
    EXPECT_FALSE(SameOrigin(Text("no address"), Text("no address")));
}

TEST(Redirects, DroppingTheOriginsSecretsKeepsEverythingElse)
{
    TransportRequest request;
    request.headers = {
        Text("authorization: Basic eA=="),       Text("Cookie: a=1"), Text("Cookie;"), Text("X-Cookie: kept"),
        Text("Proxy-Authorization: Basic eQ=="), Text("Referer: r")};
    request.serverUser = Text("u");
    request.serverPassword = Text("p");
    request.proxyUser = Text("pu");
    request.proxyPassword = Text("pp");
    DropOriginSecrets(request);
    EXPECT_EQ(request.headers,
              (std::vector<Text>{Text("X-Cookie: kept"), Text("Proxy-Authorization: Basic eQ=="),
                                 Text("Referer: r")}));
    EXPECT_TRUE(request.serverUser.empty() && request.serverPassword.empty());
    EXPECT_EQ(request.proxyUser, Text("pu"));
    EXPECT_EQ(request.proxyPassword, Text("pp"));
}

// What each hop's Referer tells, whatever its value, by where the hop goes.
TEST(Redirects, AHopsRefererTellsAtMostTheOriginOffTheFirstOne)
{
    struct Case {
        const char* referer;
        const char* hop;
        bool sameOrigin;
        std::optional<const char*> sent;
    };
    const Case cases[] = {
        {"http://a.example/x?q=1", "http://a.example/y", true, "http://a.example/x?q=1"},
        {"HTTP://u:p@a.example:8080/x?q#f", "http://a.example:8080/y", true, "HTTP://a.example:8080/x?q"},
        {"http://u:p@a.example", "http://a.example/", true, "http://a.example"},
        {"http://a.example/p@q#f", "http://a.example/", true, "http://a.example/p@q"},
        {"ftp://u:p@a.example/f", "http://a.example/", true, "ftp://a.example/f"},
        {"not an address", "http://a.example/", true, "not an address"},
        {"HTTP://u:p@A.Example:8080/x?token=1", "http://b.example/", false, "http://a.example:8080/"},
        {"https://a.example/x?token=1", "https://b.example/", false, "https://a.example/"},
        {"https://a.example/x?token=1", "http://b.example/", false, std::nullopt},
        {"http://a.example/p@q", "http://b.example/", false, "http://a.example/"},
        {"ftp://a.example/f", "http://b.example/", false, std::nullopt},
        {"http:///x", "http://b.example/", false, std::nullopt},
        {"not an address", "http://b.example/", false, std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<Text> sent =
            RefererForHop(Text::FromBytes(c.referer), Text::FromBytes(c.hop), c.sameOrigin);
        EXPECT_EQ(sent, c.sent ? std::optional<Text>(Text::FromBytes(*c.sent)) : std::nullopt)
            << c.referer << " to " << c.hop << (c.sameOrigin ? "" : ", off the first origin");
    }

    TransportRequest request;
    request.url = Text("http://b.example/");
    request.headers = {Text("referer:  http://u:p@a.example/x"), Text("Referer;"), Text("Referer: -1"),
                       Text("X-Referer: http://u:p@a.example/x"), Text("Accept: */*")};
    LimitReferer(request, false);
    EXPECT_EQ(request.headers,
              (std::vector<Text>{Text("referer: http://a.example/"), Text("Referer;"),
                                 Text("X-Referer: http://u:p@a.example/x"), Text("Accept: */*")}));
}
