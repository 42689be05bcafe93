#pragma once
// The window layer's BatchUi: the main window's progress bar 进度条 and the failure summary in
// the information dialog. The main window and the function panel hand over their widgets when
// they are created; the main window hands the object to the batch services.

#include "batch/run/BatchUi.h"

#include <QPointer>

class QProgressBar;
class QWidget;

class QtBatchUi : public BatchUi {
public:
    void SetProgressBar(QProgressBar* bar) { progress_ = bar; }
    void SetOwners(QWidget* mainWindow, QWidget* functionPanel);

    void ShowProgress(int maximum) override;
    void SetProgressPosition(int position) override;
    void HideProgress() override;
    void ShowFailureSummary(const Text& heading, const Text& body, const Text& caption,
                            SummaryOwner owner) override;

private:
    QPointer<QProgressBar> progress_;
    QPointer<QWidget> mainWindow_;
    QPointer<QWidget> functionPanel_;
};
