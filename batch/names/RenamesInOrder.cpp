#include "batch/names/RenamesInOrder.h"

#include "batch/run/FailureReason.h"
#include "batch/run/RowMarks.h"

#include <utility>

namespace {

// Rows whose outcome may wait at once: enough to keep the renaming thread busy, few enough that
// the names waiting take little memory and a stop is seen soon.
constexpr std::size_t kMostWaiting = 1024;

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
    if (rows_.size() >= kMostWaiting && !FinishOldest())
        return false;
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
