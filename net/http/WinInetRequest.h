#pragma once
// The client's request engine that runs the request on the caller's thread, processing window
// events while it reads. Every failure gives an empty body. Without cookies of the caller's own,
// the program's cookie jar supplies them; the cookies the response sets are filed in the jar.
// A redirect to another scheme, host or port leaves the caller's cookies and its Authorization and
// Cookie lines behind; the jar's cookies go where its rules send them.

#include "core/text/Text.h"

#include <string>

struct WinInetArgs {
    bool post = false;
    Text proxy;        // host:port; "" connects directly
    Text headerLines;  // in and out: completed with the defaults that were sent
    std::string postBytes;
    Text cookies;            // sent as the Cookie header instead of the jar's when not empty
    int timeoutSeconds = 0;  // 0: 60
    bool noRedirect = false;
    Text rawHeaders;  // out
    Text cookiesOut;  // out: "a=1; b=2", merged with `cookies` when those were given
};

std::string WinInetRequest(const Text& url, WinInetArgs& args);
