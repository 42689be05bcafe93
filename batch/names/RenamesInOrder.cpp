#include "batch/names/RenamesInOrder.h"

#include "batch/run/FailureReason.h"
#include "batch/run/RowMarks.h"

#include <chrono>
#include <thread>
#include <utility>

namespace {

// Rows whose outcome may wait at once: enough that the renaming thread stays busy for tens of
// milliseconds while this one is held up (a loaded machine lets a thread wait that long for a
// core), few enough that the names waiting take little memory (about 2 MB).
constexpr std::size_t kMostWaiting = 8192;
// When every place is taken, the renames are well behind the names: this thread sleeps while a
// part of them is made, then shows those at once. Shorter waits wake it more often, and on a busy
// machine a thread that wakes often takes the core of the renaming thread.
constexpr auto kCatchUpTime = std::chrono::milliseconds(5);

}  // namespace

RenamesInOrder::~RenamesInOrder()
{
    StopAndTakeBack();
}

bool RenamesInOrder::Add(Row row, std::optional<LocalRenameJob> rename)
{
    if (ended_)
        return false;
    row.renames = rename.has_value();
    if (rename) {
        if (!renames_)
            renames_.emplace(kMostWaiting);
        renames_->Push(std::move(*rename));
    }
    rows_.push_back(std::move(row));
    if (rows_.size() >= kMostWaiting) {
        if (rows_.front().renames && !renames_->OldestDone())
            std::this_thread::sleep_for(kCatchUpTime);
        if (!FinishOldest())
            return false;
    }
    return FinishReady();
}

bool RenamesInOrder::FinishAll()
{
    while (!rows_.empty())
        if (!FinishOldest())
            return false;
    return !ended_;
}

bool RenamesInOrder::FinishReady()
{
    while (!rows_.empty() && (!rows_.front().renames || renames_->OldestDone()))
        if (!FinishOldest())
            return false;
    return true;
}

bool RenamesInOrder::FinishOldest()
{
    const Row row = std::move(rows_.front());
    rows_.pop_front();
    if (row.renames) {
        if (std::optional<LocalRenameJob> rename = renames_->TakeOldest())
            Show(row, *rename);
    } else {
        if (row.failure)
            run_.RecordFailure(row.path, *row.failure);
        else
            run_.lastItemOk = true;
        run_.list.SetCellText(row.row, kColumnPreview, row.mark);
    }
    if (!run_.AfterRow(row.item)) {
        StopAndTakeBack();
        return false;
    }
    return true;
}

void RenamesInOrder::Show(const Row& row, LocalRenameJob& rename)
{
    if (rename.error == 0) {
        run_.lastItemOk = true;
        run_.undo.Add(RenameUndoEntry::Local(std::move(rename.folder), std::move(rename.name),
                                             std::move(rename.newName), row.isFolder));
        run_.list.SetRenamedRow(row.row, row.newName, DoneMark());
    } else {
        run_.RecordFailure(row.path, FailureReasonOf(rename.error));
        run_.list.SetCellText(row.row, kColumnPreview, FailedMark());
    }
}

void RenamesInOrder::StopAndTakeBack()
{
    ended_ = true;
    if (renames_)
        renames_->Stop();
    for (const Row& row : rows_) {
        if (!row.renames)
            continue;
        if (std::optional<LocalRenameJob> rename = renames_->TakeOldest())
            Show(row, *rename);
    }
    rows_.clear();
}
