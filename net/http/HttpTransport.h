#pragma once
// One HTTP exchange on libcurl: the single transport under every request of the program (the
// fetch worker, the client's request engines and its request object). It sends exactly the
// header lines it is given (curl adds Host, and Content-Length for a body, nothing else), never
// follows a redirect by itself, always verifies certificates and bounds the body it keeps.

#include "core/text/Text.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

// A body larger than this ends the exchange as a failed read: outside input never grows memory
// without bound.
inline constexpr std::size_t kHttpBodyLimit = std::size_t{256} << 20;

// Where an exchange broke off.
enum class TransportError {
    None,
    BadUrl,      // the URL cannot be split or names another scheme
    Send,        // no connection, refused certificate, time-out before a response began
    NoResponse,  // the connection closed without a response
    Read,        // the response broke off (a cut connection, a time-out, a body over the limit)
    Aborted,     // the progress callback asked to stop
    Redirect,    // a redirect that must not be followed (too many, or from https to plain http)
};

struct TransportRequest {
    Text url;                   // absolute http:// or https://
    Text method = Text("GET");  // sent as it stands
    std::vector<Text> headers;  // complete "Name: value" lines
    std::string body;           // sent when not empty
    bool sendBody = false;      // a body (possibly empty) goes with the request
    Text proxy;                 // host:port, "" for a direct connection (the environment is ignored)
    Text proxyUser, proxyPassword;
    Text serverUser, serverPassword;  // Basic authentication when both are given
    long connectTimeoutMs = 60000;    // name look-up and connecting
    long idleTimeoutMs = 60000;       // sending and receiving: no byte for that long ends it
    std::size_t bodyLimit = kHttpBodyLimit;
    // Called on the calling thread while the exchange runs; returning false aborts it.
    std::function<bool()> onProgress;
};

struct TransportResponse {
    TransportError error = TransportError::None;
    long status = 0;         // 0 when no status line arrived
    Text rawHeaders;         // the final response's header block, status line first, CR LF separated
    std::string body;        // what arrived, also after a broken read
    bool overLimit = false;  // the read broke off because the body grew past bodyLimit
    Text redirectUrl;        // the absolute Location of a redirect
};

// Performs the exchange on the calling thread.
TransportResponse PerformTransport(const TransportRequest& request);

// A progress callback for a request on the caller's thread: processes pending window events
// (on the UI thread, throttled) and lets the exchange go on.
bool ProcessEventsAndGoOn();

// The reason phrase and code of the status line of raw headers ("404 Not Found"); "" when there
// is no status line.
Text StatusTextOf(const Text& rawHeaders);
