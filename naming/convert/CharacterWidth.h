#pragma once
// Full-width and half-width forms of characters, as ICU's transliterators Fullwidth-Halfwidth and
// Halfwidth-Fullwidth map them (naming/data/WidthTable.inc; docs/naming-sources.md).

#include "core/text/Text.h"

Text ToHalfWidth(const Text& text);
Text ToFullWidth(const Text& text);
