#include "batch/fileops/MoveOrCopy.h"

#include "batch/fileops/DuplicatePrompt.h"
#include "batch/run/FailureReason.h"
#include "batch/undo/LeftState.h"
#include "core/services/Threads.h"
#include "platform/FileOps.h"
#include "platform/FsPath.h"

#include <cerrno>

namespace {

using platform::ItemKind;

struct Transfer {
    bool move = false;
    DuplicatePrompt* prompt = nullptr;  // none: never replace
    platform::LinkCopy links = platform::LinkCopy::AsLink;
    std::vector<PathChangeEntry> changes;
    bool stopped = false;
    int error = 0;  // errno of the first failure
    // While a copy fills a folder it created: what it puts there (see PathChangeEntry).
    std::vector<std::string>* copiedInto = nullptr;
};

// Notes the first failure's errno; returns false for the caller to pass on.
bool Fail(Transfer& t, int error)
{
    if (!t.error)
        t.error = error;
    return false;
}

// The answer 覆盖: the existing item is renamed aside in its own folder, so that undo can put it
// back as it was (content, mode, times, owner, a link as a link) and nothing is held in memory.
// A folder is never replaced by a file.
int KeepReplacedItem(const std::string& destination, std::string& keptPath)
{
    if (platform::KindOfItem(destination) == ItemKind::Folder)
        return EISDIR;
    return KeepAsideForUndo(destination, keptPath, platform::AsideFor::Replacement);
}

// One file; `record` adds it to the changes (false inside a folder that the transfer created,
// which is recorded as a whole).
bool TransferFile(Transfer& t, const std::string& source, std::string destination, bool record,
                  std::string* finalPath = nullptr, bool* skipped = nullptr)
{
    std::string keptPath;
    if (platform::ItemExists(destination)) {
        // Inside a folder that the transfer created nothing was there: a clash is not replaced.
        if (!t.prompt || !record)
            return Fail(t, EEXIST);
        switch (t.prompt->Resolve(source, destination)) {
            case kDuplicateOverwrite:
                if (const int error = KeepReplacedItem(destination, keptPath))
                    return Fail(t, error);
                break;
            case kDuplicateSkip:
                if (skipped)
                    *skipped = true;
                return true;
            case kDuplicateAutoRename:
                destination = UniqueNumberedPath(destination);
                break;
            default:
                t.stopped = true;
                return false;
        }
    }
    const int error = t.move ? platform::MoveFileItem(source, destination, false)
                             : platform::CopyFileItem(source, destination, false, t.links);
    if (error) {
        if (!keptPath.empty())
            platform::RenameNoReplace(keptPath, destination);  // nothing is lost
        return Fail(t, error);
    }
    if (record)
        t.changes.push_back({source, destination, keptPath});
    else if (t.copiedInto)
        t.copiedInto->push_back(destination);
    if (finalPath)
        *finalPath = destination;
    return true;
}

// The contents of a folder, file by file; a folder that the transfer creates is recorded as
// one change, files that go into an existing folder each on their own.
bool TransferFolder(Transfer& t, const std::string& source, const std::string& destination, bool record)
{
    bool created = false;
    if (!platform::ItemExists(destination)) {
        // A move within one file system takes the whole tree at once.
        if (t.move && platform::RenameNoReplace(source, destination) == 0) {
            if (record)
                t.changes.push_back({source, destination});
            return true;
        }
        if (const int error = platform::MakeFolder(destination))
            return Fail(t, error);
        created = true;
        if (!record && t.copiedInto)
            t.copiedInto->push_back(destination);
    } else if (platform::KindOfItem(destination) != ItemKind::Folder) {
        return Fail(t, EEXIST);
    }
    const bool recordInside = record && !created;
    std::vector<std::string> copied;
    std::vector<std::string>* const outerCopied = t.copiedInto;
    if (created && record && !t.move)
        t.copiedInto = &copied;  // a move is undone by moving back, which needs no list

    platform::FolderListing listing;
    bool failed = false;
    if (const int error = platform::ListFolder(source, listing)) {
        Fail(t, error);
        failed = true;
    }
    for (const std::string& name : listing.files) {
        if (!TransferFile(t, JoinFsPath(source, name), JoinFsPath(destination, name), recordInside))
            failed = true;
        if (t.stopped)
            break;
        ProcessPendingEvents();
    }
    for (const std::string& name : listing.folders) {
        if (t.stopped)
            break;
        if (!TransferFolder(t, JoinFsPath(source, name), JoinFsPath(destination, name), recordInside))
            failed = true;
        ProcessPendingEvents();
    }
    t.copiedInto = outerCopied;
    if (created && record)
        t.changes.push_back({source, destination, std::string(), std::move(copied)});
    if (failed || t.stopped)
        return false;
    if (!t.move)
        return true;
    // A folder that still holds files the answer 跳过 left behind stays.
    platform::FolderListing rest;
    if (platform::ListFolder(source, rest) == 0 && !rest.files.empty())
        return true;
    const int error = platform::RemoveEmptyFolder(source);
    return error == 0 || !platform::ItemExists(source) || Fail(t, error);
}

}  // namespace

