#pragma once
// PlaceholderDefinition: one root or derived placeholder as a list of texts.
//
// Item 0 is the name that stands between the delimiters in a template; items 1..N are the
// parameters p1..pN of its root in catalogue order; further items are kept as they are. For
// the numbering root, item 16 (p16) is the running counter. Numbers are decimal text and
// booleans "真"/"假"; nothing is validated when a definition is stored.

#include "core/text/Text.h"

#include <cstdint>
#include <vector>

using PlaceholderDefinition = std::vector<Text>;

// Item k (0 = the name, k = parameter pk); the empty text when the definition is shorter.
const Text& DefinitionItem(const PlaceholderDefinition& definition, size_t k);

// Parameter pk read as a number: the leading integer part of the text (leading blanks and a
// sign allowed, "3.7" reads 3); 0 for an empty or non-numeric text. Values beyond the 64-bit
// range saturate instead of overflowing.
int64_t ParameterNumber(const PlaceholderDefinition& definition, size_t k);

// Parameter pk read as a boolean: true only for "真".
bool ParameterIsTrue(const PlaceholderDefinition& definition, size_t k);

// The leading integer of a text, as ParameterNumber reads it.
int64_t LeadingInteger(const Text& text);
