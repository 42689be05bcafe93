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
            renames_.emplace();
        renames_->Push(std::move(*rename));
    }
    rows_.push_back(std::move(row));
    if (rows_.size() >= kMostWaiting && !FinishOldest(std::nullopt))
        return false;
    return FinishReady();
}

bool RenamesInOrder::FinishAll()
{
    while (!rows_.empty())
        if (!FinishOldest(std::nullopt))
            return false;
    return !ended_;
}

bool RenamesInOrder::FinishReady()
{
    while (!rows_.empty()) {
        std::optional<LocalRenameResult> result;
        if (rows_.front().renames) {
            result = renames_->TryTakeOldest();
            if (!result)
                return true;
        }
        if (!FinishOldest(std::move(result)))
            return false;
    }
    return true;
}

bool RenamesInOrder::FinishOldest(std::optional<LocalRenameResult> result)
{
    const Row row = std::move(rows_.front());
    rows_.pop_front();
    if (row.renames && !result)
        result = renames_->TakeOldest();
    if (row.renames) {
        Show(row, *result);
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

void RenamesInOrder::Show(const Row& row, LocalRenameResult& result)
{
    if (result.error == 0) {
        run_.lastItemOk = true;
        run_.undo.Add(RenameUndoEntry::Local(std::move(result.job.folder), std::move(result.job.name),
                                             std::move(result.job.newName), row.isFolder));
        run_.list.SetRenamedRow(row.row, row.newName, DoneMark());
    } else {
        run_.RecordFailure(row.path, FailureReasonOf(result.error));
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
        LocalRenameResult result = renames_->TakeOldest();
        if (result.ran)
            Show(row, result);
    }
    rows_.clear();
}
