#include "net/http/WinInetRequest.h"

#include "core/text/TextSearch.h"
#include "net/http/CookieJar.h"
#include "net/http/HttpHeaderTexts.h"
#include "net/http/HttpRedirects.h"
#include "net/http/HttpRequestHeaders.h"
#include "net/http/HttpTransport.h"
#include "net/http/RefererPolicy.h"
#include "net/http/UrlParts.h"

namespace {

// The caller's lines completed with the defaults; every test but the Referer ones respects case.
Text CompleteHeaderText(const Text& headerLines, const Text& url, const Text& cookies)
{
    Text text = headerLines;
    if (text.empty())
        text = Text("Accept: */*") + kCrLf;
    else {
        text += kCrLf;
        if (text.find(Text("Accept:")) == Text::npos)
            text += Text("Accept: */*") + kCrLf;
    }
    if (text.find(Text("Accept-Language:")) == Text::npos)
        text += Text("Accept-Language: zh-cn") + kCrLf;
    if (text.find(Text("Content-Type:")) == Text::npos)
        text += Text("Content-Type: application/x-www-form-urlencoded") + kCrLf;
    if (!cookies.empty())
        text += Text("Cookie: ") + cookies + kCrLf;
    if (ContainsIgnoringCase(text, Text("Referer: -1")))
        text = ReplaceText(text, Text("Referer: -1"), Text(), 1);
    else if (!ContainsIgnoringCase(text, Text("Referer")))
        text += Text("Referer: ") + url + kCrLf;
    return text;
}

}  // namespace

std::string WinInetRequest(const Text& url, WinInetArgs& args)
{
    const long timeoutMs = args.timeoutSeconds == 0 ? 60000L : static_cast<long>(args.timeoutSeconds) * 1000L;
    args.headerLines = CompleteHeaderText(args.headerLines, url, args.cookies);

    TransportRequest request;
    if (!ContainsIgnoringCase(args.headerLines, Text("User-Agent:")))
        request.headers.push_back(Text("User-Agent: ") + DefaultUserAgent());
    for (const Text& line : HeaderLinesOf(args.headerLines))
        request.headers.push_back(line);
    request.proxy = args.proxy;
    request.connectTimeoutMs = timeoutMs;
    request.idleTimeoutMs = timeoutMs;
    request.onProgress = ProcessEventsAndGoOn;
    const Text method = args.post ? Text("POST") : Text("GET");
    const bool ownCookies = !args.cookies.empty();
    TransportResponse response = FollowRedirects(
        url, method, !args.noRedirect, [&](const Text& hopUrl, const Text& hopMethod, bool sameOrigin) {
            TransportRequest hop = request;
            hop.url = hopUrl;
            hop.method = hopMethod;
            if (hopMethod == Text("POST"))
                hop.body = args.postBytes;
            if (!sameOrigin)
                DropOriginSecrets(hop);
            LimitReferer(hop, sameOrigin);
            if (!ownCookies)
                if (const Text stored = StoredCookiesFor(hopUrl); !stored.empty())
                    hop.headers.push_back(Text("Cookie: ") + stored);
            TransportResponse answer = PerformTransport(hop);
            if (answer.error == TransportError::None)
                CollectSetCookies(answer.rawHeaders, hopUrl);
            return answer;
        });
    if (response.error != TransportError::None)
        return std::string();
    args.rawHeaders = ReplaceText(response.rawHeaders, Text("Set-Cookie"), Text("Set-Cookie"), 0, false);
    Text cookies = SetCookieValues(args.rawHeaders);
    if (cookies.size() >= 2)
        cookies = cookies.substr(0, cookies.size() - 2);
    args.cookiesOut = ownCookies ? MergeCookies(args.cookies, cookies) : cookies;
    return std::move(response.body);
}
