#pragma once
// Simplified and traditional Chinese script for the name conversions, through OpenCC's character
// tables (naming/data/ScriptTable.inc; docs/naming-sources.md). Both characters of every pair are
// double-byte GBK characters, so a conversion keeps the byte length and leaves ASCII alone.

#include "core/text/Text.h"

Text ToTraditionalScript(const Text& text);
Text ToSimplifiedScript(const Text& text);

// The script choices of the conversion combo boxes: 1 to traditional, 2 to simplified, 3 to
// traditional and then into BIG5 bytes, 4 into BIG5 bytes, 5 from BIG5 bytes and then to
// simplified, 6 from BIG5 bytes; any other number leaves the text as it is.
Text ConvertScriptNumber(const Text& text, int number);
