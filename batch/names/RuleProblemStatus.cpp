#include "batch/names/RuleProblemStatus.h"

#include "core/services/Messages.h"

#include <chrono>
#include <mutex>

void ShowRuleProblem(const Text& message)
{
    // Shared by the UI thread and the automatic preview's worker, which run rules at once.
    static std::mutex mutex;
    static Text lastMessage;
    static std::chrono::steady_clock::time_point lastShown;
    const auto now = std::chrono::steady_clock::now();
    {
        std::lock_guard lock(mutex);
        if (message == lastMessage && now - lastShown < std::chrono::seconds(1))
            return;
        lastMessage = message;
        lastShown = now;
    }
    ShowStatus(message);
}
