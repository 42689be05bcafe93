#pragma once
// The automatic preview: one worker that keeps only the newest request.
//
// Each change on a column panel asks for a preview. The UI thread takes a snapshot of what the
// run needs (the rows it will visit, the panel's values, the function panel's state) and hands it
// to the worker. While a preview runs, a newer request replaces any waiting one and makes the
// running one end after its current row; a run's preview texts are delivered only while it is
// still the newest, and the UI thread drops a delivery whose run id is no longer the newest.

#include "batch/run/BatchRun.h"
#include "batch/run/MemoryFileList.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

// The rows an automatic preview visits, copied from the list on the UI thread.
class ListSnapshot : public MemoryFileList {
public:
    struct Cell {
        int row;  // the row of the real list
        Text text;
    };

    // The selected rows (all rows when none is selected), at most previewLimit + 1 of them (the
    // first may be the ".." entry) unless the limit is 0 or less.
    static std::shared_ptr<ListSnapshot> Take(const FileListAccess& list, int previewLimit);

    void SetCellText(int row, int column, const Text& text) override;
    // The preview texts written so far, by rows of the real list.
    const std::vector<Cell>& PreviewCells() const { return cells_; }

private:
    std::vector<int> originRows_;
    std::vector<Cell> cells_;
};

struct AutoPreviewResult {
    std::uint64_t runId = 0;
    std::vector<ListSnapshot::Cell> cells;
};

class AutoPreviewWorker {
public:
    // Called on the worker thread with a finished run's texts; it must pass them to the UI thread
    // (a queued call), which applies them only while IsNewest(runId).
    using Deliver = std::function<void(AutoPreviewResult)>;

    explicit AutoPreviewWorker(Deliver deliver);
    // Ends the running preview after its row and waits for the worker.
    ~AutoPreviewWorker();
    AutoPreviewWorker(const AutoPreviewWorker&) = delete;
    AutoPreviewWorker& operator=(const AutoPreviewWorker&) = delete;

    // Queues a preview; a waiting request is dropped. Returns the new run id.
    std::uint64_t Request(BatchRequest request, std::shared_ptr<ListSnapshot> rows);
    bool IsNewest(std::uint64_t runId) const { return newest_.load() == runId; }
    // Waits until no preview runs or waits; false when the bound ran out.
    bool WaitUntilIdle(std::chrono::milliseconds bound);

private:
    struct Job {
        std::uint64_t runId;
        BatchRequest request;
        std::shared_ptr<ListSnapshot> rows;
    };
    void Work();

    Deliver deliver_;
    std::atomic<std::uint64_t> newest_{0};
    std::mutex mutex_;
    std::condition_variable idle_;
    std::optional<Job> waiting_;
    bool working_ = false;
};

// The trigger of every panel change: nothing while a panel is being filled or a shown run is in
// progress (PanelLoading), or when the menu item 自动预览 is off; otherwise a request with a
// snapshot of the list. Call on the UI thread. Returns the run id, 0 when nothing was asked.
std::uint64_t TriggerAutoPreview(AutoPreviewWorker& worker, bool autoPreviewOn, const BatchRequest& request,
                                 const FileListAccess& list);
