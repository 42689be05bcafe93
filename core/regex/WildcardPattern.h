#pragma once
// Turning wildcards into regular expressions and escaping texts for use inside one; shared by
// ScriptRegex and EngineRegex.

#include "core/text/Text.h"

#include <string_view>

// A backslash before every byte of `special` that stands as a character of its own, never before
// a byte inside a multi-byte character. Escaping all listed characters in one pass gives the same
// result as escaping them one after the other with the backslash first.
Text EscapeCharacters(const Text& text, std::string_view special);

// \ ^ $ + . { } [ ] = ( ) - and " are escaped with a backslash, then "*" becomes ".*" and "?"
// becomes ".?" (at most one character). A "|" stays an alternation.
Text WildcardToPattern(const Text& wildcard);

// A backslash before each of \ ^ $ + . { } [ ] = ( ) ? * | and ".
Text EscapeAll(const Text& text);
// The same without |.
Text EscapeNoBar(const Text& text);
// The same without ( ) and |.
Text EscapeNoParens(const Text& text);
