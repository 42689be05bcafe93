#include "batch/run/RunProgress.h"

#include "batch/run/BatchUi.h"
#include "core/RunState.h"
#include "core/services/Messages.h"
#include "core/services/Threads.h"
#include "core/text/Sizes.h"

#include <algorithm>
#include <string>

namespace {

// The message and the run's duration. A message that ends in a name or a reason is set apart
// from the number, which would otherwise read as part of it ("…无标签.mp3373 毫秒").
Text WithDuration(const Text& message, std::int64_t milliseconds)
{
    const Text duration = FormatDuration(milliseconds);
    for (const Text& mark : {"！"_t, "。"_t, "："_t, "，"_t})
        if (message.endsWith(mark))
            return message + duration;
    return message + "，用时 "_t + duration;
}

}  // namespace

Text RunEndMessage(const RunProgress& run, const Text& what, bool preview)
{
    const auto number = [](long long value) { return Text::FromBytes(std::to_string(value)); };
    if (run.runState.userStopped) {
        const int parentEntry = run.skippedParentEntry ? 1 : 0;
        return what + "已手动停止，完成 "_t + number(std::max(run.rowsDone - parentEntry, 0)) + " / "_t +
               number(std::max(run.itemCount - parentEntry, 0)) + " 项！"_t;
    }
    if (preview && run.failureCount > 0)
        return what + "完毕，"_t + number(run.failureCount) + " 项不能处理："_t +
               (run.firstFailureReason.empty() ? "见预览列"_t : run.firstFailureReason);
    return what + "完毕！"_t;
}

void RunProgress::Start(bool show)
{
    failureList.clear();
    skippedParentEntry = false;
    failureCount = 0;
    firstFailureReason.clear();
    failureReasons.clear();
    rowsDone = 0;
    shown = show;
    if (!show)
        return;
    if (ui)
        ui->ShowProgress(itemCount);
    startTime = std::chrono::steady_clock::now();
    runState.SetPanelLoading(true);
    runState.batchRunning = true;
}

bool RunProgress::Finish(const Text& message)
{
    if (shown) {
        const auto elapsed = std::chrono::steady_clock::now() - startTime;
        ShowStatus(
            WithDuration(message, std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count()));
        if (ui)
            ui->HideProgress();
        runState.ShowStopButton(false);
        runState.SetPanelLoading(false);
        runState.batchRunning = false;
    }
    return runState.ReleaseTaskClaim();
}

void RunProgress::RecordFailure(const Text& path, const Text& reason)
{
    failureList += path;
    if (!reason.empty())
        failureList += "（"_t + reason + "）"_t;
    failureList += Text("\r\n");
    if (firstFailureReason.empty())
        firstFailureReason = reason;
    ++failureCount;
    const auto known = std::find_if(failureReasons.begin(), failureReasons.end(),
                                    [&](const std::pair<Text, int>& seen) { return seen.first == reason; });
    if (known != failureReasons.end())
        ++known->second;
    else
        failureReasons.emplace_back(reason, 1);
}

bool RunProgress::KeepGoing() const
{
    return runState.taskRunning && !(superseded && superseded());
}

bool RunProgress::AfterRow(int i)
{
    RowDone();
    rowsDone = std::max(rowsDone, i);
    if (!KeepGoing())
        return false;
    if (shown)
        if (ui)
            ui->SetProgressPosition(i);
    ProcessPendingEvents();
    return true;
}
