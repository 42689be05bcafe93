#pragma once
// The passes of an expansion: one per root, in a fixed order that is part of the behaviour (a
// value inserted by one pass is ordinary text for every later pass).
//
// Each pass names the function that computes the value of one definition of its root. A root
// whose function is not there yet (nullptr) is skipped: its references stay in the text as
// they are. Adding a placeholder kind means writing its function and naming it in PassOrder.cpp.

#include "naming/expand/ExpansionCall.h"

#include <array>
#include <optional>

// The value of the definition `call.items` (stored as `stored`) for the row. Nothing means: leave
// this reference in the text and end the pass for this expansion.
using PlaceholderEvaluator = std::optional<Text> (*)(ExpansionCall& call, const StoredDefinition& stored);

struct ExpansionPass {
    int slot;
    int kind;
    int subKind;
    PlaceholderEvaluator evaluate;
};

const std::array<ExpansionPass, 44>& ExpansionPasses();

// The kinds of the name parts, digests and numbering.
std::optional<Text> EvaluateNamePart(ExpansionCall& call, const StoredDefinition& stored);
std::optional<Text> EvaluateNameDigest(ExpansionCall& call, const StoredDefinition& stored);
std::optional<Text> EvaluateContentDigest(ExpansionCall& call, const StoredDefinition& stored);
std::optional<Text> EvaluateNumbering(ExpansionCall& call, const StoredDefinition& stored);
