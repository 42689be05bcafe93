// A redirect to another origin (scheme, host or port) takes none of the request's own secrets
// along: its Authorization line, its own cookies, the server's credentials. Real servers on two
// loopback addresses (127.0.0.2 is another host, reachable on Linux without set-up) log what
// each received.
#include "HttpServerFixture.h"
#include "net/http/HttpClient.h"
#include "net/http/HttpFetch.h"
#include "net/http/HttpRedirects.h"
#include "net/http/HttpRequestObject.h"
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
    Request LastRequest() const
    {
        const auto requests = ReadServerLog(log_);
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
