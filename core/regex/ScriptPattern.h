#pragma once
// The pattern syntax of ScriptRegex (the script engines' regular expressions) in PCRE2 terms.
//
// PCRE2 reads these patterns the same way except for three symbols, which are rewritten outside
// character classes: "." matches any character but LF; "^" and "$" match only at the start and
// end of the subject, or with multiline also after and before every CR or LF.

#include <string>
#include <string_view>

std::u16string TranslateScriptPattern(std::u16string_view pattern, bool multiline);
