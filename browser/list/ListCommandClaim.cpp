#include "browser/list/ListCommandClaim.h"

#include "core/TaskClaim.h"
#include "core/TaskRunState.h"
#include "core/services/Messages.h"

Text ListBusyMessage()
{
    return "有任务在执行，请稍后。。"_t;
}

ListCommandClaim::ListCommandClaim()
{
    // Quiet claim: the refusal is told here, once, with the list's own message.
    if (gTaskRunState.taskRunning || gTaskRunState.batchRunning || !gTaskRunState.taskIdle ||
        !BeginListTask(true)) {
        ShowMessage(ListBusyMessage());
        return;
    }
    held_ = true;
}

ListCommandClaim::~ListCommandClaim()
{
    if (held_)
        ReleaseTaskClaim();
}
