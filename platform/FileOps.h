#pragma once
// Renaming, moving, copying and removing items without ever replacing one by accident.
//
// Paths are UTF-8. Symbolic links are items of their own: they are never followed, so a link is
// renamed, moved, copied or removed as the link. Every routine returns 0 on success or the errno
// value of the failure (EEXIST when the destination exists and replacing was not asked for).

#include "platform/rewrite/journal/WorkFileJournal.h"

#include <sys/types.h>

#include <string>
#include <vector>

namespace platform {

enum class ItemKind { None, File, Folder };

// What is at the path, without following a final symbolic link (a link counts as a file).
ItemKind KindOfItem(const std::string& path);
inline bool ItemExists(const std::string& path)
{
    return KindOfItem(path) != ItemKind::None;
}

// Renames within one file system; fails with EEXIST instead of replacing an existing item, also
// one that another program makes meanwhile where the file system does not know RENAME_NOREPLACE
// (platform/RenameWithoutNoReplace.h).
int RenameNoReplace(const std::string& from, const std::string& to);

// Exchanges the names of two items in one step (RENAME_EXCHANGE): both must exist. Returns 0 or the
// errno; EINVAL, ENOSYS or EOPNOTSUPP where the file system cannot exchange names.
int ExchangeNames(const std::string& a, const std::string& b);

// Renames the item to a fresh hidden name in its own folder, never replacing anything, so that
// it can be renamed back later; keptPath receives the new path. No content is copied. `purpose`
// tells a start after a kill what to do with it (platform/rewrite/journal/LeftoverCleanup.h).
int RenameAside(const std::string& path, std::string& keptPath, AsideFor purpose);

// Moves a file (or link). Across file systems it copies and then deletes the source. With
// `replace` an existing file at the destination is replaced; a folder there is never replaced.
int MoveFileItem(const std::string& from, const std::string& to, bool replace);

// How a copy takes a symbolic link: as a link, or as a file holding what the link leads to (a copy
// that is changed afterwards must never lead back to the original).
enum class LinkCopy { AsLink, AsContent };

// Copies a file's bytes, mode and modification time (a link by `links`). With `replace` the
// destination is written beside it and renamed over it, so a failed copy leaves it as it was.
// Only a regular file is read: a link to anything else fails (EISDIR, EINVAL), as does a FIFO.
int CopyFileItem(const std::string& from, const std::string& to, bool replace,
                 LinkCopy links = LinkCopy::AsLink);

// Creates a new file holding the bytes (mode 0666 less the umask); EEXIST when something is there
// already. A write that fails removes the file again.
int WriteNewFile(const std::string& path, const std::string& bytes);

// Creates one folder (its parent must exist); EEXIST when something is there already.
int MakeFolder(const std::string& path);

// Creates the folder and every missing folder above it with `mode` (less the umask); stops at the
// first that can be neither made nor found.
void MakeFolders(const std::string& path, mode_t mode);

// Removes a folder only when it is empty.
int RemoveEmptyFolder(const std::string& path);

// Removes a file, or a folder with everything in it.
int RemoveItemTree(const std::string& path);

// The names directly in a folder ("." and ".." left out): folders apart from everything else.
struct FolderListing {
    std::vector<std::string> files;
    std::vector<std::string> folders;
};
int ListFolder(const std::string& path, FolderListing& listing);

// The path with every existing part resolved (links, ".", ".."); a missing rest stays as written.
std::string ResolvedPath(const std::string& path);

// Whether `inner` is `outer` itself or lies below it, comparing the real paths of both (the
// inner path's last element need not exist yet).
bool IsSameOrBelow(const std::string& inner, const std::string& outer);

}  // namespace platform
