#include "batch/run/AutoPreview.h"

#include "batch/run/RunBatch.h"
#include "core/services/Threads.h"

#include <algorithm>

std::shared_ptr<ListSnapshot> ListSnapshot::Take(const FileListAccess& list, int previewLimit)
{
    auto snapshot = std::make_shared<ListSnapshot>();
    std::vector<int> rows = list.SelectedRows();
    const bool selection = !rows.empty();
    if (!selection) {
        rows.resize(static_cast<size_t>(list.RowCount()));
        for (size_t i = 0; i < rows.size(); ++i)
            rows[i] = static_cast<int>(i);
    }
    if (previewLimit > 0 && rows.size() > static_cast<size_t>(previewLimit) + 1)
        rows.resize(static_cast<size_t>(previewLimit) + 1);
    for (int row : rows) {
        snapshot->AddRow(list.CellText(row, kColumnFolder), list.CellText(row, kColumnName),
                         list.RowIsFolder(row));
        snapshot->originRows_.push_back(row);
    }
    if (selection) {
        std::vector<int> all(rows.size());
        for (size_t i = 0; i < all.size(); ++i)
            all[i] = static_cast<int>(i);
        snapshot->SetSelectedRows(std::move(all));
    }
    return snapshot;
}

void ListSnapshot::SetCellText(int row, int column, const Text& text)
{
    MemoryFileList::SetCellText(row, column, text);
    if (column == kColumnPreview && row >= 0 && static_cast<size_t>(row) < originRows_.size())
        cells_.push_back({originRows_[static_cast<size_t>(row)], text});
}

AutoPreviewWorker::AutoPreviewWorker(Deliver deliver) : deliver_(std::move(deliver)) {}

AutoPreviewWorker::~AutoPreviewWorker()
{
    {
        std::lock_guard lock(mutex_);
        waiting_.reset();
        ++newest_;  // the running preview is outdated now
    }
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return !working_; });
}

std::uint64_t AutoPreviewWorker::Request(BatchRequest request, std::shared_ptr<ListSnapshot> rows)
{
    std::lock_guard lock(mutex_);
    const std::uint64_t runId = ++newest_;
    waiting_ = Job{runId, std::move(request), std::move(rows)};
    if (!working_) {
        working_ = true;
        if (StartThread([this](std::intptr_t) { Work(); }) == 0) {
            working_ = false;
            waiting_.reset();
        }
    }
    return runId;
}

bool AutoPreviewWorker::WaitUntilIdle(std::chrono::milliseconds bound)
{
    std::unique_lock lock(mutex_);
    return idle_.wait_for(lock, bound, [this] { return !working_; });
}

void AutoPreviewWorker::Work()
{
    for (;;) {
        std::optional<Job> job;
        {
            std::lock_guard lock(mutex_);
            if (!waiting_) {
                working_ = false;
                idle_.notify_all();
                return;
            }
            job.swap(waiting_);
        }
        const std::uint64_t runId = job->runId;
        RunBatch(job->request, *job->rows, true, true, [this, runId] { return !IsNewest(runId); });
        if (IsNewest(runId) && !job->rows->PreviewCells().empty() && deliver_)
            deliver_({runId, job->rows->PreviewCells()});
    }
}

std::uint64_t TriggerAutoPreview(AutoPreviewWorker& worker, bool autoPreviewOn, const BatchRequest& request,
                                 const FileListAccess& list)
{
    if (PanelLoading() || !autoPreviewOn)
        return 0;
    const int limit = ReadRunOptions(request.functionPanel).previewLimit;
    return worker.Request(request, ListSnapshot::Take(list, limit));
}
