#pragma once
// The program's cookie store for HTTP requests: cookies that a response sets are filed under the
// host of the request and go with later requests to that same host only (not to other hosts, not
// to sub-domains). It lives in memory for the session; nothing is written to disk.

#include "core/text/Text.h"

// For every "Set-Cookie: " line of the raw response headers (any letter case): its name, "=",
// value and ";", joined without separators ("a=1;b=2;"), a line without ";" giving just ";".
// Each cookie is also filed under `host` (replacing one of the same name).
Text CollectSetCookies(const Text& rawHeaders, const Text& host);

// The value of the Cookie header for a request to `host` ("a=1; b=2"), empty when none is filed.
Text StoredCookiesFor(const Text& host);

// Forgets every filed cookie.
void ClearStoredCookies();
