#pragma once
// What a request's Referer may tell the address it goes to, as browsers decide by default: never
// the user name, password or fragment of a URL; to another origin at most the origin of the
// address it names; from https to plain http nothing.

#include "core/text/Text.h"
#include "net/http/HttpTransport.h"

#include <optional>

// The Referer for a hop to `hopUrl`; nothing when the hop is to go without one. `sameOrigin` is
// FollowRedirects' word: this hop and every one before it stayed on the first URL's origin. An
// address ("scheme://...") loses its user name, password and fragment; off that origin only the
// origin of an http or https address remains ("scheme://host:port/"), and nothing from https to
// http. Any other value is the caller's own text: it goes to the first origin as it stands and
// nowhere else.
std::optional<Text> RefererForHop(const Text& referer, const Text& hopUrl, bool sameOrigin);

// RefererForHop for every Referer line of the request (any letter case); a line whose value is
// not to go is removed.
void LimitReferer(TransportRequest& request, bool sameOrigin);
