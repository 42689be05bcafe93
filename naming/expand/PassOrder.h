#pragma once
// The passes of an expansion: one per root, in a fixed order that is part of the behaviour (a
// value inserted by one pass is ordinary text for every later pass).
//
// Each pass names the function that computes the value of one definition of its root. A root
// whose function is not there yet (nullptr) is skipped: its references stay in the text as
// they are. Adding a placeholder kind means writing its function and naming it in PassOrder.cpp.

#include "naming/expand/Digests.h"
#include "naming/expand/ExpansionCall.h"

#include <array>
#include <optional>

// The value of the definition `call.items` (stored as `stored`) for the row. Nothing means: leave
// this reference in the text and end the pass for this expansion.
using PlaceholderEvaluator = std::optional<Text> (*)(ExpansionCall& call, const StoredDefinition& stored);

// What a pass computes; an evaluator that serves several roots tells them apart by it.
namespace pass_kind {
constexpr int kNamePart = 0;
// 1 to 5: a digest pass's kind is its algorithm (digest_kind, Digests.h).
constexpr int kNumbering = 6;
constexpr int kCharacterCount = 7;
constexpr int kLineCount = 8;
constexpr int kSpaceCount = 9;
constexpr int kSymbolCount = 10;
constexpr int kFileSize = 11;
constexpr int kAttributes = 12;
constexpr int kRandomDigits = 13;
constexpr int kRandomLetters = 14;
constexpr int kRandomAlphanumeric = 15;
constexpr int kRandomChineseNumerals = 16;
constexpr int kRandomChinese = 17;
constexpr int kSystemTime = 18;
constexpr int kCreationTime = 19;
constexpr int kModificationTime = 20;
constexpr int kAccessTime = 21;
constexpr int kTypeName = 22;
constexpr int kFontName = 23;
constexpr int kBetweenMarkers = 24;
constexpr int kLineNumber = 25;
constexpr int kRegexMatch = 26;
constexpr int kPosition = 27;
constexpr int kPictureWidth = 28;
constexpr int kPictureHeight = 29;
constexpr int kMediaLength = 30;
constexpr int kCutConvert = 31;
constexpr int kTrackTags = 32;
constexpr int kPhrase = 33;
}  // namespace pass_kind

// Which part of the row's name a name-part pass gives.
namespace name_part {
constexpr int kFullPath = 0;
constexpr int kFolder = 1;
constexpr int kParentName = 2;
constexpr int kFileName = 3;
constexpr int kMainName = 4;
constexpr int kExtension = 5;
}  // namespace name_part

struct ExpansionPass {
    int slot = -1;    // the root's slot (root_slot)
    int kind = -1;    // what the pass computes (pass_kind)
    int subKind = 0;  // the name part of a name-part pass (name_part)
    PlaceholderEvaluator evaluate = nullptr;
};

const std::array<ExpansionPass, 44>& ExpansionPasses();

// The kinds of the name parts, digests and numbering.
std::optional<Text> EvaluateNamePart(ExpansionCall& call, const StoredDefinition& stored);
std::optional<Text> EvaluateNameDigest(ExpansionCall& call, const StoredDefinition& stored);
std::optional<Text> EvaluateContentDigest(ExpansionCall& call, const StoredDefinition& stored);
std::optional<Text> EvaluateNumbering(ExpansionCall& call, const StoredDefinition& stored);