Text IntoItselfMark()
{
    return "×（"_t + IntoItselfReason() + "）"_t;
}

Text IntoItselfReason()
{
    return "不能复制或移动到自身之内"_t;
}

Text TransferFailureReason(const TransferOutcome& outcome)
{
    switch (outcome.status) {
        case TransferStatus::IntoItself:
            return IntoItselfReason();
        case TransferStatus::Stopped:
            return "已停止全部"_t;
        default:
            return outcome.error ? FailureReasonOf(outcome.error) : "复制或移动失败"_t;
    }
}

bool CreateMissingFolders(const std::string& path, std::vector<std::string>* createdFolders)
{
    return MakeMissingFolders(path, createdFolders) == 0;
}

int MakeMissingFolders(const std::string& path, std::vector<std::string>* createdFolders)
{
    for (size_t slash = path.find('/'); slash != std::string::npos; slash = path.find('/', slash + 1)) {
        const std::string prefix = path.substr(0, slash);
        if (prefix.empty() || platform::ItemExists(prefix))
            continue;
        const int error = platform::MakeFolder(prefix);
        if (error == EEXIST)
            continue;  // made meanwhile by someone else: not ours to remove
        if (error)
            return error;
        if (createdFolders)
            createdFolders->push_back(prefix);
    }
    return 0;
}

TransferOutcome MoveOrCopyItem(const std::string& source, const std::string& destination, bool move,
                               std::optional<bool> isFolder, std::vector<std::string>* createdFolders,
                               DuplicatePrompt* prompt, platform::LinkCopy links)
{
    TransferOutcome outcome;
    outcome.finalPath = destination;
    const std::string& src = source;
    const std::string& dst = destination;
    if (source == destination ||
        (platform::ItemExists(dst) && platform::ResolvedPath(src) == platform::ResolvedPath(dst))) {
        outcome.status = TransferStatus::NothingToDo;
        return outcome;
    }
    const bool folder = isFolder ? *isFolder : platform::KindOfItem(src) == ItemKind::Folder;
    if (folder && platform::IsSameOrBelow(dst, src)) {
        outcome.status = TransferStatus::IntoItself;
        return outcome;
    }
    if ((outcome.error = MakeMissingFolders(destination, createdFolders)))
        return outcome;

    Transfer t;
    t.move = move;
    t.prompt = prompt;
    t.links = folder ? platform::LinkCopy::AsLink : links;  // a folder's own links stay links
    bool ok = false;
    bool skipped = false;
    if (folder)
        ok = TransferFolder(t, source, destination, true);
    else
        ok = TransferFile(t, source, destination, true, &outcome.finalPath, &skipped);
    outcome.changes = std::move(t.changes);
    outcome.error = t.error;
    if (t.stopped)
        outcome.status = TransferStatus::Stopped;
    else if (!ok)
        outcome.status = TransferStatus::Failed;
    else
        outcome.status = skipped ? TransferStatus::Skipped : TransferStatus::Done;
    return outcome;
}
