#include "browser/list/ListCommandClaim.h"

#include "core/RunState.h"
#include "core/services/Messages.h"
#include "core/services/Threads.h"

namespace {

// How often a command takes the run back from previews that keep getting in first.
constexpr int kYieldAttempts = 50;

}  // namespace

ListCommandClaim::ListCommandClaim(RunState& run) : run_(run)
{
    // Quiet claim: the refusal is told here, once, with the list's own message. The automatic
    // preview that a click on a row starts is no task of the user's: the command ends it after its
    // current row and takes the run, again when the preview's next request got in first.
    for (int attempt = 0; attempt < kYieldAttempts; ++attempt) {
        const bool busy = run_.taskRunning || !run_.taskIdle;
        if (run_.batchRunning || (busy && !run_.RunHeldByYieldingTask()))
            break;
        if (run_.BeginListTask(true)) {
            held_ = true;
            return;
        }
        if (!run_.RunHeldByYieldingTask())
            break;
        SleepAndProcessEvents(10);
    }
    ShowMessage(TaskHoldsRunMessage());
}

ListCommandClaim::~ListCommandClaim()
{
    if (held_)
        run_.ReleaseTaskClaim();
}
