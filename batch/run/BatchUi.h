#pragma once
// What a shown batch run or undo needs of the windows: the main window's progress bar 进度条 and
// the failure summary in the information dialog. (The undo button follows the undo history.)
// The window layer hands its implementation to the batch services; shown runs call it on the UI
// thread only. Without one (tests, no window) nothing is shown.

#include "core/text/Text.h"

enum class SummaryOwner { MainWindow, FunctionPanel };

class BatchUi {
public:
    virtual ~BatchUi() = default;
    virtual void ShowProgress(int maximum) = 0;  // position 0, visible
    virtual void SetProgressPosition(int position) = 0;
    virtual void HideProgress() = 0;
    // The information dialog (ShowInfoInputDialog in information mode) owned by `owner`.
    virtual void ShowFailureSummary(const Text& heading, const Text& body, const Text& caption,
                                    SummaryOwner owner) = 0;
};
