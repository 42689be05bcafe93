#pragma once
// What every rule of a name column derives from its row first: the flags, the name split at its
// last dot and the name parts the rule hands to the placeholder expansion.

#include "naming/expand/RowPath.h"
#include "naming/rules/NameScope.h"
#include "naming/rules/RenameEngine.h"
#include "naming/rules/RuleItem.h"

struct RuleRow {
    bool isFtp = false;
    bool isFolder = false;
    SplitName split;

    // The parts of the row an expansion would otherwise derive again: isFtp, folder, main name,
    // extension and isFolder.
    KnownNameParts Known(const Text& folder) const;
};

RuleRow PrepareRuleRow(const RuleItem& item);
