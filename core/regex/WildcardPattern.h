#pragma once
// Turning wildcards into regular expressions and escaping texts for use inside one; shared by
// ScriptRegex and EngineRegex.

#include "core/text/Text.h"

// \ ^ $ + . { } [ ] = ( ) - and " are escaped with a backslash, then "*" becomes ".*" and "?"
// becomes ".?" (at most one character). A "|" stays an alternation.
Text WildcardToPattern(const Text& wildcard);

// A backslash before each of \ ^ $ + . { } [ ] = ( ) ? * | and ".
Text EscapeAll(const Text& text);
// The same without |.
Text EscapeNoBar(const Text& text);
// The same without ( ) and |.
Text EscapeNoParens(const Text& text);
