#include "platform/FolderRenames.h"

#include "platform/FileOps.h"
#include "platform/FsPath.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>
#include <cerrno>

namespace platform {

FolderRenames::~FolderRenames()
{
    if (handle_ >= 0)
        ::close(handle_);
}

int FolderRenames::HandleOn(const std::string& folder)
{
    if (!opened_ || folder != folder_) {
        if (handle_ >= 0)
            ::close(handle_);
        folder_ = folder;
        opened_ = true;
        handle_ = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    }
    return handle_;
}

int FolderRenames::FallBackWhereUnsupported(int error, const std::string& folder, const std::string& name,
                                            const std::string& newName)
{
    if (error != EINVAL && error != ENOSYS)
        return error;
    return RenameNoReplace(JoinFsPath(folder, name), JoinFsPath(folder, newName));
}

int FolderRenames::Rename(const std::string& folder, const std::string& name, const std::string& newName)
{
    const int handle = HandleOn(folder);
    if (handle < 0)
        return RenameNoReplace(JoinFsPath(folder, name), JoinFsPath(folder, newName));
    if (::renameat2(handle, name.c_str(), handle, newName.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    return FallBackWhereUnsupported(errno, folder, name, newName);
}

void FolderRenames::RenameInTurn(std::span<FolderRename> renames)
{
    if (!batch_)
        batch_ = std::make_unique<CallBatch>(way_);
    for (std::size_t begin = 0; begin < renames.size();) {
        const std::string& folder = *renames[begin].folder;
        std::size_t end = begin + 1;
        while (end < renames.size() && (renames[end].folder == &folder || *renames[end].folder == folder))
            ++end;
        const std::span<FolderRename> ofFolder = renames.subspan(begin, end - begin);
        begin = end;
        const int handle = HandleOn(folder);
        if (handle < 0) {
            for (FolderRename& r : ofFolder)
                r.error = Rename(*r.folder, *r.name, *r.newName);
            continue;
        }
        calls_.clear();
        for (const FolderRename& r : ofFolder)
            calls_.push_back({.kind = BatchedCall::Kind::Rename,
                              .fd = handle,
                              .path = r.name->c_str(),
                              .otherPath = r.newName->c_str(),
                              .flags = RENAME_NOREPLACE});
        batch_->Run(calls_, CallBatch::Order::InTurn);
        // A file system that lacks RENAME_NOREPLACE refuses every rename of the folder alike, so
        // the renames made again here keep their order among themselves.
        for (std::size_t k = 0; k < ofFolder.size(); ++k)
            ofFolder[k].error =
                FallBackWhereUnsupported(calls_[k].error, folder, *ofFolder[k].name, *ofFolder[k].newName);
    }
}

}  // namespace platform
