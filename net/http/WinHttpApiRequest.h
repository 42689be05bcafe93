#pragma once
// The client's request engine that reports each step's failure as a numbered status text
// ("711 发送请求失败!") and otherwise the response's status code and reason phrase. It runs on the
// caller's thread and processes window events while it waits. Certificates are always verified;
// credentials and cookies are never shown or logged, and a redirect to another scheme, host or
// port goes on without the server's credentials, the cookies and the Authorization lines.

#include "core/text/Text.h"

#include <string>

struct WinHttpApiArgs {
    int methodIndex = 0;  // 0 GET, 1 POST, 2 HEAD, 3 PUT, 4 OPTIONS, 5 DELETE, 6 TRACE, 7 CONNECT; else GET
    Text postText;
    std::string postBytes;  // sent instead of the post text when not empty
    Text cookies;           // a Cookie value, or a whole "Cookie: ..." line
    Text headerLines;       // CR LF separated
    bool noRedirect = false;
    Text serverUser, serverPassword;  // Basic authentication when both are given
    Text proxy;                       // host:port; "" connects directly
    Text proxyUser, proxyPassword;
    double timeoutSeconds = 0;  // above 0: that many seconds for every step; else 30
    bool mergeCookies = true;
    bool addDefaultHeaders = true;
    bool normaliseHeaderNames = true;
    // In and out: the cookies the response set are appended ("a=1; b=2"), then merged with
    // `cookies` when asked to.
    Text cookiesOut;
    Text rawHeaders;  // out: the response's headers, status line first
    Text location;    // out: the Location header
    Text status;      // out: "200 OK", or the failure's status text
};

// Performs the request; returns the body read (what arrived before a failed read, else empty on
// failure).
std::string WinHttpApiRequest(const Text& url, WinHttpApiArgs& args);

// The header text the engine sends for the caller's lines (see the steps in the source).
Text WinHttpApiHeaderText(const Text& url, const WinHttpApiArgs& args);
