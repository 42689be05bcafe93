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

Text TrimSpaces(const Text& text)
{
    const auto first = text.view().find_first_not_of(' ');
    if (first == std::string_view::npos)
        return Text();
    const auto last = text.view().find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

bool IsGzipEncoded(const Text& rawHeaders)
{
    for (const Text& line : HeaderLinesOf(rawHeaders))
        if (FindTextFrom(line, Text("Content-Encoding:"), 1, true) == 1 &&
            ContainsIgnoringCase(line, Text("gzip")))
            return true;
    return false;
}

void PerformExchange(HttpExchange& x)
{
    EnsureCurlInitialised();
    CURL* h = curl_easy_init();
    if (!h)
        return;
    const bool https = AsciiLower(x.url.substr(0, 8)) == Text("https://");
    const Text host = UrlDomain(x.url);
    const Text cookies = TrimSpaces(x.cookies).empty() ? StoredCookiesFor(host) : x.cookies;
    const Text headerText = CompleteRequestHeaders(x.headerLines, x.url, x.post, x.postData.size(), cookies);

    curl_slist* headers = nullptr;
    for (const Text& line : HeaderLinesOf(headerText))
        headers = curl_slist_append(headers, line.bytes().c_str());
    // curl's own additions that the request must not carry (a caller's line still wins).
    if (!ContainsIgnoringCase(headerText, Text("Accept:")))
        headers = curl_slist_append(headers, "Accept:");
    headers = curl_slist_append(headers, "Expect:");

    curl_easy_setopt(h, CURLOPT_URL, x.url.bytes().c_str());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, https ? "https" : "http,https");
    curl_easy_setopt(h, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
    curl_easy_setopt(h, CURLOPT_PROXY, x.proxy.bytes().c_str());  // "" also ignores the environment
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, x.timeoutMs);
    // The send and receive time-out: no byte for that long ends the request.
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, std::max(1L, (x.timeoutMs + 999) / 1000));
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, x.followRedirects ? 1L : 0L);
    curl_easy_setopt(h, CURLOPT_MAXREDIRS, 20L);
    if (!ContainsIgnoringCase(headerText, Text("User-Agent:")))
        curl_easy_setopt(h, CURLOPT_USERAGENT, DefaultUserAgent().bytes().c_str());
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers);
    if (x.post && !x.postData.empty()) {
        curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(x.postData.size()));
        curl_easy_setopt(h, CURLOPT_POSTFIELDS, x.postData.data());
    } else if (x.post) {
        curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, "POST");  // no body, so no length or type
    }
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, AppendBody);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &x.body);
    curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, AppendHeader);
    curl_easy_setopt(h, CURLOPT_HEADERDATA, &x.rawHeaders);

    const CURLcode code = curl_easy_perform(h);
    curl_easy_cleanup(h);
    curl_slist_free_all(headers);
    if (code != CURLE_OK) {
        // A request that broke off (time-out, refused certificate) yields nothing at all.
        x.body.clear();
        x.rawHeaders.clear();
        return;
    }
    x.setCookies = CollectSetCookies(x.rawHeaders, host);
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
