// The download-address extractor over a local page: the page read by its byte-order mark and
// the rule's expression run over it, sub-matches and the address list included.
//
// Input: the first byte picks one of the rules users write, the rest is the page.
#include "FuzzKit.h"
#include "net/links/LinkExtraction.h"

#include <array>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Prepare();
    if (size == 0)
        return 0;
    static const std::array<const char*, 4> patterns{
        R"(href\s*=\s*["']?([^"' >]+))",
        R"((https?|ftp)://[\w.-]+(/[^\s"'<>]*)?)",
        R"(<a\s[^>]*>(.*?)</a>)",
        R"(src=(["'])(.*?)\1)",
    };
    const std::string& page = fuzz::AsScratchFile(fuzz::Bytes(data + 1, size - 1), "html");
    LinkExtractionRequest request;
    request.sources = Text("\r\n") + Text::FromFsName(page) + Text("\r\n \r\n");
    request.pattern = Text::FromBytes(patterns[data[0] % patterns.size()]);
    request.ignoreCase = data[0] & 0x10;
    request.firstOnly = data[0] & 0x20;
    const bool submatch = data[0] & 0x40;
    request.options = [&] { return LinkMatchOptions{submatch, data[0] & 0x80 ? Text("2") : Text("1")}; };
    int results = 0;
    request.addResult = [&](const Text&) { ++results; };
    request.running = [&] { return results < 10000; };
    RunLinkExtraction(request);
    return 0;
}
