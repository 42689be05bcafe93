#pragma once
// A reusable HTTP request in the manner of a script host's request object: open a method and a
// URL, set headers, time-outs, a proxy and credentials, send, then read the status, the headers
// and the body. Sending blocks the caller's thread while processing window events. Redirects are
// followed unless switched off, to another scheme, host or port without the server's credentials
// and the Authorization and Cookie headers; certificates are always verified.

#include "core/text/Text.h"

#include <string>
#include <vector>

class HttpRequestObject {
public:
    // Starts a new request. What the previous one set for itself is forgotten: its headers, its
    // credentials (given again for each request, so none reaches a server they were not given
    // for) and its redirect switch (back to following). The time-outs and the proxy stay.
    void Open(const Text& method, const Text& url);
    // Adds a header line; an empty value sends the header with nothing after its colon.
    void SetRequestHeader(const Text& name, const Text& value);
    // Milliseconds; the larger of resolve and connect bounds connecting.
    void SetTimeouts(int resolveMs, int connectMs, int sendMs, int receiveMs);
    // Setting 2 uses the named proxy (host:port), any other setting connects directly.
    void SetProxy(int setting, const Text& server);
    // Flags 0: the server's Basic credentials; 1: the proxy's. They last until the next Open.
    void SetCredentials(const Text& user, const Text& password, int flags);
    // Lasts until the next Open.
    void SetEnableRedirects(bool enable) { followRedirects_ = enable; }
    // Sends the request with `body` (none when empty) and waits for the response.
    void Send(const std::string& body = std::string());

    long Status() const { return status_; }
    Text StatusText() const;
    const std::string& ResponseBody() const { return body_; }
    // The body decoded: UTF-8 when the headers announce it, else detected.
    Text ResponseText() const;
    // The value of the first response header of that name (any letter case); "" when none.
    Text GetResponseHeader(const Text& name) const;
    // The response's header lines without the status line, each ending in CR LF.
    Text GetAllResponseHeaders() const;

private:
    Text method_ = Text("GET");
    Text url_;
    std::vector<Text> headers_;
    long connectTimeoutMs_ = 60000;
    long idleTimeoutMs_ = 30000;
    Text proxy_;
    Text serverUser_, serverPassword_, proxyUser_, proxyPassword_;
    bool followRedirects_ = true;
    long status_ = 0;
    Text rawHeaders_;
    std::string body_;
};
