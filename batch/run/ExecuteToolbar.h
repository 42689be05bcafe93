#pragma once
// The button event of the function panel's execute toolbar 工具条执行: 0 预览, 1 执行, 2 撤销,
// 3 主名 (cycles the name scope), 4 转移 (toggles the move-to-folder mode), 5 元符 (toggles
// placeholders), 6 工具 (nothing here), 7 方案 (toggles the scheme bar).

#include "batch/run/BatchRunOptions.h"
#include "batch/run/RunBatch.h"

// What the handler needs of the function panel; the panel implements it on the UI thread.
class FunctionPanelControls {
public:
    virtual ~FunctionPanelControls() = default;
    virtual FunctionPanelState State() const = 0;
    virtual bool ButtonChecked(int index) const = 0;
    virtual void SetButtonChecked(int index, bool checked) = 0;
    // Checks menu item 主名 (1), 副名 (2) or 全名 (3), unchecks the others, sets the caption of
    // button 3 and triggers the automatic preview.
    virtual void ChooseNameScope(int scope) = 0;
    // The folder picker of menu item 转移目录 (it unchecks button 4 when no folder is chosen).
    virtual void ChooseTargetFolder() = 0;
    virtual void TriggerAutoPreview() = 0;
    // Lays out the scheme bar and then the main window.
    virtual void LayoutSchemeBar() = 0;
    // Runs the shown column (a request built from the shown panel) over the file list.
    virtual void StartBatch(BatchMode mode) = 0;
    // Undoes the newest history entry (UndoNewestRun).
    virtual void UndoNewest() = 0;
};

void OnExecuteToolbarButton(int index, FunctionPanelControls& panel);
