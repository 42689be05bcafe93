#pragma once
// Splitting a text at a separator, and the stored boolean text.

#include "core/text/Text.h"

#include <vector>

// The pieces of `text` between occurrences of `separator` (found only at character boundaries).
// Empty pieces between two separators are kept, a separator at the end adds no empty last piece,
// an empty text gives no piece and an empty separator gives the whole text.
std::vector<Text> SplitText(const Text& text, const Text& separator);

// SplitText with "," for an empty separator, then empty texts appended until the list holds
// `minimumCount` items (a longer list stays as it is).
void SplitToPaddedArray(std::vector<Text>& out, const Text& text, const Text& separator = Text(","),
                        int minimumCount = 0);

// True exactly when the text is "真", the stored form of true.
bool IsTrueText(const Text& text);
