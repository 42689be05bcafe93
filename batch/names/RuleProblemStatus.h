#pragma once
// The status line's report of a rule's problem during a name column's run.

#include "core/text/Text.h"

// Shows the problem, the same text at most once a second, so that a run over many rows (or
// automatic previews in quick succession) does not send it for every row.
void ShowRuleProblem(const Text& message);
