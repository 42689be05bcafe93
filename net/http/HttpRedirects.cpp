#include "net/http/HttpRedirects.h"

#include "core/text/TextSearch.h"
#include "net/CurlGlobal.h"
#include "net/http/RefererPolicy.h"
#include "net/http/UrlParts.h"

#include <curl/curl.h>

#include <memory>
#include <optional>
#include <string_view>
#include <tuple>

namespace {

bool IsRedirect(long status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

using UrlHandle = std::unique_ptr<CURLU, decltype(&curl_url_cleanup)>;

// One part of a split URL; "" when it has none.
Text UrlPart(CURLU* url, CURLUPart part, unsigned int flags = 0)
{
    char* value = nullptr;
    if (curl_url_get(url, part, &value, flags) != CURLUE_OK || !value)
        return Text();
    Text text = Text::FromBytes(value);
    curl_free(value);
    return text;
}

// Scheme, host and port, split by the same parser the transport connects by, so that what is
// compared is where the request goes.
std::optional<std::tuple<Text, Text, Text>> OriginOf(const Text& url)
{
    EnsureCurlInitialised();
    UrlHandle handle(curl_url(), curl_url_cleanup);
    if (!handle || curl_url_set(handle.get(), CURLUPART_URL, url.bytes().c_str(),
                                CURLU_NON_SUPPORT_SCHEME | CURLU_ALLOW_SPACE) != CURLUE_OK)
        return std::nullopt;
    Text scheme = AsciiLower(UrlPart(handle.get(), CURLUPART_SCHEME));
    Text host = AsciiLower(UrlPart(handle.get(), CURLUPART_HOST));
    Text port = UrlPart(handle.get(), CURLUPART_PORT, CURLU_DEFAULT_PORT);
    if (scheme.empty() || host.empty())
        return std::nullopt;
    return std::make_tuple(std::move(scheme), std::move(host), std::move(port));
}

// The header's name: what comes before its ":" (or the ";" that sends it with an empty value).
std::string_view HeaderName(const Text& line)
{
    std::string_view name = line.view().substr(0, line.view().find_first_of(":;"));
    while (!name.empty() && (name.back() == ' ' || name.back() == '\t'))
        name.remove_suffix(1);
    return name;
}

}  // namespace

bool IsHttpsUrl(const Text& url)
{
    return AsciiLower(url.substr(0, 8)) == Text("https://");
}

bool SameOrigin(const Text& a, const Text& b)
{
    const auto first = OriginOf(a);
    return first && first == OriginOf(b);
}

void DropOriginSecrets(TransportRequest& request)
{
    std::erase_if(request.headers, [](const Text& line) {
        const std::string_view name = HeaderName(line);
        return EqualsIgnoringCase(name, "Authorization") || EqualsIgnoringCase(name, "Cookie");
    });
    request.serverUser.clear();
    request.serverPassword.clear();
}

TransportResponse FollowRedirects(const Text& url, const Text& method, bool follow, const HttpHop& hop)
{
    constexpr int kMaxRedirects = 20;
    const bool https = IsHttpsUrl(url);
    Text current = url;
    Text currentMethod = method;
    bool sameOrigin = true;
    for (int redirects = 0;; ++redirects) {
        TransportResponse response = hop(current, currentMethod, sameOrigin);
        if (response.error != TransportError::None || !follow || !IsRedirect(response.status) ||
            response.redirectUrl.empty())
            return response;
        if (redirects == kMaxRedirects || (https && !IsHttpsUrl(response.redirectUrl))) {
            TransportResponse refused;
            refused.error = TransportError::Redirect;
            return refused;
        }
        if ((response.status == 303 && currentMethod != Text("HEAD")) ||
            ((response.status == 301 || response.status == 302) && currentMethod == Text("POST")))
            currentMethod = Text("GET");
        current = response.redirectUrl;
        sameOrigin = sameOrigin && SameOrigin(url, current);
    }
}

TransportResponse PerformFollowingRedirects(const TransportRequest& request, bool follow)
{
    return FollowRedirects(request.url, request.method, follow,
                           [&request](const Text& url, const Text& method, bool sameOrigin) {
                               TransportRequest hop = request;
                               hop.url = url;
                               hop.method = method;
                               if (method != request.method)
                                   hop.body.clear();
                               if (!sameOrigin)
                                   DropOriginSecrets(hop);
                               LimitReferer(hop, sameOrigin);
                               return PerformTransport(hop);
                           });
}
