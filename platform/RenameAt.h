#pragma once
// renameat2, the way the platform's renames that never replace reach the kernel, with a stand-in
// for tests of a file system that does not know RENAME_NOREPLACE (FUSE file systems such as
// bindfs, network file systems). On such a file system the kernel itself answers ENOENT for a
// missing item and EEXIST for a taken name, before it asks the file system, which answers EINVAL
// and renames nothing.

namespace platform {

// renameat2(fromDir, from, toDir, to, flags): 0 or the errno.
int RenameAt(int fromDir, const char* from, int toDir, const char* to, unsigned flags);

// Tests: while on, every rename with RENAME_NOREPLACE (also those CallBatch makes) is answered as
// on such a file system, and none of them is made.
void SetNoReplaceStandIn(bool on);
bool NoReplaceStandIn();

// link(from, to) without following a link at `from`: 0 or the errno.
int LinkAt(const char* from, const char* to);

// Tests: while on, LinkAt answers as a file system without hard links (EPERM where the kernel
// itself finds nothing wrong), and links nothing.
void SetNoHardLinksStandIn(bool on);

}  // namespace platform
