#pragma once
// The automatic preview: one worker thread that keeps only the newest request.
//
// The thread starts with the first request and then sleeps until the next one, so a keystroke
// costs no thread start; it ends with its owner or when the exit routine wakes the workers.
//
// Each change on a column panel asks for a preview. The UI thread takes a snapshot of what the
// run needs (the rows it will visit with their keys, the panel's values, the function panel's
// state) and hands it to the worker. While a preview runs, a newer request replaces any waiting
// one and makes the running one end after its current row; a run's preview texts are delivered
// only while it is still the newest, and the UI thread drops a delivery whose run id is no longer
// the newest. The texts go back to the rows they were computed for, whatever happened to the list
// in between.

#include "batch/run/BatchRun.h"
#include "batch/run/MemoryFileList.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

// The rows an automatic preview visits, copied from the list on the UI thread.
class ListSnapshot : public MemoryFileList {
public:
    struct Cell {
        int row;               // the row of the real list when the snapshot was taken
        std::uint64_t rowKey;  // that row's key then: the text belongs to that item only
        Text text;
    };

    // The selected rows (all rows when none is selected), at most previewLimit + 1 of them (the
    // first may be the ".." entry) unless the limit is 0 or less.
    static std::shared_ptr<ListSnapshot> Take(const FileListAccess& list, int previewLimit);

    void SetCellText(int row, ListColumn column, const Text& text) override;
    // A column that fills the list with what it would make (创建, 下载) empties it first: its rows
    // are no rows of the real list, so their texts are kept for none.
    void ClearRows() override;
    // The preview texts written so far, by rows of the real list.
    const std::vector<Cell>& PreviewCells() const { return cells_; }

private:
    struct Origin {
        int row;
        std::uint64_t key;
    };
    std::vector<Origin> origins_;
    std::vector<Cell> cells_;
};

struct AutoPreviewResult {
    std::uint64_t runId = 0;
    std::vector<ListSnapshot::Cell> cells;
};

// Puts a finished preview into the list: each text on the row it was computed for (found by its
// key; a row that left the list or changed gets nothing), every other 预览 cell emptied, so that
// a cell shows the newest preview or nothing; then the 预览 column is fitted to its texts.
void ApplyAutoPreview(const AutoPreviewResult& result, FileListAccess& list);

// Empties every 预览 cell (another column is shown: its texts would mislead).
void ClearPreviewTexts(FileListAccess& list);

class AutoPreviewWorker {
public:
    // Called on the worker thread with a finished run's texts (possibly none, which empties the
    // column); it must pass them to the UI thread (a queued call), which applies them only while
    // IsNewest(runId).
    using Deliver = std::function<void(AutoPreviewResult)>;

    // Runs with the services' engine and executors; the services outlive the worker's thread.
    AutoPreviewWorker(BatchServices& services, Deliver deliver);
    // Ends the running preview after its row and waits for the worker, at most kStopBound; a
    // worker still busy then ends on its own later and delivers nothing.
    ~AutoPreviewWorker();
    AutoPreviewWorker(const AutoPreviewWorker&) = delete;
    AutoPreviewWorker& operator=(const AutoPreviewWorker&) = delete;

    static constexpr std::chrono::milliseconds kStopBound{1000};

    // Queues a preview; a waiting request is dropped. Returns the new run id.
    std::uint64_t Request(BatchRequest request, std::shared_ptr<ListSnapshot> rows);
    // Outdates every request so far: a waiting one is dropped, a running one ends after its row
    // and nothing already delivered is applied any more.
    void Cancel();
    bool IsNewest(std::uint64_t runId) const;
    // Waits until no preview runs or waits; false when the bound ran out.
    bool WaitUntilIdle(std::chrono::milliseconds bound);
    // The services the previews run with.
    BatchServices& Services() const;

private:
    // Shared with the worker thread, so that a worker outliving this object touches nothing freed.
    struct State;
    static void Work(const std::shared_ptr<State>& state);

    std::shared_ptr<State> state_;
};

// The trigger of every panel change: nothing while a panel is being filled or a shown run is in
// progress (the run state's PanelLoading), or when the menu item 自动预览 is off; otherwise a request with a
// snapshot of the list. Call on the UI thread. Returns the run id, 0 when nothing was asked.
std::uint64_t TriggerAutoPreview(AutoPreviewWorker& worker, bool autoPreviewOn, const BatchRequest& request,
                                 const FileListAccess& list);
