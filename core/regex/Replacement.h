#pragma once
// Replacement templates of the two regex classes, expanded for one match.
//
// Script syntax: $$ a dollar, $& the match, $` the text before it, $' the text after it, $n and
// $nn a group (two digits when that group exists, a group that took no part is empty); any other
// "$" stands for itself.
// Engine syntax: the same, plus $0 for the match and ${n} or ${name} for a group by number or name.

#include "core/regex/Pcre16.h"

#include <string>
#include <string_view>

enum class ReplacementSyntax { Script, Engine };

void AppendReplacement(std::u16string& out, std::u16string_view replacement, std::u16string_view subject,
                       const RegexMatch& match, ReplacementSyntax syntax, const Pcre16Pattern& pattern);
