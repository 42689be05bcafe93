#include "batch/run/BatchRun.h"

#include "batch/run/BatchUi.h"
#include "core/TaskRunState.h"
#include "core/services/Threads.h"

BatchRun::BatchRun(const BatchRequest& request_, FileListAccess& list_, bool preview_, bool autoRun_,
                   UndoRecord& undo_)
    : request(request_), list(list_), preview(preview_ || autoRun_), autoRun(autoRun_), undo(undo_)
{
}

void BatchRun::RecordFailure(const Text& path, const Text& reason)
{
    failureList += path;
    if (!reason.empty())
        failureList += "（"_t + reason + "）"_t;
    failureList += Text("\r\n");
    ++failureCount;
    lastItemOk = false;
}

int BatchRun::RowOfItem(int i) const
{
    return selectionOnly ? selectedItems.at(static_cast<size_t>(i - 1)) : i - 1;
}

bool BatchRun::IsParentEntry(int i, int row)
{
    if (i != 1 || list.CellText(row, kColumnName) != Text(".."))
        return false;
    skippedParentEntry = true;
    return true;
}

bool BatchRun::CountPreviewedRow()
{
    if (!autoRun || options.previewLimit <= 0)
        return false;
    return ++previewed_ >= options.previewLimit;
}

bool BatchRun::KeepGoing() const
{
    return gTaskRunState.taskRunning && !(superseded && superseded());
}

bool BatchRun::AfterRow(int i)
{
    if (!KeepGoing())
        return false;
    if (shown)
        if (BatchUi* ui = InstalledBatchUi())
            ui->SetProgressPosition(i);
    ProcessPendingEvents();
    return true;
}
