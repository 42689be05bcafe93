#pragma once
// One HTTP GET or POST on a short-lived worker thread. The caller's thread waits for the worker
// without a time limit of its own and processes window events meanwhile, so the window stays
// responsive; the request's own time-out bounds the wait. Every failure (no connection, refused
// certificate, time-out) gives an empty body; nothing is shown or logged.
//
// Certificates are always verified. The request is HTTP/1.1 and carries no header beyond Host,
// User-Agent, the caller's lines and the defaults of CompleteRequestHeaders. Cookies that a
// response sets, a redirecting one included, are filed in the jar (CookieJar.h) and, when the
// caller passes no cookies of its own, go with every later request they apply to, the next hop
// of a redirect included. A gzip body is decompressed (with the size cap of GzipDecompress); a
// body larger than kHttpBodyLimit (HttpTransport.h) ends the request as a failure, and so does a
// gzip body that does not decompress to its end with its checksums right (a connection that
// closed early, with no Content-Length to tell, or damaged bytes).

#include "core/text/Text.h"

#include <string>

// Why HttpFetch gave nothing.
enum class HttpFetchFailure {
    None,
    NoResponse,   // no connection, a refused certificate, a time-out, a cut response
    DamagedBody,  // the body does not decode whole by its Content-Encoding
    OverLimit,    // the body grew past kHttpBodyLimit (net/http/HttpTransport.h) and was dropped
};

// `url`: "http://" is put in front (and written back) unless it begins with http:// or
// https:// in any case; a URL of spaces only returns an empty body at once. `proxy`: host:port
// or empty for a direct connection. `headerLines`: extra request headers, CR LF separated.
// `cookies`: the Cookie header to send instead of the filed ones (to the URL's own scheme, host
// and port only, also along redirects; so are Authorization and Cookie lines among the header
// lines). `timeoutSeconds`: for connecting and for each wait for data; 0 or less means 60.
// `responseHeaders` receives the raw headers of the final response (status line first, CR LF
// separated, however long); `responseCookies` the cookies the responses set, redirects included,
// as "a=1;b=2;". With `noRedirect` a redirect is returned as it came instead of being followed;
// otherwise up to 20 are followed (a 303, and a 301 or 302 after a POST, continue with a GET; an
// https request is never sent on to plain http). `failure` receives why nothing came (None when
// the response came whole; its body may still be empty).
std::string HttpFetch(Text& url, bool post = false, const Text& proxy = Text(),
                      const Text& headerLines = Text(), const std::string& postData = std::string(),
                      const Text& cookies = Text(), int timeoutSeconds = 0, Text* responseHeaders = nullptr,
                      Text* responseCookies = nullptr, bool noRedirect = false,
                      HttpFetchFailure* failure = nullptr);
