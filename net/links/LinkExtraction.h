#pragma once
// One run of the download-address extractor: every source line (a local page file or a web
// address) is read, the rule's expression runs over its text, and each new address is handed to
// the window. Runs on the UI thread, processing window events after each match and each source,
// so that a click on the stop button is seen.

#include "core/text/Text.h"

#include <functional>
#include <unordered_set>

class HttpClient;

// The part of a source's text that is searched.
inline constexpr std::size_t kLinkSourceLimit = 512000;

// The options the window shows; read anew for every match.
struct LinkMatchOptions {
    bool useSubmatch = false;
    Text submatchIndex;  // as typed; a number from 0 to 255, anything else counts as 0
};

struct LinkExtractionRequest {
    Text sources;  // lines separated by CR LF
    Text pattern;
    bool ignoreCase = false;
    bool firstOnly = false;
    std::function<LinkMatchOptions()> options;
    std::function<void(const Text& line)> addResult;  // a new address, CR LF included
    std::function<bool()> running;                    // false ends the run at its next check
};

// Whether a trimmed source line names a local file: an absolute path ("/", "~/").
bool IsLocalLinkSource(const Text& line);

// The text of one source, its first kLinkSourceLimit bytes and the rest of the character the last
// of them falls in: a local file decoded by its byte-order mark, a web page as the client decodes
// it (once). A source that cannot be read gives "".
Text ReadLinkSource(const Text& line, HttpClient& client);

// The addresses found so far; an address counts as present when an earlier one is the same whole
// line, letters compared without regard to case.
class LinkCollector {
public:
    bool Add(const Text& line);

private:
    std::unordered_set<Text> seen_;
};

// Runs the extraction; the status texts of each step go to the status bar.
void RunLinkExtraction(const LinkExtractionRequest& request);
