#include "batch/run/RunProgress.h"

#include "batch/run/BatchUi.h"
#include "batch/run/RunBatch.h"
#include "core/TaskClaim.h"
#include "core/TaskRunState.h"
#include "core/services/Messages.h"
#include "core/services/Threads.h"
#include "core/text/Sizes.h"

void RunProgress::Start(bool show)
{
    failureList.clear();
    failureCount = 0;
    shown = show;
    if (!show)
        return;
    if (ui)
        ui->ShowProgress(itemCount);
    startTime = std::chrono::steady_clock::now();
    SetPanelLoading(true);
    gTaskRunState.batchRunning = true;
}

bool RunProgress::Finish(const Text& message)
{
    if (shown) {
        const auto elapsed = std::chrono::steady_clock::now() - startTime;
        ShowStatus(message +
                   FormatDuration(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count()));
        if (ui)
            ui->HideProgress();
        ShowStopButton(false);
        SetPanelLoading(false);
        gTaskRunState.batchRunning = false;
    }
    return ReleaseTaskClaim();
}

void RunProgress::RecordFailure(const Text& path, const Text& reason)
{
    failureList += path;
    if (!reason.empty())
        failureList += "（"_t + reason + "）"_t;
    failureList += Text("\r\n");
    ++failureCount;
    lastItemOk = false;
}

bool RunProgress::KeepGoing() const
{
    return gTaskRunState.taskRunning && !(superseded && superseded());
}

bool RunProgress::AfterRow(int i)
{
    if (!KeepGoing())
        return false;
    if (shown)
        if (ui)
            ui->SetProgressPosition(i);
    ProcessPendingEvents();
    return true;
}
