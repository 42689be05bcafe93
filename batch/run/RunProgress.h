#pragma once
// The row-by-row progress of a run over items, shared by batch runs and undo: the item count,
// the failures, the progress bar and the stop flags. Start and Finish bracket the run; AfterRow
// follows each item.
//
// A progress is the private state of the thread that runs it.

#include "core/text/Text.h"

#include <chrono>

#include <functional>
#include <utility>
#include <vector>

class BatchUi;
class RunState;

class RunProgress {
public:
    explicit RunProgress(RunState& run) : runState(run) {}
    virtual ~RunProgress() = default;
    RunProgress(const RunProgress&) = delete;
    RunProgress& operator=(const RunProgress&) = delete;

    RunState& runState;  // the program's run state: the claim, the stop request, the flags
    int itemCount = 0;
    Text failureList;  // failed paths, each followed by CR LF
    int failureCount = 0;
    Text firstFailureReason;  // the reason of the first failure that gave one
    // Each reason the failures gave (an empty one for a failure without), once, in the order they
    // first came, with how many failures gave it.
    std::vector<std::pair<Text, int>> failureReasons;
    // The rows done: the furthest position AfterRow was given, and each row a worker finished after
    // the run was told to end (CountRowDoneAfterEnd).
    int rowsDone = 0;
    // Item 1 was the list's parent entry "..", passed over: counted in itemCount and rowsDone,
    // but no item the user is told about.
    bool skippedParentEntry = false;
    bool shown = false;     // a manual run: progress, status and flags are shown
    BatchUi* ui = nullptr;  // where a shown run's progress goes (none in tests without a window)
    std::chrono::steady_clock::time_point startTime = std::chrono::steady_clock::now();
    // The automatic preview's test for a newer request; the run then ends after its row.
    std::function<bool()> superseded;

    // Empties the failures and the parent entry's mark; when `show`, shows the progress bar over itemCount,
    // notes the start time and raises the flags batchRunning and PanelLoading.
    void Start(bool show);
    // For a shown run: the status text `message` and, set apart from it, the duration, the progress bar and
    // stop button hidden and the flags cleared. Then gives the run back; false when another task had taken it
    // over.
    bool Finish(const Text& message);

    // Appends the path (and the reason, when given) to the failure list.
    void RecordFailure(const Text& path, const Text& reason = Text());
    // After each row: false when the run must end (stop button, another task, a newer automatic
    // request); otherwise moves the progress bar to i and processes window events.
    bool AfterRow(int i);
    bool KeepGoing() const;
    // A row that a worker had begun before the run was told to end, and that was finished after:
    // it was done, so it counts, though AfterRow is no longer called.
    void CountRowDoneAfterEnd() { ++rowsDone; }

protected:
    // Called first by AfterRow: the row's own changes are done, before events run.
    virtual void RowDone() {}
};

// The closing status of a shown run named `what` ("批处理(预览)", "撤销"): "…完毕！"; after the
// stop button "…已手动停止，完成 X / N 项！", the parent entry counted in neither; a preview with rows it
// could not handle keeps the first reason in view instead of a plain "完毕".
Text RunEndMessage(const RunProgress& run, const Text& what, bool preview);
