#pragma once
// The character sets of the 清除 column: character codes, code sets and the 36 presets of the
// panel's check list.
//
// A character's code is the decimal value of its first byte followed directly by that of its
// second byte ("我", bytes 206 and 210, is "206210"); a single-byte character's code is its byte
// ("?" is "63"). A code set is a text of items separated by ","; an item is one code or a range
// "low-high" ("65-90").

#include "naming/rules/NameColumnSettings.h"

#include <vector>

inline constexpr int kClearPresetCount = 36;

// The names of the presets in check-list order, "半角字符" first and "形状符" last.
const std::vector<Text>& ClearPresetNames();

// The code list that ticking preset `item` adds; empty for items 0 (半角字符) and 5 (全角字符),
// which stand for all single-byte and all double-byte characters.
Text ClearPresetCodes(int item);

Text CharacterCodeText(const Text& character);

// Whether a code lies in a set: an item with a non-empty part after "-" is a range whose bounds
// and the code are compared as integers (the leading number of each text, 0 when none); any other
// item must equal the code exactly.
bool CodeSetContains(const Text& code, const Text& codeSet);

// Fills the column's record: the ticked presets (1-4 unless 半角字符, 6-35 unless 全角字符), the
// codes of the typed characters, then the typed codes, the parts joined by ",".
void AssembleClearSettings(const ClearPanelChoice& choice, ClearRenameSettings& settings);
