#include "platform/FolderRenames.h"

#include "platform/FileOps.h"
#include "platform/FsPath.h"
#include "platform/RenameAt.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <algorithm>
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

bool FolderRenames::RefusedAsUnknown(int error)
{
    return error == EINVAL || error == ENOSYS;
}

std::size_t FolderRenames::FirstRefusedAsUnknown(std::span<const BatchedCall> calls)
{
    std::size_t k = 0;
    while (k < calls.size() && !RefusedAsUnknown(calls[k].error))
        ++k;
    return k;
}

bool FolderRenames::NoneMade(std::span<const BatchedCall> calls)
{
    // EINPROGRESS: the ring was given up before the answer; the rename may have been made.
    return std::none_of(calls.begin(), calls.end(),
                        [](const BatchedCall& call) { return call.error == 0 || call.error == EINPROGRESS; });
}

int FolderRenames::FallBackWhereUnsupported(int error, const std::string& folder, const std::string& name,
                                            const std::string& newName)
{
    if (!RefusedAsUnknown(error))
        return error;
    return RenameNoReplace(JoinFsPath(folder, name), JoinFsPath(folder, newName));
}

int FolderRenames::Rename(const std::string& folder, const std::string& name, const std::string& newName)
{
    const int handle = HandleOn(folder);
    if (handle < 0)
        return RenameNoReplace(JoinFsPath(folder, name), JoinFsPath(folder, newName));
    const int error = RenameAt(handle, name.c_str(), handle, newName.c_str(), RENAME_NOREPLACE);
    return error == 0 ? 0 : FallBackWhereUnsupported(error, folder, name, newName);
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
        const std::size_t refused = FirstRefusedAsUnknown(calls_);
        for (std::size_t k = 0; k < refused; ++k)
            ofFolder[k].error = calls_[k].error;
        if (refused == calls_.size())
            continue;
        // A file system without RENAME_NOREPLACE made none of the renames from the first it refused
        // on, and those after it met the names as they were before it: the kernel answers EEXIST
        // for a name a rename before would have freed without asking the file system. They are
        // made again one by one, in their order, each with the fallback, unless one of them was
        // (or may have been) made: the file system knows the flag then, and the refusal was the
        // name's own.
        if (NoneMade(std::span(calls_).subspan(refused))) {
            for (std::size_t k = refused; k < ofFolder.size(); ++k)
                ofFolder[k].error = Rename(folder, *ofFolder[k].name, *ofFolder[k].newName);
            continue;
        }
        for (std::size_t k = refused; k < ofFolder.size(); ++k)
            ofFolder[k].error =
                FallBackWhereUnsupported(calls_[k].error, folder, *ofFolder[k].name, *ofFolder[k].newName);
    }
}

}  // namespace platform
