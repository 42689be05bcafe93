#pragma once
// Whole-file reads and crash-safe whole-file writes. A write goes to a new file in the same
// folder that is then renamed over the target, so a crash at any moment leaves either the old
// or the new content, never a mixture.

#include <optional>
#include <string>
#include <string_view>

namespace config {

// Writes `bytes` as the complete new content of `fsPath` (a UTF-8 file-system path). An existing
// target keeps its mode (and, where allowed, its owner); a symbolic link is followed so that the
// link stays. With syncData the data reach the disk before the rename. Returns 0 or the errno
// of the step that failed; on failure the target is untouched and no temporary file remains.
int WriteFileAtomically(const std::string& fsPath, std::string_view bytes, bool syncData);

// The whole content of a file, bounded by the bytes that are really there; nothing when it
// cannot be opened or read, or is not a regular file (a FIFO or a device is never waited on).
std::optional<std::string> ReadWholeFile(const std::string& fsPath);

// The temporary files of writes to `fsPath` start with this name.
std::string TemporaryNamePrefix(const std::string& fsPath);

// Removes temporary files that a crashed writer of `fsPath` left behind. Only the holder of the
// file's lock may call it.
void RemoveStaleTemporaries(const std::string& fsPath);

}  // namespace config
