#include "net/http/HttpRedirects.h"

#include "net/http/UrlParts.h"

namespace {

bool IsRedirect(long status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

}  // namespace

bool IsHttpsUrl(const Text& url)
{
    return AsciiLower(url.substr(0, 8)) == Text("https://");
}

TransportResponse FollowRedirects(const Text& url, const Text& method, bool follow, const HttpHop& hop)
{
    constexpr int kMaxRedirects = 20;
    const bool https = IsHttpsUrl(url);
    Text current = url;
    Text currentMethod = method;
    for (int redirects = 0;; ++redirects) {
        TransportResponse response = hop(current, currentMethod);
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
    }
}

TransportResponse PerformFollowingRedirects(const TransportRequest& request, bool follow)
{
    return FollowRedirects(request.url, request.method, follow,
                           [&request](const Text& url, const Text& method) {
                               TransportRequest hop = request;
                               hop.url = url;
                               hop.method = method;
                               if (method != request.method)
                                   hop.body.clear();
                               return PerformTransport(hop);
                           });
}
