// HTTP responses as the client takes them apart: the header block (status line, header values,
// cookies, the charset, redirects) and the body (gzip, the charset conversions).
//
// Input: the header block, CR LF CR LF, the body. The transport (libcurl) has already removed the
// chunked transfer coding when the body reaches these readers.
#include "FuzzKit.h"
#include "core/text/Gzip.h"
#include "net/http/CookieJar.h"
#include "net/http/HttpClient.h"
#include "net/http/HttpHeaderTexts.h"
#include "net/http/HttpRedirects.h"
#include "net/http/HttpTransport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Prepare();
    const auto [headBytes, body] = fuzz::SplitAt(fuzz::Bytes(data, size), "\r\n\r\n");
    const Text head = Text::FromBytes(std::string(headBytes));
    const Text url("https://www.example.com/a/b/page.html?q=1");

    (void)StatusTextOf(head);
    (void)NormaliseHeaderNames(head);
    const Text location = HeaderValue(head, Text("Location"));
    (void)AnnouncesUtf8(head);
    (void)MergeCookies(Text("a=1; b=2; c=deleted"), SetCookieValues(head));
    (void)CollectSetCookies(head, url);
    (void)StoredCookiesFor(url);
    (void)StoredCookiesFor(Text("http://sub.www.example.com/a/"));
    ClearStoredCookies();

    // The redirects the head asks for, each hop answering with the same head.
    int hops = 0;
    (void)FollowRedirects(url, Text("POST"), true, [&](const Text& hopUrl, const Text&, bool) {
        TransportResponse response;
        response.rawHeaders = head;
        response.status = 300 + (++hops % 10);
        response.redirectUrl = location.empty() ? hopUrl : location;
        return response;
    });

    if (IsGzipData(body))
        (void)GzipDecompress(body, std::size_t{4} << 20);
    const std::string bodyCopy(body);
    for (int encoding = 0; encoding <= 6; ++encoding)
        (void)DecodeResponseBody(bodyCopy, encoding);
    return 0;
}
