#pragma once
// The small URL and text helpers of the HTTP requests. Texts are GBK (GB18030); positions count
// bytes from 1; "ignore case" folds ASCII letters only.

#include "core/text/Text.h"

#include <string_view>

// The host of the URL in lower case, without its ":port" unless `keepPort`. A URL without a
// scheme is read as http.
Text UrlDomain(const Text& url, bool keepPort = false);

// The path and query of the request line: from the first "/" after the host, "/" when none.
Text UrlPath(const Text& url);

// The number after the host's last ":", else 443 for a URL that begins with "https" (any case),
// else 80.
int UrlPort(const Text& url);

// The text between the first `startMarker` at or after `startPos` (0 or 1: the beginning) and
// the next `endMarker` after it; "" when either is missing. "#引号" in a marker stands for a
// double quote.
Text TextBetweenQuoteToken(const Text& text, const Text& startMarker, const Text& endMarker, int startPos = 0,
                           bool ignoreCase = false);

// The text left of the first `marker` at or after `startPos` (0 or less: 1); "" when none.
Text TextBefore(const Text& text, const Text& marker, int startPos = 0, bool ignoreCase = false);

// Whether `text` holds `what`, ASCII letters compared without regard to case.
bool ContainsIgnoringCase(const Text& text, const Text& what);

// The text without the `blanks` at either end.
Text TrimSpaces(const Text& text, std::string_view blanks = " ");

// ASCII letters in lower case.
Text AsciiLower(const Text& text);
