#pragma once
// The column 曲目x over the rows of a run: each local file gets ApplyTagEditToFile, after an
// optional copy into the run's target folder; FTP rows are marked and passed over.

#include "batch/columns/TagEditOperation.h"
#include "batch/run/BatchRun.h"

// The executor: false when the run's record is not the column's.
bool RunTagEditColumn(BatchRun& run);

// One local file of the run: the preview text into run.resultText (after the target path the run
// may have put there), or, in execute mode, the write with its failure, undo entry and lastItemOk.
// Returns the row's mark in execute mode: "√" written, "×" failed, empty when left alone.
Text TagEditRowStep(BatchRun& run, const TagEditSettings& settings, const TagEditFile& file);

// The file of a row: its lower-case extension comes from its name.
TagEditFile TagEditFileOf(const Text& folder, const Text& name, const std::string& fsPath);
