#include "net/http/HttpTransport.h"

#include "core/services/Threads.h"
#include "core/text/TextSearch.h"
#include "net/CurlGlobal.h"

#include <curl/curl.h>

#include <algorithm>
#include <memory>

namespace {

struct Sink {
    const TransportRequest* request = nullptr;
    TransportResponse* response = nullptr;
    bool overLimit = false;
    bool aborted = false;
};

std::size_t AppendBody(char* data, std::size_t size, std::size_t count, void* user)
{
    auto* sink = static_cast<Sink*>(user);
    const std::size_t bytes = size * count;
    if (sink->response->body.size() + bytes > sink->request->bodyLimit) {
        sink->overLimit = true;
        return 0;  // ends the transfer with a write error
    }
    sink->response->body.append(data, bytes);
    return bytes;
}

// Keeps the header lines of the last response only: a redirect, a proxy's CONNECT answer or
// "100 Continue" starts anew.
std::size_t AppendHeader(char* data, std::size_t size, std::size_t count, void* user)
{
    auto* sink = static_cast<Sink*>(user);
    const std::string_view line(data, size * count);
    if (line.starts_with("HTTP/"))
        sink->response->rawHeaders.clear();
    sink->response->rawHeaders += Text::FromBytes(std::string(line));
    return size * count;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    auto* sink = static_cast<Sink*>(user);
    if (sink->request->onProgress && !sink->request->onProgress()) {
        sink->aborted = true;
        return 1;
    }
    return 0;
}

bool HasHeader(const std::vector<Text>& headers, std::string_view name)
{
    return std::any_of(headers.begin(), headers.end(), [name](const Text& line) {
        return line.size() > name.size() && line.view()[name.size()] == ':' &&
               EqualsIgnoringCase(line.view().substr(0, name.size()), name);
    });
}

TransportError ErrorOf(CURLcode code, const Sink& sink)
{
    if (sink.aborted)
        return TransportError::Aborted;
    if (sink.overLimit)
        return TransportError::Read;
    switch (code) {
        case CURLE_OK:
            return TransportError::None;
        case CURLE_URL_MALFORMAT:
        case CURLE_UNSUPPORTED_PROTOCOL:
            return TransportError::BadUrl;
        case CURLE_GOT_NOTHING:
            return TransportError::NoResponse;
        default:
            // Once a status line arrived, whatever broke broke the reading of the response.
            return sink.response->rawHeaders.startsWith(Text("HTTP/")) ? TransportError::Read
                                                                       : TransportError::Send;
    }
}

using CurlHandle = std::unique_ptr<CURL, decltype(&curl_easy_cleanup)>;
using HeaderList = std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)>;

}  // namespace

TransportResponse PerformTransport(const TransportRequest& request)
{
    TransportResponse response;
    EnsureCurlInitialised();
    CurlHandle handle(curl_easy_init(), curl_easy_cleanup);
    if (!handle) {
        response.error = TransportError::Send;
        return response;
    }
    CURL* h = handle.get();
    HeaderList headers(nullptr, curl_slist_free_all);
    const auto add = [&headers](const char* line) {
        if (curl_slist* longer = curl_slist_append(headers.get(), line)) {
            (void)headers.release();
            headers.reset(longer);
        }
    };
    for (const Text& line : request.headers)
        add(line.bytes().c_str());
    // curl's own additions that the request must not carry; the caller's lines win.
    for (const char* name : {"Accept", "Content-Type"})
        if (!HasHeader(request.headers, name))
            add((std::string(name) + ":").c_str());
    add("Expect:");

    Sink sink{&request, &response};
    curl_easy_setopt(h, CURLOPT_URL, request.url.bytes().c_str());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
    curl_easy_setopt(h, CURLOPT_PROXY, request.proxy.bytes().c_str());  // "" also ignores the environment
    if (!request.proxyUser.empty() && !request.proxyPassword.empty()) {
        curl_easy_setopt(h, CURLOPT_PROXYUSERNAME, request.proxyUser.bytes().c_str());
        curl_easy_setopt(h, CURLOPT_PROXYPASSWORD, request.proxyPassword.bytes().c_str());
    }
    if (!request.serverUser.empty() && !request.serverPassword.empty()) {
        curl_easy_setopt(h, CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_BASIC));
        curl_easy_setopt(h, CURLOPT_USERNAME, request.serverUser.bytes().c_str());
        curl_easy_setopt(h, CURLOPT_PASSWORD, request.serverPassword.bytes().c_str());
    }
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, std::max(1L, request.connectTimeoutMs));
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, std::max(1L, (request.idleTimeoutMs + 999) / 1000));
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.get());

    const std::string method = request.method.bytes();
    if (method == "HEAD") {
        curl_easy_setopt(h, CURLOPT_NOBODY, 1L);
    } else if (request.sendBody || !request.body.empty()) {
        curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        curl_easy_setopt(h, CURLOPT_POSTFIELDS, request.body.data());
        if (method != "POST")
            curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, method.c_str());
    } else if (method != "GET") {
        curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, method.c_str());  // no body, so no length or type
    }
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, AppendBody);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, AppendHeader);
    curl_easy_setopt(h, CURLOPT_HEADERDATA, &sink);
    if (request.onProgress) {
        curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, OnProgress);
        curl_easy_setopt(h, CURLOPT_XFERINFODATA, &sink);
        curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    }

    const CURLcode code = curl_easy_perform(h);
    response.error = ErrorOf(code, sink);
    response.overLimit = sink.overLimit;
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &response.status);
    const char* location = nullptr;
    if (curl_easy_getinfo(h, CURLINFO_REDIRECT_URL, &location) == CURLE_OK && location)
        response.redirectUrl = Text::FromBytes(location);
    return response;
}

Text StatusTextOf(const Text& rawHeaders)
{
    if (!rawHeaders.startsWith(Text("HTTP/")))
        return Text();
    auto end = rawHeaders.find(Text("\r\n"));
    if (end == Text::npos)
        end = rawHeaders.size();
    const auto space = rawHeaders.find(' ');
    if (space == Text::npos || space > end)
        return Text();
    return rawHeaders.substr(space + 1, end - space - 1);
}

bool ProcessEventsAndGoOn()
{
    ProcessPendingEvents();
    return true;
}
