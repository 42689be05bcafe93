#include "batch/names/RenamesInOrder.h"

#include "batch/run/FailureReason.h"
#include "batch/run/RowMarks.h"
#include "platform/FsPath.h"

#include <chrono>
#include <thread>
#include <utility>

namespace {

// When every place is taken, the renames are well behind the names: this thread sleeps while a
// part of them is made, then shows those at once. Shorter waits wake it more often, and on a busy
// machine a thread that wakes often takes the core of the renaming thread.
constexpr auto kCatchUpTime = std::chrono::milliseconds(5);
// At the end, fewer renames than this left (about a millisecond's worth) are waited for one by one.
constexpr std::size_t kManyLeft = 256;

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
            renames_.emplace(mostWaiting_, ownThread_);
        renames_->Push(std::move(*rename));
    }
    PushRow(std::move(row));
    if (waiting_ >= mostWaiting_) {
        if (rows_[first_].renames && renames_->MadeElsewhere() && !renames_->OldestDone())
            std::this_thread::sleep_for(kCatchUpTime);
        if (!FinishOldest())
            return false;
    }
    return FinishReady();
}

bool RenamesInOrder::FinishAll()
{
    while (waiting_ > 0) {
        // Waiting for each of many renames left would wake this thread once per rename, and the
        // renaming thread would make a system call for each wake.
        if (waiting_ >= kManyLeft && rows_[first_].renames && renames_->MadeElsewhere() &&
            !renames_->OldestDone())
            std::this_thread::sleep_for(kCatchUpTime);
        if (!FinishOldest() || !FinishReady())
            return false;
    }
    return !ended_;
}

bool RenamesInOrder::FinishReady()
{
    while (waiting_ > 0 && (!rows_[first_].renames || renames_->OldestDone()))
        if (!FinishOldest())
            return false;
    return true;
}

bool RenamesInOrder::FinishOldest()
{
    const Row row = PopRow();
    if (row.renames) {
        if (std::optional<LocalRenameJob> rename = renames_->TakeOldest())
            Show(row, *rename);
    } else {
        if (row.failure)
            run_.RecordFailure(row.path, *row.failure);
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
        if (row.isFolder)
            run_.movedFolders.Record(JoinFsPath(*rename.folder, rename.name),
                                     JoinFsPath(*rename.folder, rename.newName));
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
    while (waiting_ > 0) {
        const Row row = PopRow();
        if (!row.renames)
            continue;
        if (std::optional<LocalRenameJob> rename = renames_->TakeOldest())
            Show(row, *rename);
    }
}

void RenamesInOrder::PushRow(Row row)
{
    // Until the ring has all its places, the rows waiting end at its last one. The room is taken
    // at once but only touched as rows come.
    if (rows_.capacity() < mostWaiting_)
        rows_.reserve(mostWaiting_);
    if (rows_.size() < mostWaiting_)
        rows_.push_back(std::move(row));
    else
        rows_[(first_ + waiting_) % mostWaiting_] = std::move(row);
    ++waiting_;
}

RenamesInOrder::Row RenamesInOrder::PopRow()
{
    Row row = std::move(rows_[first_]);
    first_ = (first_ + 1) % mostWaiting_;
    --waiting_;
    return row;
}
