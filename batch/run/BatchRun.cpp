#include "batch/run/BatchRun.h"

BatchRun::BatchRun(BatchServices& services_, const BatchRequest& request_, FileListAccess& list_,
                   BatchMode mode, UndoRecord& undo_)
    : RunProgress(services_.Run()),
      services(services_),
      request(request_),
      list(list_),
      preview(mode != BatchMode::Execute),
      autoRun(mode == BatchMode::AutoPreview),
      undo(undo_)
{
    ui = services.Ui();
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

void BatchRun::RecordRowsLeft()
{
    if (!preview)
        leftRecorder_.RecordNewChanges(undo);
}
