#include "net/links/LinkExtraction.h"

#include "core/files/FolderNaming.h"
#include "core/files/TypedPathBytes.h"
#include "core/regex/ScriptRegex.h"
#include "core/services/Messages.h"
#include "core/services/Threads.h"
#include "core/text/CharCount.h"
#include "core/text/EncodedTextReaders.h"
#include "core/text/TextSplit.h"
#include "net/http/HttpClient.h"
#include "net/http/UrlParts.h"
#include "platform/FsPath.h"

#include <charconv>
#include <cstdlib>

namespace {

int SubmatchNumber(const Text& typed)
{
    const Text trimmed = TrimSpaces(typed);
    int number = 0;
    const auto [end, error] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), number);
    if (error != std::errc() || end != trimmed.data() + trimmed.size() || number < 0 || number > 255)
        return 0;
    return number;
}

Text HomeExpanded(const Text& path)
{
    if (!path.startsWith(Text("~/")))
        return path;
    // As a home named in GBK shows: TypedPathBytes finds its bytes again.
    const std::string home = HomeFsPath();
    return home.empty() ? path : FsPathTextInFolders(home) + path.substr(1);
}

}  // namespace

bool IsLocalLinkSource(const Text& line)
{
    return line.startsWith(Text("/")) || line.startsWith(Text("~/"));
}

Text ReadLinkSource(const Text& line, HttpClient& client)
{
    if (IsLocalLinkSource(line)) {
        BomReadOptions options;
        options.maxBytes = static_cast<int64_t>(kLinkSourceLimit);
        // A file named in GBK is typed as the list shows it.
        const Text path = HomeExpanded(line);
        return ReadFileTextByBom(path, TypedPathBytes(path), options);
    }
    Text url = line;
    Text text = client.Request(url);
    ShowStatus("正在判断编码.."_t + line);
    return TextLeftBytes(text, static_cast<int64_t>(kLinkSourceLimit));
}

bool LinkCollector::Add(const Text& line)
{
    return seen_.insert(AsciiLower(line)).second;
}

void RunLinkExtraction(const LinkExtractionRequest& request)
{
    ScriptRegex regex;
    regex.Create(request.pattern, {.ignoreCase = request.ignoreCase, .global = !request.firstOnly});
    HttpClient client;
    LinkCollector collected;
    ProcessPendingEvents();
    for (const Text& rawLine : SplitText(request.sources, Text("\r\n"))) {
        const Text line = TrimSpaces(rawLine);
        if (line.empty())
            continue;
        ShowStatus("正在读入.."_t + line);
        const Text text = ReadLinkSource(line, client);
        ShowStatus("正在提取.."_t + line);
        const int count = regex.Execute(text);
        for (int i = 1; i <= count; ++i) {
            const LinkMatchOptions options = request.options();
            const Text item =
                (options.useSubmatch ? regex.SubMatchText(i, SubmatchNumber(options.submatchIndex))
                                     : regex.MatchText(i)) +
                Text("\r\n");
            if (collected.Add(item))
                request.addResult(item);
            if (!request.running())
                break;
            ProcessPendingEvents();
        }
        if (!request.running())
            break;
        ProcessPendingEvents();
    }
}
