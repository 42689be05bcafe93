#include "batch/fileops/DuplicatePrompt.h"

#include "core/text/Dates.h"
#include "core/text/PathParts.h"
#include "core/text/Sizes.h"
#include "platform/FileOps.h"

#include <QFileInfo>

#include <atomic>
#include <mutex>
#include <string>

namespace {

std::atomic<DuplicatePromptHost*> gHost{nullptr};

struct PromptState {
    std::mutex mutex;
    int answer = kDuplicateOverwrite;
    bool dontAsk = false;
};

PromptState& State()
{
    static PromptState state;
    return state;
}

Text TimeAndSize(const Text& path)
{
    const QFileInfo info(path.toQString());
    return FormatDateTime(0, Text(), info.lastModified()) + "  大小："_t + FormatSize(info.size());
}

}  // namespace

void InstallDuplicatePromptHost(DuplicatePromptHost* host)
{
    gHost.store(host);
}

int DuplicatePromptAnswer()
{
    std::lock_guard lock(State().mutex);
    return State().answer;
}

bool DuplicatePromptDontAsk()
{
    std::lock_guard lock(State().mutex);
    return State().dontAsk;
}

void SetDuplicatePromptState(int answer, bool dontAsk)
{
    std::lock_guard lock(State().mutex);
    State().answer = answer;
    State().dontAsk = dontAsk;
}

void ResetDuplicatePrompt()
{
    SetDuplicatePromptState(kDuplicateOverwrite, false);
}

int ResolveDuplicateTarget(const Text& sourcePath, const Text& existingPath)
{
    {
        std::lock_guard lock(State().mutex);
        if (State().dontAsk)
            return State().answer;
    }
    DuplicatePromptReply reply;
    if (DuplicatePromptHost* host = gHost.load())
        reply = host->AskDuplicateTarget(sourcePath, existingPath);
    if (reply.answer < kDuplicateOverwrite || reply.answer > kDuplicateStopAll)
        reply.answer = kDuplicateSkip;
    SetDuplicatePromptState(reply.answer, reply.dontAsk);
    return reply.answer;
}

Text DuplicateDetailsText(const Text& sourcePath, const Text& existingPath)
{
    return "已有文件 时间 "_t + TimeAndSize(existingPath) + "\r\n\r\n新文件 时间 "_t +
           TimeAndSize(sourcePath) + "\r\n\r\n路径："_t + existingPath;
}

Text UniqueNumberedPath(const Text& path)
{
    const Text folder = PathFolderPart(path, true);
    const Text element = PathNamePart(path, true);
    const Text main = PathMainName(element, true);
    const Text extension = ExtensionOf(element, true);
    const Text dotExtension =
        extension.empty() && element.find('.') == Text::npos ? Text() : Text(".") + extension;
    for (long n = 1;; ++n) {
        const Text candidate =
            folder + Text("/") + main + Text("_") + Text::FromBytes(std::to_string(n)) + dotExtension;
        if (!platform::ItemExists(candidate.ToFsName()))
            return candidate;
    }
}
