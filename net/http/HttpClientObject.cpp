// The request object of the client, the cookies of its current response and those it keeps.

#include "core/text/TextSearch.h"
#include "core/text/TextSplit.h"
#include "net/http/HttpClient.h"
#include "net/http/HttpHeaderTexts.h"
#include "net/http/HttpRequestHeaders.h"
#include "net/http/UrlParts.h"

#include <cstdlib>

HttpClient::HttpClient() : request_(std::make_shared<HttpRequestObject>()) {}

void HttpClient::Reset()
{
    request_ = std::make_shared<HttpRequestObject>();
}

void HttpClient::ResetAll()
{
    Reset();
    ClearStoredCookies();
}

Text HttpClient::ClearStoredCookies()
{
    storedCookies_.clear();
    return Text();
}

void HttpClient::Open(const Text& method, Text& url)
{
    if (!url.empty()) {
        const Text lower = AsciiLower(url);
        if (!lower.startsWith(Text("http://")) && !lower.startsWith(Text("https://")))
            url = Text("http://") + url;
        if (const auto hash = url.find('#'); hash != Text::npos)
            url = url.substr(0, hash);
    }
    request_->Open(method, url);
}

void HttpClient::SetRequestHeader(const Text& name, Text& value)
{
    const Text lower = AsciiLower(value);
    if (EqualsIgnoringCase(name.view(), "referer") && !lower.startsWith(Text("http://")) &&
        !lower.startsWith(Text("https://")))
        value = Text("http://") + value;
    request_->SetRequestHeader(name, value);
}

void HttpClient::SetProxy(int setting, const Text& serverText)
{
    std::vector<Text> parts;
    SplitToPaddedArray(parts, serverText, Text(","), 3);
    request_->SetProxy(setting, parts[0]);
    if (!parts[1].empty() && !parts[2].empty())
        request_->SetCredentials(parts[1], parts[2], 1);
}

void HttpClient::SetTimeouts(int resolveMs, int connectMs, int sendMs, int receiveMs)
{
    const auto orResolve = [resolveMs](int value) { return value < 1 ? resolveMs : value; };
    request_->SetTimeouts(resolveMs, orResolve(connectMs), orResolve(sendMs), orResolve(receiveMs));
}

void HttpClient::Send(const Text& bodyText, const std::string& bodyBytes)
{
    request_->Send(!bodyBytes.empty() ? bodyBytes : bodyText.bytes());
}

void HttpClient::ApplyProxy(const std::optional<Text>& proxy)
{
    if (!proxy || *proxy == Text("-1"))
        return;
    Text server = *proxy;
    if (server == Text("IE")) {
        // The system's configured proxy is the environment's on this platform.
        const char* configured = std::getenv("http_proxy");
        server = configured ? Text::FromBytes(configured) : Text();
    }
    SetProxy(server.empty() ? 0 : 2, server);
}

Text HttpClient::CookieFromHeaders(const Text& name) const
{
    const Text headers = request_->GetAllResponseHeaders();
    for (const Text& head : {Text("Set-Cookie: "), Text("Set-Cookie:")}) {
        const Text marker = head + name + Text("=");
        const auto at = headers.find(marker);
        if (at == Text::npos)
            continue;
        const auto start = at + marker.size();
        const auto end = headers.find(';', start);
        if (end != Text::npos && end > start)
            return headers.substr(start, end - start);
    }
    return Text();
}

Text HttpClient::ResponseSetCookies() const
{
    Text lines;
    for (const Text& line : HeaderLinesOf(request_->GetAllResponseHeaders()))
        if (line.startsWith(Text("Set-Cookie:")))
            lines += line + kCrLf;
    return lines;
}

Text HttpClient::ResponseCookies() const
{
    return ReplaceText(ReplaceText(ResponseSetCookies(), Text("Set-Cookie: "), Text()), kCrLf, Text("; "));
}
