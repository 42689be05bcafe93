#pragma once
// Texts of the client's request engines: header names, header values, the cookies a response
// sets and the merge of request and response cookies. Texts are GBK (GB18030).

#include "core/text/Text.h"

// The end of a header line.
inline const Text kCrLf("\r\n");

// The header text split at CR LF, lines without ":" dropped; in each name the first letter and
// every letter after a "-" upper-cased, the rest left alone; joined by CR LF, none after the last.
Text NormaliseHeaderNames(const Text& headerText);

// The first line that begins with `name` (exact case): its text after the last "name: " in it;
// "" when no line begins so.
Text HeaderValue(const Text& headerText, const Text& name);

// Whether the raw response headers announce UTF-8: charset=utf-8, charset="utf-8" or
// charset='utf-8', letter case ignored.
bool AnnouncesUtf8(const Text& rawHeaders);

// The cookies of the Set-Cookie lines (name in any letter case) of raw response headers: each
// line's name=value, trimmed, followed by "; ".
Text SetCookieValues(const Text& rawHeaders);

// The response cookies followed by each request cookie whose name the response did not set;
// half- and full-width spaces removed, empty items and items ending in "=deleted" dropped, exact
// duplicates kept once; joined by "; ".
Text MergeCookies(const Text& requestCookies, const Text& responseCookies);
