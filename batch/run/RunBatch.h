#pragma once
// The batch run driver: every column is previewed and executed through RunBatch. It claims the
// run, reads the options, prepares progress and numbering, hands the run to the executor of the
// shown column and closes the run: status text with the elapsed time, release of the run, and
// for an execution the push of its undo record onto the history and the failure summary.

#include "batch/run/BatchRun.h"

#include <functional>

// One run. An automatic preview shows nothing (no status, no progress).
// `superseded` (automatic runs) ends the run after its current row once a newer request exists.
// False when the run was refused or another task took it over. The executor of the request's
// column comes from the services' table; an executed run's undo record goes onto their history.
bool RunBatch(BatchServices& services, const BatchRequest& request, FileListAccess& list, BatchMode mode,
              std::function<bool()> superseded = {});

// Prepares the run-wide state: the progress started (RunProgress::Start); the rename engine's
// run options, and its numbering counters when placeholders are on.
void ResetBatchRun(BatchRun& run, bool showProgress);

// Ends a run: the progress finished (RunProgress::Finish), the list columns fitted. False when
// another task had taken the run over.
bool FinishBatchRun(BatchRun& run, const Text& message, bool preview);
