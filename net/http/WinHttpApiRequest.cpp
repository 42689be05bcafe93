#include "net/http/WinHttpApiRequest.h"

#include "core/services/Threads.h"
#include "core/text/TextSearch.h"
#include "net/http/HttpHeaderTexts.h"
#include "net/http/HttpRedirects.h"
#include "net/http/HttpRequestHeaders.h"
#include "net/http/HttpTransport.h"
#include "net/http/UrlParts.h"

#include <array>

namespace {

Text MethodOf(int index)
{
    static const std::array<const char*, 8> kMethods = {"GET",     "POST",   "HEAD",  "PUT",
                                                        "OPTIONS", "DELETE", "TRACE", "CONNECT"};
    return index >= 0 && index < static_cast<int>(kMethods.size()) ? Text::FromBytes(kMethods[index])
                                                                   : Text("GET");
}

// An absolute http or https URL with a host.
bool IsCrackable(const Text& url)
{
    const Text lower = AsciiLower(url);
    const std::size_t schemeEnd = lower.startsWith(Text("http://"))    ? 7
                                  : lower.startsWith(Text("https://")) ? 8
                                                                       : 0;
    return schemeEnd != 0 && url.size() > schemeEnd && url.view()[schemeEnd] != '/' &&
           url.view()[schemeEnd] != ':';
}

void AppendUnless(Text& text, const char* present, const Text& line)
{
    if (!ContainsIgnoringCase(text, Text::FromBytes(present)))
        text += line + kCrLf;
}

Text FailureText(TransportError error)
{
    switch (error) {
        case TransportError::BadUrl:
            return "701 解析URL地址失败!"_t;
        case TransportError::NoResponse:
        case TransportError::Redirect:
            return "712 服务器未响应!"_t;
        case TransportError::Read:
            return "713 读取数据失败!"_t;
        default:
            return "711 发送请求失败!"_t;
    }
}

}  // namespace

Text WinHttpApiHeaderText(const Text& url, const WinHttpApiArgs& args)
{
    Text text = args.headerLines;
    if (!text.empty())
        text += kCrLf;
    if (ContainsIgnoringCase(text, Text("Referer: -1")))
        text = ReplaceText(text, Text("Referer: -1"), Text(), 1);
    else if (!ContainsIgnoringCase(text, Text("Referer")))
        text += Text("Referer: ") + url + kCrLf;
    if (args.addDefaultHeaders) {
        AppendUnless(
            text, "User-Agent: ",
            Text("User-Agent: Mozilla/5.0 (compatible; MSIE 9.0; Windows NT 6.1; WOW64; Trident/5.0)"));
        AppendUnless(text, "Accept: ", Text("Accept: text/html, application/xhtml+xml, */*"));
        AppendUnless(text, "Accept-Encoding: ", Text("Accept-Encoding: gbk, GB2312"));
        AppendUnless(text, "Accept-Language: ", Text("Accept-Language: zh-cn"));
        if (args.methodIndex == 1)
            AppendUnless(text, "Content-Type:", Text("Content-Type: application/x-www-form-urlencoded"));
        AppendUnless(text, "Cache-Control: ", Text("Cache-Control: no-cache"));
    }
    if (args.normaliseHeaderNames)
        text = NormaliseHeaderNames(text);
    if (text.find(Text("Connection")) != Text::npos &&
        HeaderValue(text, Text("Connection")) == Text("keep-alive"))
        text = ReplaceText(text + kCrLf, Text("Connection: keep-alive\r\n"), Text());
    if (!ContainsIgnoringCase(text, Text("Cookie:")) && !args.cookies.empty()) {
        if (ContainsIgnoringCase(args.cookies, Text("Cookie:")))
            text += kCrLf + args.cookies + kCrLf;
        else
            text += kCrLf + Text("Cookie: ") + args.cookies + kCrLf;
    }
    return text;
}

std::string WinHttpApiRequest(const Text& url, WinHttpApiArgs& args)
{
    if (!IsCrackable(url)) {
        args.status = "701 解析URL地址失败!"_t;
        return std::string();
    }
    const Text method = MethodOf(args.methodIndex);
    const long timeoutMs = args.timeoutSeconds > 0 ? static_cast<long>(args.timeoutSeconds * 1000) : 30000L;
    const Text headerText = WinHttpApiHeaderText(url, args);

    TransportRequest request;
    request.headers = HeaderLinesOf(headerText);
    request.body = args.postBytes.empty() ? args.postText.bytes() : args.postBytes;
    request.proxy = args.proxy;
    request.proxyUser = args.proxyUser;
    request.proxyPassword = args.proxyPassword;
    request.serverUser = args.serverUser;
    request.serverPassword = args.serverPassword;
    request.connectTimeoutMs = timeoutMs;
    request.idleTimeoutMs = timeoutMs;
    request.onProgress = ProcessEventsAndGoOn;
    request.url = url;
    request.method = method;
    TransportResponse response = PerformFollowingRedirects(request, !args.noRedirect);
    if (response.error != TransportError::None) {
        args.status = FailureText(response.error);
        if (response.error != TransportError::Read)
            return std::string();
        // A broken read keeps what arrived and ends before the headers are handed on.
        return std::move(response.body);
    }
    args.rawHeaders = response.rawHeaders;
    args.status = StatusTextOf(response.rawHeaders);
    for (const Text& line : HeaderLinesOf(response.rawHeaders)) {
        if (EqualsIgnoringCase(line.substr(0, 10).view(), "Location: "))
            args.location = line.substr(10);
        ProcessPendingEvents();
    }
    args.cookiesOut += SetCookieValues(response.rawHeaders);
    if (args.cookiesOut.endsWith(Text("; ")))
        args.cookiesOut = args.cookiesOut.substr(0, args.cookiesOut.size() - 2);
    if (args.mergeCookies && !args.cookies.empty())
        args.cookiesOut = MergeCookies(args.cookies, args.cookiesOut);
    return std::move(response.body);
}
