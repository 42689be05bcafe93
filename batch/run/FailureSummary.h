#pragma once
// The summary of a run's failures, shown once at the end of an executed run or an undo.

#include "batch/run/BatchUi.h"
#include "core/text/Text.h"

// "总共 " total " 个文件，失败 " failures " 个" followed by the three numbered hints.
Text FailureSummaryHeading(long long total, long long failures);

// Shows the summary through `ui` (nothing without one); the body is the failed paths, one a line.
void ShowFailureSummary(BatchUi* ui, long long total, long long failures, const Text& failureList,
                        const Text& caption, SummaryOwner owner);
