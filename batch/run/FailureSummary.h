#pragma once
// The summary of a run's failures, shown once at the end of an executed run or an undo.

#include "batch/run/BatchUi.h"
#include "core/text/Text.h"

#include <utility>
#include <vector>

// The failures' reasons, each with how many failures gave it (an empty reason: none was given).
using FailureReasons = std::vector<std::pair<Text, int>>;

// A rename's summary: "总共 " total " 个文件，失败 " failures " 个" followed by the three numbered
// hints of what makes a rename fail.
Text FailureSummaryHeading(long long total, long long failures);

// Any other run's or an undo's summary: the same first line, then the reasons that occurred,
// numbered, each with its count (at most a few; the rest are counted together).
Text FailureSummaryHeading(long long total, long long failures, const FailureReasons& reasons);

// Shows the summary through `ui` (nothing without one); the body is the failed paths, one a line.
// With `reasons` the heading names them, else it gives a rename's hints.
void ShowFailureSummary(BatchUi* ui, long long total, long long failures, const Text& failureList,
                        const Text& caption, SummaryOwner owner, const FailureReasons* reasons = nullptr);
