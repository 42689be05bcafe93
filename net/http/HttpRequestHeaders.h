#pragma once
// The header text of one HTTP request: the caller's lines completed with the default Accept,
// Referer, Accept-Language, form and cookie lines, each only when the caller's text lacks it.

#include "core/text/Text.h"

#include <string>
#include <vector>

// The caller's header lines (CR LF separated, may be empty) completed for a request of `method`
// to `url`. Every test for an existing header ignores case and looks anywhere in the text, so an
// "Accept-Language" line also counts as "Accept". A "Referer: -1" line (written exactly so) is
// removed and asks for no Referer. `cookies`, when not empty, becomes a Cookie line.
Text CompleteRequestHeaders(const Text& headerLines, const Text& url, bool post, std::size_t postDataSize,
                            const Text& cookies);

// The non-empty lines of a header text.
std::vector<Text> HeaderLinesOf(const Text& headerText);

// The agent sent when the caller's lines carry no User-Agent line.
Text DefaultUserAgent();
