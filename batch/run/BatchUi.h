#pragma once
// What a shown batch run or undo needs of the windows: the main window's progress bar 进度条,
// the undo button of the execute toolbar and the failure summary in the information dialog.
// The window layer installs its implementation; shown runs call it on the UI thread only.
// Without one (tests, no window) nothing is shown.

#include "core/text/Text.h"

enum class SummaryOwner { MainWindow, FunctionPanel };

class BatchUi {
public:
    virtual ~BatchUi() = default;
    virtual void ShowProgress(int maximum) = 0;  // position 0, visible
    virtual void SetProgressPosition(int position) = 0;
    virtual void HideProgress() = 0;
    virtual void SetUndoButtonEnabled(bool enabled) = 0;
    // The information dialog (ShowInfoInputDialog in information mode) owned by `owner`.
    virtual void ShowFailureSummary(const Text& heading, const Text& body, const Text& caption,
                                    SummaryOwner owner) = 0;
};

void InstallBatchUi(BatchUi* ui);
BatchUi* InstalledBatchUi();
