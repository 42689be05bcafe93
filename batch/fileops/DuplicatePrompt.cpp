#include "batch/fileops/DuplicatePrompt.h"

#include "core/files/FolderNaming.h"
#include "core/text/Dates.h"
#include "core/text/Sizes.h"
#include "platform/FileOps.h"
#include "platform/FsPath.h"

#include "platform/DirectoryEnumerator.h"

#include <QDateTime>

#include <string>

namespace {

Text TimeAndSize(const std::string& path)
{
    const std::optional<platform::EntryStatus> status = platform::StatPath(path);
    const QDateTime modified =
        status ? QDateTime::fromSecsSinceEpoch(status->modified, Qt::LocalTime) : QDateTime();
    return FormatDateTime(0, Text(), modified) + "  大小："_t + FormatSize(status ? status->size : 0);
}

}  // namespace

int DuplicatePrompt::Answer() const
{
    std::lock_guard lock(mutex_);
    return answer_;
}

bool DuplicatePrompt::DontAsk() const
{
    std::lock_guard lock(mutex_);
    return dontAsk_;
}

void DuplicatePrompt::SetState(int answer, bool dontAsk)
{
    std::lock_guard lock(mutex_);
    answer_ = answer;
    dontAsk_ = dontAsk;
}

int DuplicatePrompt::Resolve(const std::string& sourcePath, const std::string& existingPath)
{
    {
        std::lock_guard lock(mutex_);
        if (dontAsk_)
            return answer_;
    }
    DuplicatePromptReply reply;
    if (DuplicatePromptHost* host = host_.load())
        reply = host->AskDuplicateTarget(sourcePath, existingPath);
    if (reply.answer < kDuplicateOverwrite || reply.answer > kDuplicateStopAll)
        reply.answer = kDuplicateSkip;
    SetState(reply.answer, reply.dontAsk);
    return reply.answer;
}

Text DuplicateDetailsText(const std::string& sourcePath, const std::string& existingPath)
{
    return "已有文件 时间 "_t + TimeAndSize(existingPath) + "\r\n\r\n新文件 时间 "_t +
           TimeAndSize(sourcePath) + "\r\n\r\n路径："_t + FsPathTextInFolders(existingPath);
}

std::string UniqueNumberedPath(const std::string& path)
{
    // Works on the real bytes: "." and "/" are never a byte of a multi-byte character.
    const auto [folder, element] = SplitFsPath(path);
    const size_t dot = element.rfind('.');
    const std::string main = dot == std::string::npos ? element : element.substr(0, dot);
    const std::string dotExtension = dot == std::string::npos ? std::string() : element.substr(dot);
    for (long n = 1;; ++n) {
        const std::string candidate = JoinFsPath(folder, main + "_" + std::to_string(n) + dotExtension);
        if (!platform::ItemExists(candidate))
            return candidate;
    }
}
