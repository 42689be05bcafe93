#pragma once
// Multi-line texts kept in one settings value: each CR LF is stored as "|nr|". So that a text
// that itself holds "|nr|", or the "|*|" that joins the list merger's groups, comes back as it
// was saved, a "|" followed by "*", "n" or "~" is stored as "|~" first. Stored values of older
// versions read the same, unless they hold "|~".

#include "core/text/Text.h"

Text EncodeStoredLines(const Text& text);
Text DecodeStoredLines(const Text& stored);
