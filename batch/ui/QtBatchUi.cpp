#include "batch/ui/QtBatchUi.h"

#include "core/ui/InfoInputDialog.h"

#include <QProgressBar>

void QtBatchUi::SetOwners(QWidget* mainWindow, QWidget* functionPanel)
{
    mainWindow_ = mainWindow;
    functionPanel_ = functionPanel;
}

void QtBatchUi::ShowProgress(int maximum)
{
    if (!progress_)
        return;
    progress_->setMaximum(maximum);
    progress_->setValue(0);
    progress_->setVisible(true);
}

void QtBatchUi::SetProgressPosition(int position)
{
    if (progress_)
        progress_->setValue(position);
}

void QtBatchUi::HideProgress()
{
    if (progress_)
        progress_->setVisible(false);
}

void QtBatchUi::ShowFailureSummary(const Text& heading, const Text& body, const Text& caption,
                                   SummaryOwner owner)
{
    QWidget* parent = owner == SummaryOwner::FunctionPanel ? functionPanel_.data() : mainWindow_.data();
    InfoDialogOptions options;
    options.inputStyle = 1;
    ShowInfoInputDialog(body, heading, caption, parent, nullptr, options);
}
