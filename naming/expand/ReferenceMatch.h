#pragma once
// Finding and replacing a placeholder reference in a template. Both match only at character
// boundaries (FindAtBoundary), so a match never starts inside a multi-byte character.

#include "core/text/Text.h"

#include <string_view>

// Whether the reference occurs, with the single-byte letters A-Z compared without regard to
// case. An empty reference never occurs.
bool ContainsReference(std::string_view text, std::string_view reference);

// Every occurrence of the reference, compared exactly, replaced from left to right; scanning
// resumes after each inserted value, which is never rescanned.
Text ReplaceReference(const Text& text, std::string_view reference, const Text& value);
