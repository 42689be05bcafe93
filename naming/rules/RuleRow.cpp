#include "naming/rules/RuleRow.h"

#include "core/services/Messages.h"
#include "core/text/FtpPathText.h"
#include "naming/expand/RowNameParts.h"

#include <chrono>
#include <mutex>
#include <utility>

KnownNameParts RuleRow::Known(const Text& folder) const
{
    KnownNameParts known;
    known.isFtp = isFtp;
    known.folder = folder;
    known.mainName = split.main;
    known.extension = split.extension;
    known.isFolder = isFolder;
    return known;
}

RuleRow PrepareRuleRow(const RuleItem& item)
{
    RuleRow row;
    row.isFtp = item.isFtp ? *item.isFtp : IsFtpPath(item.path.text);
    row.isFolder = item.isFolder ? *item.isFolder : PathReadsAsFolder(item.path.FsPath(), row.isFtp);
    row.split = SplitRuleName(item.name, row.isFolder);
    return row;
}

namespace {

// Per thread: the automatic preview's worker and the UI thread run rules at the same time.
thread_local std::optional<Text> tLastProblem;

}  // namespace

std::optional<Text> TakeRuleProblem()
{
    return std::exchange(tLastProblem, std::nullopt);
}

void ReportRuleProblem(const Text& message)
{
    tLastProblem = message;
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
