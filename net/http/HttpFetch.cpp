#include "net/http/HttpFetch.h"

#include "core/services/Threads.h"
#include "core/text/Gzip.h"
#include "core/text/TextSearch.h"
#include "net/http/CookieJar.h"
#include "net/http/HttpRedirects.h"
#include "net/http/HttpRequestHeaders.h"
#include "net/http/HttpTransport.h"
#include "net/http/RefererPolicy.h"
#include "net/http/UrlParts.h"

#include <memory>

namespace {

// What travels between HttpFetch and its worker; the worker owns it until it ends.
struct HttpExchange {
    Text url;
    bool post = false;
    Text proxy;
    Text headerLines;
    std::string postData;
    Text cookies;
    bool followRedirects = true;
    long timeoutMs = 60000;
    // Reply.
    std::string body;
    Text rawHeaders;
    Text setCookies;
    HttpFetchFailure failure = HttpFetchFailure::NoResponse;  // until a response came whole
};

bool IsGzipEncoded(const Text& rawHeaders)
{
    for (const Text& line : HeaderLinesOf(rawHeaders))
        if (FindTextFrom(line, Text("Content-Encoding:"), 1, true) == 1 &&
            ContainsIgnoringCase(line, Text("gzip")))
            return true;
    return false;
}

// One request and its response, without following a redirect. Off the first origin the caller's
// Authorization and Cookie lines stay behind and the Referer tells at most an origin; `cookies`
// are those for this hop's own address.
TransportResponse PerformHop(const HttpExchange& x, const Text& url, bool post, bool sameOrigin,
                             const Text& cookies)
{
    // The caller's Referer default names the address the caller asked for, on every hop, as much
    // of it as the hop may be told (LimitReferer).
    const std::size_t postSize = post ? x.postData.size() : 0;
    const Text headerText = CompleteRequestHeaders(x.headerLines, x.url, post, postSize, Text());
    TransportRequest request;
    request.url = url;
    request.method = post ? Text("POST") : Text("GET");
    if (!ContainsIgnoringCase(headerText, Text("User-Agent:")))
        request.headers.push_back(Text("User-Agent: ") + DefaultUserAgent());
    for (const Text& line : HeaderLinesOf(headerText))
        request.headers.push_back(line);
    if (!sameOrigin)
        DropOriginSecrets(request);
    LimitReferer(request, sameOrigin);
    if (!cookies.empty())
        request.headers.push_back(Text("Cookie: ") + cookies);
    if (post)
        request.body = x.postData;
    request.proxy = x.proxy;
    request.connectTimeoutMs = x.timeoutMs;
    request.idleTimeoutMs = x.timeoutMs;
    return PerformTransport(request);
}

// Redirects are followed here rather than by curl, so that the cookies each response sets are
// filed and the next request carries those that apply to its own address.
void PerformExchange(HttpExchange& x)
{
    const bool callerCookies = !TrimSpaces(x.cookies).empty();
    const Text method = x.post ? Text("POST") : Text("GET");
    TransportResponse response = FollowRedirects(
        x.url, method, x.followRedirects,
        [&x, callerCookies](const Text& url, const Text& hopMethod, bool sameOrigin) {
            // The caller's own cookies are for its address's origin; the jar's follow their rules.
            const Text cookies = callerCookies ? (sameOrigin ? x.cookies : Text()) : StoredCookiesFor(url);
            TransportResponse hop = PerformHop(x, url, hopMethod == Text("POST"), sameOrigin, cookies);
            if (hop.error == TransportError::None)
                x.setCookies += CollectSetCookies(hop.rawHeaders, url);
            return hop;
        });
    if (response.error != TransportError::None) {
        // A request that broke off (time-out, refused certificate, a body over the limit) yields
        // nothing at all; the limit is told apart, as nothing can be done about it by retrying.
        if (response.overLimit)
            x.failure = HttpFetchFailure::OverLimit;
        return;
    }
    if (IsGzipEncoded(response.rawHeaders) && !response.body.empty()) {
        // Without a Content-Length a connection that closed early looks like the end of the
        // body: only the gzip stream's own end and checksums tell a whole body from a cut one.
        bool whole = false;
        std::string inflated = GzipDecompress(response.body, kGzipOutputLimit, &whole);
        if (!whole) {
            x.failure = HttpFetchFailure::DamagedBody;
            return;
        }
        response.body = std::move(inflated);
    }
    x.body = std::move(response.body);
    x.rawHeaders = std::move(response.rawHeaders);
    x.failure = HttpFetchFailure::None;
}

}  // namespace

std::string HttpFetch(Text& url, bool post, const Text& proxy, const Text& headerLines,
                      const std::string& postData, const Text& cookies, int timeoutSeconds,
                      Text* responseHeaders, Text* responseCookies, bool noRedirect,
                      HttpFetchFailure* failure)
{
    if (failure)
        *failure = HttpFetchFailure::NoResponse;
    if (TrimSpaces(url).empty())
        return std::string();
    const Text lower = AsciiLower(url);
    if (!lower.startsWith(Text("http://")) && !lower.startsWith(Text("https://")))
        url = Text("http://") + url;

    auto exchange = std::make_shared<HttpExchange>();
    exchange->url = url;
    exchange->post = post;
    exchange->proxy = proxy;
    exchange->headerLines = headerLines;
    exchange->postData = postData;
    exchange->cookies = cookies;
    exchange->followRedirects = !noRedirect;
    exchange->timeoutMs = timeoutSeconds <= 0 ? 60000L : static_cast<long>(timeoutSeconds) * 1000L;

    const std::uint64_t worker = StartThread([exchange](std::intptr_t) { PerformExchange(*exchange); });
    if (worker == 0)
        return std::string();
    while (!WaitForWorker(worker, std::chrono::hours(1))) {
    }
    if (responseHeaders)
        *responseHeaders = exchange->rawHeaders;
    if (responseCookies)
        *responseCookies = exchange->setCookies;
    if (failure)
        *failure = exchange->failure;
    return std::move(exchange->body);
}
