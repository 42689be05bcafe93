#pragma once
// Following redirects above the transport, so that every hop's response is seen (its cookies
// filed) and the next request is built for its own address.

#include "core/text/Text.h"
#include "net/http/HttpTransport.h"

#include <functional>

// Performs one exchange to `url` with `method`. `sameOrigin` is whether this hop and every one
// before it stayed on the first URL's scheme, host and port: only then may the request carry what
// it was given for that origin (see DropOriginSecrets). Once a redirect left the origin it stays
// false, also when a later one leads back, as browsers do: the other host chose that address.
using HttpHop = std::function<TransportResponse(const Text& url, const Text& method, bool sameOrigin)>;

// Runs `hop` for `url`, and with `follow` for each Location of a 301, 302, 303, 307 or 308, at
// most 20 times. As browsers do, a 303 (and a 301 or 302 after a POST) goes on with a GET, whose
// request then carries no body. A secure request is never sent on to plain http; that, and too
// many hops, give a response with error Redirect and nothing else. A hop that fails ends it.
TransportResponse FollowRedirects(const Text& url, const Text& method, bool follow, const HttpHop& hop);

// FollowRedirects for `request`: each hop is the request sent to the hop's URL with the hop's
// method, without the body once the method changed, without the origin's secrets once it left
// the first origin, and with the Referer that hop may carry (LimitReferer).
TransportResponse PerformFollowingRedirects(const TransportRequest& request, bool follow);

// Whether both absolute URLs have the same scheme, host and port, a port left out counting as the
// scheme's own. A URL that cannot be split has no origin and matches nothing.
bool SameOrigin(const Text& a, const Text& b);

// Takes from the request what belongs to the origin it was first sent to: its Authorization and
// Cookie header lines (any letter case) and the server's credentials. A redirect to another
// origin goes on without them, as curl and browsers do; the proxy's credentials stay, as the
// proxy does. Cookies the jar holds for the new address are the caller's to add afterwards.
void DropOriginSecrets(TransportRequest& request);

// Whether the URL begins with "https://" in any letter case.
bool IsHttpsUrl(const Text& url);
