#include "batch/run/AutoPreview.h"

#include "batch/run/RunBatch.h"
#include "core/services/Threads.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <unordered_set>

std::shared_ptr<ListSnapshot> ListSnapshot::Take(const FileListAccess& list, int previewLimit)
{
    auto snapshot = std::make_shared<ListSnapshot>();
    // Only the rows the preview visits are copied: with a limit, a million-row list gives 21.
    const size_t limit = previewLimit > 0 ? static_cast<size_t>(previewLimit) + 1 : SIZE_MAX;
    std::vector<int> rows = list.SelectedRows();
    const bool selection = !rows.empty();
    if (!selection) {
        rows.resize(std::min(static_cast<size_t>(list.RowCount()), limit));
        for (size_t i = 0; i < rows.size(); ++i)
            rows[i] = static_cast<int>(i);
    }
    if (rows.size() > limit)
        rows.resize(limit);
    snapshot->Reserve(rows.size());
    snapshot->origins_.reserve(rows.size());
    for (int row : rows) {
        snapshot->AddRow(list.CellText(row, kColumnFolder), list.CellText(row, kColumnName),
                         list.RowIsFolder(row), list.RowFsFolder(row), list.RowFsName(row));
        snapshot->origins_.push_back({row, list.RowKey(row)});
    }
    if (selection) {
        std::vector<int> all(rows.size());
        for (size_t i = 0; i < all.size(); ++i)
            all[i] = static_cast<int>(i);
        snapshot->SetSelectedRows(std::move(all));
    }
    return snapshot;
}

void ListSnapshot::SetCellText(int row, ListColumn column, const Text& text)
{
    MemoryFileList::SetCellText(row, column, text);
    if (column == kColumnPreview && row >= 0 && static_cast<size_t>(row) < origins_.size()) {
        const Origin& origin = origins_[static_cast<size_t>(row)];
        cells_.push_back({origin.row, origin.key, text});
    }
}

void ListSnapshot::ClearRows()
{
    MemoryFileList::ClearRows();
    origins_.clear();
}

void ApplyAutoPreview(const AutoPreviewResult& result, FileListAccess& list)
{
    const int rowCount = list.RowCount();
    // Usually nothing moved and each row is where it was; the index is built only when not.
    std::unordered_map<std::uint64_t, int> rowOfKey;
    auto currentRow = [&](const ListSnapshot::Cell& cell) {
        if (cell.row >= 0 && cell.row < rowCount && list.RowKey(cell.row) == cell.rowKey)
            return cell.row;
        if (rowOfKey.empty()) {
            rowOfKey.reserve(static_cast<size_t>(rowCount));
            for (int row = 0; row < rowCount; ++row)
                rowOfKey.emplace(list.RowKey(row), row);
        }
        const auto it = rowOfKey.find(cell.rowKey);
        return it == rowOfKey.end() ? -1 : it->second;
    };
    // Only the rows that hold a text are looked at: a keystroke costs the preview, not the list.
    std::unordered_set<int> written;
    written.reserve(result.cells.size());
    for (const ListSnapshot::Cell& cell : result.cells) {
        const int row = currentRow(cell);
        if (row < 0)
            continue;
        list.SetCellText(row, kColumnPreview, cell.text);
        written.insert(row);
    }
    for (int row : list.RowsWithPreviewText())
        if (!written.count(row) && !list.CellText(row, kColumnPreview).empty())
            list.SetCellText(row, kColumnPreview, Text());
    // The rows a preview fills need not be the first ones (a selection), so all rows are measured.
    list.FitColumns(0, kColumnPreview);
}

void ClearPreviewTexts(FileListAccess& list)
{
    for (int row : list.RowsWithPreviewText())
        if (!list.CellText(row, kColumnPreview).empty())
            list.SetCellText(row, kColumnPreview, Text());
}

struct AutoPreviewWorker::State {
    struct Job {
        std::uint64_t runId;
        BatchRequest request;
        std::shared_ptr<ListSnapshot> rows;
    };

    explicit State(BatchServices& services_) : services(services_) {}

    // Ends the thread: a waiting request is dropped, a running one ends after its row and
    // delivers nothing.
    void Close()
    {
        {
            std::lock_guard lock(mutex);
            closed = true;
            waiting.reset();
            ++newest;
        }
        wake.notify_all();
    }

