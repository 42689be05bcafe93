#pragma once
// What one row of a run came to, as the code that worked on it hands it back to the row walk,
// which writes the row's mark and the failure line from it. An execution's row is done (√),
// failed with a reason (× and the reason after the row's path on the failure list), or left
// alone (no mark, no failure line). A preview's row shows a text in 预览.

#include "core/text/Text.h"

#include <optional>
#include <utility>

enum class RowOutcome { Done, Failed, LeftAlone };

struct RowResult {
    RowOutcome outcome = RowOutcome::Done;
    Text reason;                // Failed: why, as the failure list shows it
    std::optional<Text> shown;  // a preview's own text for 预览 (else the walk's default)
    std::optional<Text> mark;   // an execution's own mark instead of the outcome's √ or ×
    bool endsRun = false;       // the run ends after this row (the duplicate prompt's 停止全部)

    static RowResult Failed(Text why) { return {.outcome = RowOutcome::Failed, .reason = std::move(why)}; }
    static RowResult LeftAlone() { return {.outcome = RowOutcome::LeftAlone}; }
    static RowResult Shown(Text text) { return {.shown = std::move(text)}; }
};

// The mark an executed row gets from its result: its own mark, else √, × or nothing.
Text ExecutionMark(const RowResult& result);
