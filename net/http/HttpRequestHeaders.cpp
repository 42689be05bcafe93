#include "net/http/HttpRequestHeaders.h"

#include "core/text/TextSearch.h"
#include "net/http/HttpHeaderTexts.h"
#include "net/http/UrlParts.h"

Text DefaultUserAgent()
{
    return Text(
        "Mozilla/5.0 (Windows NT 6.1) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/30.0.1599.101 "
        "Safari/537.36");
}

Text CompleteRequestHeaders(const Text& headerLines, const Text& url, bool post, std::size_t postDataSize,
                            const Text& cookies)
{
    Text text = headerLines;
    if (!text.empty())
        text += kCrLf;
    if (!ContainsIgnoringCase(text, Text("Accept")))
        text += Text(
                    "Accept: image/gif, image/bmp, image/x-xbitmap, image/jpeg, image/pjpeg, "
                    "application/x-shockwave-flash, application/vnd.ms-excel, "
                    "application/vnd.ms-powerpoint, application/msword, */*") +
                kCrLf;
    if (ContainsIgnoringCase(text, Text("Referer: -1")))
        text = ReplaceText(text, Text("Referer: -1"), Text(), 1);
    else if (!ContainsIgnoringCase(text, Text("Referer")))
        text += Text("Referer: ") + url + kCrLf;
    if (!ContainsIgnoringCase(text, Text("Accept-Language")))
        text += Text("Accept-Language: zh-cn") + kCrLf;
    if (post && postDataSize > 0) {
        if (!ContainsIgnoringCase(text, Text("Content-Type")))
            text += Text("Content-Type: application/x-www-form-urlencoded") + kCrLf;
        if (!ContainsIgnoringCase(text, Text("Content-Length")))
            text += Text("Content-Length: ") + Text::FromBytes(std::to_string(postDataSize)) + kCrLf;
    }
    if (!cookies.empty())
        text += Text("Cookie: ") + cookies + kCrLf + kCrLf;
    return text;
}

std::vector<Text> HeaderLinesOf(const Text& headerText)
{
    std::vector<Text> lines;
    std::size_t pos = 0;
    while (pos < headerText.size()) {
        auto end = headerText.find(kCrLf, pos);
        if (end == Text::npos)
            end = headerText.size();
        Text line = headerText.substr(pos, end - pos);
        // A lone LF would end the header early on the wire; it never belongs inside a line.
        if (!line.empty() && line.find('\n') == Text::npos && line.find('\r') == Text::npos)
            lines.push_back(std::move(line));
        pos = end + 2;
    }
    return lines;
}
