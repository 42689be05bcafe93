#pragma once
// What every rule of a name column derives from its row first: the flags, the name split at its
// last dot and the name parts the rule hands to the placeholder expansion.

#include "naming/expand/RowPath.h"
#include "naming/rules/NameScope.h"
#include "naming/rules/RenameEngine.h"
#include "naming/rules/RuleItem.h"

#include <optional>

struct RuleRow {
    bool isFtp = false;
    bool isFolder = false;
    SplitName split;

    // The parts of the row an expansion would otherwise derive again: isFtp, folder, main name,
    // extension and isFolder.
    KnownNameParts Known(const Text& folder) const;
};

RuleRow PrepareRuleRow(const RuleItem& item);

// Shows a rule's problem on the status line, the same text at most once a second, so a run over
// many rows does not send it for every row, and keeps it for TakeRuleProblem.
void ReportRuleProblem(const Text& message);

// The problem a rule reported on this thread since the last call, and forgets it: the rename
// run asks after each row, so that a row whose rule failed is a failure with its reason.
std::optional<Text> TakeRuleProblem();
