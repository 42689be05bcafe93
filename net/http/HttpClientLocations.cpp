// The client's short visits that ask for a redirect's Location, a status or the page's charset.

#include "core/text/TextSplit.h"
#include "net/http/HttpClient.h"
#include "net/http/HttpHeaderTexts.h"
#include "net/http/HttpRequestHeaders.h"
#include "net/http/UrlParts.h"

namespace {

const Text kAccept(
    "image/gif, image/x-xbitmap, image/jpeg, imagepeg, application/x-shockwave-flash, "
    "application/x-silverlight, */*");

}  // namespace

// Each line split at ": ", the first two parts only; both must be non-empty.
void HttpClient::ApplyHeaderLines(const Text& lines)
{
    for (const Text& line : SplitText(lines, kCrLf)) {
        std::vector<Text> parts;
        SplitToPaddedArray(parts, line, Text(": "), 2);
        if (!parts[0].empty() && !parts[1].empty())
            SetRequestHeader(parts[0], parts[1]);
    }
}

// Short time-outs, no redirects for this request only (the next Open follows them again), and
// the browser-like Accept, language and connection headers.
void HttpClient::PrepareLocationVisit(const Text& method, const Text& url, const Text& userAgent)
{
    SetTimeouts(5000, 5000, 10000, 5000);
    Text target = url;
    Open(method, target);
    request_->SetEnableRedirects(false);
    for (auto [name, value] :
         {std::pair{Text("User-Agent"), userAgent}, std::pair{Text("Accept-Language"), Text("zh-cn")},
          std::pair{Text("Connection"), Text("Keep-Alive")}, std::pair{Text("Accept"), kAccept}})
        SetRequestHeader(name, value);
}

Text HttpClient::QuickLocation(const Text& url)
{
    SetTimeouts(5000, 5000, 10000, 5000);
    request_->Open(Text("GET"), url);
    request_->SetEnableRedirects(false);
    for (auto [name, value] :
         {std::pair{Text("User-Agent"), Text("Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1; SV1)")},
          std::pair{Text("Accept-Language"), Text("zh-cn")},
          std::pair{Text("Connection"), Text("Keep-Alive")}, std::pair{Text("Accept"), kAccept}})
        request_->SetRequestHeader(name, value);
    Send();
    return request_->GetResponseHeader(Text("Location"));
}

Text HttpClient::VisitForLocation(const Text& url, const PageVisitArgs& args,
                                  const std::optional<Text>& cookies)
{
    PrepareLocationVisit(args.postText.empty() ? Text("GET") : Text("POST"), url,
                         args.userAgent.empty() ? DefaultUserAgent() : args.userAgent);
    Text referer = args.referer.empty() ? TrimSpaces(url) : args.referer;
    SetRequestHeader(Text("Referer"), referer);
    if (cookies) {
        Text cookie = *cookies;
        SetRequestHeader(Text("Cookie"), cookie);
    }
    ApplyHeaderLines(args.headerLines);
    if (args.proxy && !args.proxy->empty())
        ApplyProxy(args.proxy);
    Send(args.postText);
    return request_->GetResponseHeader(Text("Location"));
}

int HttpClient::VisitAsIe9(const Text& url, const Text& referer, const std::optional<Text>& cookies)
{
    PrepareLocationVisit(Text("GET"), url,
                         Text("Mozilla/5.0 (compatible; MSIE 9.0; Windows NT 6.1; Trident/5.0)"));
    Text sentReferer = referer.empty() ? TrimSpaces(url) : referer;
    SetRequestHeader(Text("Referer"), sentReferer);
    if (cookies) {
        Text cookie = *cookies;
        SetRequestHeader(Text("Cookie"), cookie);
    }
    Send();
    return AnnouncesUtf8(request_->GetAllResponseHeaders()) ? 2 : 0;
}

int HttpClient::StatusOnly(const Text& url, const std::optional<Text>& cookies,
                           const std::optional<Text>& proxy)
{
    SetTimeouts(5000, 5000, 10000, 5000);
    Text target = url;
    Open(Text("GET"), target);
    request_->SetEnableRedirects(false);
    if (cookies) {
        Text cookie = *cookies;
        SetRequestHeader(Text("Cookie"), cookie);
    }
    ApplyProxy(proxy);
    Send();
    return static_cast<int>(request_->Status());
}
