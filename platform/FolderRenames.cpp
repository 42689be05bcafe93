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

int FolderRenames::Rename(const std::string& folder, const std::string& name, const std::string& newName)
{
    if (!opened_ || folder != folder_) {
        if (handle_ >= 0)
            ::close(handle_);
        folder_ = folder;
        opened_ = true;
        handle_ = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    }
    if (handle_ >= 0) {
        if (::renameat2(handle_, name.c_str(), handle_, newName.c_str(), RENAME_NOREPLACE) == 0)
            return 0;
        if (errno != EINVAL && errno != ENOSYS)
            return errno;
    }
    // No handle, or a file system without RENAME_NOREPLACE: the checked rename by whole paths.
    return RenameNoReplace(JoinFsPath(folder, name), JoinFsPath(folder, newName));
}

}  // namespace platform
