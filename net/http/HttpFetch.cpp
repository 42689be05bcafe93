#include "net/http/HttpFetch.h"

#include "core/services/Threads.h"
#include "core/text/Gzip.h"
#include "core/text/TextSearch.h"
#include "net/CurlGlobal.h"
#include "net/http/CookieJar.h"
#include "net/http/HttpRequestHeaders.h"
#include "net/http/UrlParts.h"

#include <curl/curl.h>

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
};

std::size_t AppendBody(char* data, std::size_t size, std::size_t count, void* user)
{
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

// Keeps the header lines of the last response only: a redirect or "100 Continue" starts anew.
std::size_t AppendHeader(char* data, std::size_t size, std::size_t count, void* user)
{
    auto* headers = static_cast<Text*>(user);
    const std::string_view line(data, size * count);
    if (line.starts_with("HTTP/"))
        headers->clear();
    *headers += Text::FromBytes(std::string(line));
    return size * count;
}

bool IsGzipEncoded(const Text& rawHeaders)
{
    for (const Text& line : HeaderLinesOf(rawHeaders))
        if (FindTextFrom(line, Text("Content-Encoding:"), 1, true) == 1 &&
            ContainsIgnoringCase(line, Text("gzip")))
            return true;
    return false;
}

// One request and its response, without following a redirect.
struct Hop {
    CURLcode code = CURLE_OK;
    long status = 0;
    Text redirectUrl;  // absolute, for a redirect that names a Location
    std::string body;
    Text rawHeaders;
};

Hop PerformHop(const HttpExchange& x, const Text& url, bool post, const Text& cookies)
{
    Hop hop;
    CURL* h = curl_easy_init();
    if (!h) {
        hop.code = CURLE_FAILED_INIT;
        return hop;
    }
    // The caller's Referer default names the address the caller asked for, on every hop.
    const std::size_t postSize = post ? x.postData.size() : 0;
    const Text headerText = CompleteRequestHeaders(x.headerLines, x.url, post, postSize, cookies);
    curl_slist* headers = nullptr;
    for (const Text& line : HeaderLinesOf(headerText))
        headers = curl_slist_append(headers, line.bytes().c_str());
    // curl's own additions that the request must not carry (a caller's line still wins).
    if (!ContainsIgnoringCase(headerText, Text("Accept:")))
        headers = curl_slist_append(headers, "Accept:");
    headers = curl_slist_append(headers, "Expect:");

    curl_easy_setopt(h, CURLOPT_URL, url.bytes().c_str());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
    curl_easy_setopt(h, CURLOPT_PROXY, x.proxy.bytes().c_str());  // "" also ignores the environment
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, x.timeoutMs);
    // The send and receive time-out: no byte for that long ends the request.
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, std::max(1L, (x.timeoutMs + 999) / 1000));
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
    if (!ContainsIgnoringCase(headerText, Text("User-Agent:")))
        curl_easy_setopt(h, CURLOPT_USERAGENT, DefaultUserAgent().bytes().c_str());
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers);
    if (post && !x.postData.empty()) {
        curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(x.postData.size()));
        curl_easy_setopt(h, CURLOPT_POSTFIELDS, x.postData.data());
    } else if (post) {
        curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, "POST");  // no body, so no length or type
    }
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, AppendBody);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &hop.body);
    curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, AppendHeader);
    curl_easy_setopt(h, CURLOPT_HEADERDATA, &hop.rawHeaders);

    hop.code = curl_easy_perform(h);
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &hop.status);
    const char* location = nullptr;
    if (curl_easy_getinfo(h, CURLINFO_REDIRECT_URL, &location) == CURLE_OK && location)
        hop.redirectUrl = Text::FromBytes(location);
    curl_easy_cleanup(h);
    curl_slist_free_all(headers);
    return hop;
}

bool IsRedirect(long status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// Whether two URLs share scheme, host and port: the caller's own cookies go to that origin only.
bool SameOrigin(const Text& a, const Text& b)
{
    const auto scheme = [](const Text& url) { return AsciiLower(url.substr(0, 8)) == Text("https://"); };
    return scheme(a) == scheme(b) && UrlDomain(a, true) == UrlDomain(b, true);
}

// Redirects are followed here rather than by curl, so that the cookies each response sets are
// filed and the next request carries those that apply to its own address.
void PerformExchange(HttpExchange& x)
{
    constexpr int kMaxRedirects = 20;
    EnsureCurlInitialised();
    const bool callerCookies = !TrimSpaces(x.cookies).empty();
    const bool https = AsciiLower(x.url.substr(0, 8)) == Text("https://");
    Text url = x.url;
    bool post = x.post;
    for (int redirects = 0;; ++redirects) {
        const Text cookies =
            callerCookies ? (SameOrigin(url, x.url) ? x.cookies : Text()) : StoredCookiesFor(url);
        Hop hop = PerformHop(x, url, post, cookies);
        if (hop.code != CURLE_OK) {
            // A request that broke off (time-out, refused certificate) yields nothing at all.
            x.body.clear();
            x.rawHeaders.clear();
            return;
        }
        x.setCookies += CollectSetCookies(hop.rawHeaders, url);
        if (!x.followRedirects || !IsRedirect(hop.status) || hop.redirectUrl.empty()) {
            x.body = std::move(hop.body);
            x.rawHeaders = std::move(hop.rawHeaders);
            break;
        }
        // Too many hops, or a secure request sent on to plain http: nothing, as for a failure.
        const bool toPlain = https && AsciiLower(hop.redirectUrl.substr(0, 8)) != Text("https://");
        if (redirects == kMaxRedirects || toPlain) {
            x.body.clear();
            x.rawHeaders.clear();
            return;
        }
        // As browsers do: 303 always, and 301 and 302 after a POST, continue with a GET.
        if (hop.status == 303 || ((hop.status == 301 || hop.status == 302) && post))
            post = false;
        url = hop.redirectUrl;
    }
    if (IsGzipEncoded(x.rawHeaders) && IsGzipData(x.body))
        x.body = GzipDecompress(x.body);
}

}  // namespace

std::string HttpFetch(Text& url, bool post, const Text& proxy, const Text& headerLines,
                      const std::string& postData, const Text& cookies, int timeoutSeconds,
                      Text* responseHeaders, Text* responseCookies, bool noRedirect)
{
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
    return std::move(exchange->body);
}