    BatchServices& services;
    Deliver deliver;
    std::atomic<std::uint64_t> newest{0};
    std::mutex mutex;
    std::condition_variable wake;  // a request waits, or the worker is closed
    std::condition_variable idle;  // a run ended, or the thread did
    std::optional<Job> waiting;
    bool working = false;      // a run is in progress
    bool threadAlive = false;  // the thread is started and has not ended
    bool closed = false;       // the owner is gone or the program exits: deliver nothing
    std::uint64_t stopRoutine = 0;
};

AutoPreviewWorker::AutoPreviewWorker(BatchServices& services, Deliver deliver)
    : state_(std::make_shared<State>(services))
{
    state_->deliver = std::move(deliver);
    // The exit routine wakes the waiting thread to end it before it joins the workers.
    state_->stopRoutine = AddStopRoutine([state = state_] { state->Close(); });
}

BatchServices& AutoPreviewWorker::Services() const
{
    return state_->services;
}

AutoPreviewWorker::~AutoPreviewWorker()
{
    RemoveStopRoutine(state_->stopRoutine);
    state_->Close();
    // A row that hangs (a slow or dead network folder) must not hold up the exit.
    std::unique_lock lock(state_->mutex);
    state_->idle.wait_for(lock, kStopBound, [this] { return !state_->threadAlive; });
}

std::uint64_t AutoPreviewWorker::Request(BatchRequest request, std::shared_ptr<ListSnapshot> rows)
{
    std::uint64_t runId;
    bool start = false;
    {
        std::lock_guard lock(state_->mutex);
        runId = ++state_->newest;
        if (state_->closed)
            return runId;
        state_->waiting = State::Job{runId, std::move(request), std::move(rows)};
        // The thread starts with the first request and then waits for the next one.
        start = !state_->threadAlive;
        state_->threadAlive = true;
    }
    state_->wake.notify_one();
    // Outside the lock: the thread service takes its own lock, which the exit routine holds
    // while it closes this worker.
    if (start && StartThread([state = state_](std::intptr_t) { Work(state); }) == 0) {
        std::lock_guard lock(state_->mutex);
        state_->threadAlive = false;
        state_->waiting.reset();
        state_->idle.notify_all();
    }
    return runId;
}

void AutoPreviewWorker::Cancel()
{
    std::lock_guard lock(state_->mutex);
    state_->waiting.reset();
    ++state_->newest;
}

bool AutoPreviewWorker::IsNewest(std::uint64_t runId) const
{
    return state_->newest.load() == runId;
}

bool AutoPreviewWorker::WaitUntilIdle(std::chrono::milliseconds bound)
{
    std::unique_lock lock(state_->mutex);
    return state_->idle.wait_for(
        lock, bound, [this] { return !state_->threadAlive || (!state_->working && !state_->waiting); });
}

void AutoPreviewWorker::Work(const std::shared_ptr<State>& state)
{
    for (;;) {
        std::optional<State::Job> job;
        {
            std::unique_lock lock(state->mutex);
            state->wake.wait(lock, [&state] { return state->waiting || state->closed; });
            if (state->closed) {
                state->threadAlive = false;
                state->idle.notify_all();
                return;
            }
            job.swap(state->waiting);
            state->working = true;
        }
        const std::uint64_t runId = job->runId;
        const bool ran = RunBatch(state->services, job->request, *job->rows, BatchMode::AutoPreview,
                                  [&state, runId] { return state->newest.load() != runId; });
        // Under the lock: the owner cannot go away between the test and the delivery. A run that
        // was refused or taken over has no texts to show and must not empty the column.
        std::lock_guard lock(state->mutex);
        if (ran && !state->closed && state->newest.load() == runId && state->deliver)
            state->deliver({runId, job->rows->PreviewCells()});
        state->working = false;
        state->idle.notify_all();
    }
}

std::uint64_t TriggerAutoPreview(AutoPreviewWorker& worker, bool autoPreviewOn, const BatchRequest& request,
                                 const FileListAccess& list)
{
    if (worker.Services().Run().PanelLoading() || !autoPreviewOn)
        return 0;
    const int limit = ReadRunOptions(request.functionPanel).previewLimit;
    return worker.Request(request, ListSnapshot::Take(list, limit));
}
