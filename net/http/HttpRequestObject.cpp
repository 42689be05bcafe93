#include "net/http/HttpRequestObject.h"

#include "core/text/TextSearch.h"
#include "net/http/HttpClient.h"
#include "net/http/HttpHeaderTexts.h"
#include "net/http/HttpRedirects.h"
#include "net/http/HttpRequestHeaders.h"
#include "net/http/HttpTransport.h"
#include "net/http/UrlParts.h"

#include <algorithm>

void HttpRequestObject::Open(const Text& method, const Text& url)
{
    method_ = method.empty() ? Text("GET") : method;
    url_ = url;
    headers_.clear();
    serverUser_.clear();
    serverPassword_.clear();
    proxyUser_.clear();
    proxyPassword_.clear();
    followRedirects_ = true;
    status_ = 0;
    rawHeaders_.clear();
    body_.clear();
}

void HttpRequestObject::SetRequestHeader(const Text& name, const Text& value)
{
    // "Name;" is how the transport sends a header with an empty value.
    headers_.push_back(value.empty() ? name + Text(";") : name + Text(": ") + value);
}

void HttpRequestObject::SetTimeouts(int resolveMs, int connectMs, int sendMs, int receiveMs)
{
    connectTimeoutMs_ = std::max({1, resolveMs, connectMs});
    idleTimeoutMs_ = std::max({1, sendMs, receiveMs});
}

void HttpRequestObject::SetProxy(int setting, const Text& server)
{
    proxy_ = setting == 2 ? server : Text();
}

void HttpRequestObject::SetCredentials(const Text& user, const Text& password, int flags)
{
    (flags == 1 ? proxyUser_ : serverUser_) = user;
    (flags == 1 ? proxyPassword_ : serverPassword_) = password;
}

void HttpRequestObject::Send(const std::string& body)
{
    TransportRequest request;
    request.headers = headers_;
    request.body = body;
    request.proxy = proxy_;
    request.proxyUser = proxyUser_;
    request.proxyPassword = proxyPassword_;
    request.serverUser = serverUser_;
    request.serverPassword = serverPassword_;
    request.connectTimeoutMs = connectTimeoutMs_;
    request.idleTimeoutMs = idleTimeoutMs_;
    request.onProgress = ProcessEventsAndGoOn;
    request.url = url_;
    request.method = method_;
    TransportResponse response = PerformFollowingRedirects(request, followRedirects_);
    if (response.error != TransportError::None) {
        status_ = 0;
        rawHeaders_.clear();
        body_.clear();
        return;
    }
    status_ = response.status;
    rawHeaders_ = std::move(response.rawHeaders);
    body_ = std::move(response.body);
}

Text HttpRequestObject::StatusText() const
{
    const Text line = StatusTextOf(rawHeaders_);
    const auto space = line.find(' ');
    return space == Text::npos ? Text() : line.substr(space + 1);
}

Text HttpRequestObject::ResponseText() const
{
    return DecodeResponseBody(body_, AnnouncesUtf8(rawHeaders_) ? 2 : 0);
}

Text HttpRequestObject::GetResponseHeader(const Text& name) const
{
    for (const Text& line : HeaderLinesOf(rawHeaders_)) {
        const auto colon = line.find(':');
        if (colon != Text::npos && EqualsIgnoringCase(line.substr(0, colon).view(), name.view()))
            return TrimSpaces(line.substr(colon + 1), " \t");
    }
    return Text();
}

Text HttpRequestObject::GetAllResponseHeaders() const
{
    Text all;
    for (const Text& line : HeaderLinesOf(rawHeaders_))
        if (!line.startsWith(Text("HTTP/")))
            all += line + Text("\r\n");
    return all;
}
