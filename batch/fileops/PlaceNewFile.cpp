#include "batch/fileops/PlaceNewFile.h"

#include "platform/FileOps.h"
#include "platform/FsPath.h"

#include <cerrno>

NewFilePlacement::NewFilePlacement(std::string destination, std::vector<std::string>* createdFolders)
    : destination_(std::move(destination)), createdFolders_(createdFolders)
{
    folderError_ = MakeMissingFolders(destination_, createdFolders_);
    if (!folderError_)
        file_ = std::make_unique<NewFileInFolder>(SplitFsPath(destination_).first);
}

TransferOutcome NewFilePlacement::Place(DuplicatePrompt* prompt)
{
    TransferOutcome outcome;
    outcome.finalPath = destination_;
    if (folderError_ || !file_ || !file_->Finish()) {
        outcome.error = folderError_ ? folderError_ : file_ && file_->error() ? file_->error() : EIO;
        return outcome;
    }
    outcome = MoveOrCopyItem(file_->path(), destination_, true, false, createdFolders_, prompt);
    if (outcome.status == TransferStatus::Done)
        file_->Release();
    return outcome;
}

std::string KeptPathOf(const TransferOutcome& outcome)
{
    return outcome.changes.empty() ? std::string() : outcome.changes.front().keptPath;
}

int PutBackKept(const std::string& keptPath, const std::string& path)
{
    if (keptPath.empty())
        return 0;
    return platform::RenameNoReplace(keptPath, path);
}
