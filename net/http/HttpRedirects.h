#pragma once
// Following redirects above the transport, so that every hop's response is seen (its cookies
// filed) and the next request is built for its own address.

#include "core/text/Text.h"
#include "net/http/HttpTransport.h"

#include <functional>

// Performs one exchange to `url` with `method`.
using HttpHop = std::function<TransportResponse(const Text& url, const Text& method)>;

// Runs `hop` for `url`, and with `follow` for each Location of a 301, 302, 303, 307 or 308, at
// most 20 times. As browsers do, a 303 (and a 301 or 302 after a POST) goes on with a GET, whose
// request then carries no body. A secure request is never sent on to plain http; that, and too
// many hops, give a response with error Redirect and nothing else. A hop that fails ends it.
TransportResponse FollowRedirects(const Text& url, const Text& method, bool follow, const HttpHop& hop);

// FollowRedirects for `request`: each hop is the request sent to the hop's URL with the hop's
// method, without the body once the method changed.
TransportResponse PerformFollowingRedirects(const TransportRequest& request, bool follow);

// Whether the URL begins with "https://" in any letter case.
bool IsHttpsUrl(const Text& url);
