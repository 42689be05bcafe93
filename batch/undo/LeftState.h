#pragma once
// What a run left at a path, so that undo acts only on what is still exactly that.
//
// A run records the state of each item it wrote or changed as soon as the row that changed it is
// done (RowsLeftRecorder); before undo removes, replaces or writes back that item it asks whether
// the item is still what the run left (CheckLeftState). The inode change time is the witness: no
// user can set it back, and every write, chmod, chown, rename or touch -r moves it, whatever the
// file's size. Anything the user changed since (new content, new times, mode or owner, a link or
// another file in its place, the item gone) is left alone and named with the reason.
//
// Undo that writes content back may go on where only times changed: a file whose whole content
// still has the digest the run recorded is the run's, only touched (CheckLeftState says so).

#include "core/text/Text.h"
#include "platform/FileOps.h"
#include "platform/FileTimes.h"

#include <sys/stat.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct LeftState {
    bool recorded = false;  // false: nothing known, the check lets undo act as before
    bool exists = false;
    bool followsLink = false;  // a final symbolic link was followed: the state is its target's
    std::uint32_t mode = 0;  // st_mode: the type (a link in place of a file is a change) and the permissions
    std::uint32_t owner = 0;
    std::uint32_t group = 0;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint64_t size = 0;
    std::int64_t modified = 0;            // nanoseconds since 1970
    std::int64_t changed = 0;             // the inode change time, nanoseconds since 1970
    std::optional<std::uint64_t> digest;  // of the whole content (ContentDigest), where undo needs it
};

// The state that `status` (from lstat) describes.
LeftState LeftStateOf(const struct stat& status);

// The state of the item at `fsPath` now, without following a final symbolic link.
LeftState RecordLeftState(const std::string& fsPath);

// The state of the file at `fsPath`, a final link followed, without a digest: for a record that
// proves the bytes it concerns otherwise.
LeftState RecordLeftFile(const std::string& fsPath);

// The state of the file whose content a run rewrote (a final link followed, as the rewrite did),
// with the digest of its content: of `written` when the caller has the bytes it has just written
// (nothing read again), else of the file read.
// `placed`, when given, is the file's status as the rewrite just put it in place.
LeftState RecordLeftContent(const std::string& fsPath, std::optional<std::string_view> written = std::nullopt,
                            const struct stat* placed = nullptr);
// The same where the caller took the digest of the bytes it wrote (ContentDigest) while they were
// at hand: a rewrite that goes in place later with others (RewriteBatch).
struct WrittenDigest {
    std::uint64_t digest = 0;
    std::uint64_t size = 0;
};
LeftState RecordLeftContent(const std::string& fsPath, const std::optional<WrittenDigest>& written,
                            const struct stat* placed);
// A run that is about to record the states of `count` items says so first: the record of what
// runs left is then made room for at once.
void ExpectRecordedStates(std::size_t count);

struct LeftStateCheck {
    // Empty when undo may act; otherwise why it must leave the item: 文件不存在 (gone) or
    // 文件已被改动 (changed, or another item took its place).
    Text reason;
    // The item's times (or its inode) changed since the run, but its whole content is what the run
    // left: undo goes on, and says that it sets the times back.
    bool onlyTimesChanged = false;
};

// Which item a run found at a path before it rewrote it: a later undo that gives its bytes back
// notes that the new item is that one again (NoteOwnRestore).
struct ItemIdentity {
    bool known = false;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t changed = 0;  // the inode change time, nanoseconds since 1970
};

// Whether the item at `fsPath` is still what `left` describes (always, when nothing was recorded).
// `followed`, when given, is the status of the file `fsPath` leads to (a final link followed), as
// the caller has just read it: it stands for a second look at the path where `left` followed links.
LeftStateCheck CheckLeftState(const std::string& fsPath, const LeftState& left,
                              const struct stat* followed = nullptr);

// CheckLeftState's reason alone.
Text LeftStateChange(const std::string& fsPath, const LeftState& left);

// Undo put an item the run had kept aside back by a rename, which moves its inode change time:
// `before` is the item's status before the rename, `after` at its place after it. A state recorded
// with the old change time still describes the item (nothing else changed it meanwhile).
void NoteOwnRename(const struct stat& before, const struct stat& after);

// Undo gave a file back the bytes and times it had when a run found it as `before` (it checked that
// the file was still what that run left): `after` is the file's status now. A state an earlier run
// recorded with `before`'s change time still describes the file, whatever its inode now.
void NoteOwnRestore(const ItemIdentity& before, const struct stat& after);
// Whether a run recorded the file `before` describes, so that a restore of it is worth noting.
bool OwnRestoreMatters(const ItemIdentity& before);

// A time or attribute change recorded what it left by the item's inode alone (MetadataLeft), not
// by a state the restores could look up: from now on every restore is noted.
void NoteStatesRecordedByInode();
// Whether restores and renames of ours alone made the file `now` (its status) from the item that
// had `inode` on `device`. Change times are not asked for at either end, as a time or attribute
// change's undo does not ask for them on the same inode: a later content run and its undo gave
// the file a new inode, and what else happened to it is judged as on the same inode.
bool OwnChangesLeadFromItem(std::uint64_t device, std::uint64_t inode, const struct stat& now);

// platform::RenameAside for an item a run keeps aside for undo, with the rename noted as ours
// (NoteOwnRename): what an earlier run recorded of the item still holds when undo puts it back.
int KeepAsideForUndo(const std::string& fsPath, std::string& keptPath, platform::AsideFor purpose);

// The modification and access times of the file at `fsPath` (a final link is followed); nothing
// when they cannot be read. Taken before a run changes a file's content, so that undo gives them
// back with the bytes; `identity`, when given, gets which item it was from the same status.
std::optional<platform::ExactFileTimes> ReadTimesBefore(const std::string& fsPath,
                                                        ItemIdentity* identity = nullptr);
// The same from a status the caller has (SafeRewrite::targetStatus after reading the file).
platform::ExactFileTimes TimesBefore(const struct stat& status, ItemIdentity* identity = nullptr);
