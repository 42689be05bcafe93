#include "batch/undo/LeftState.h"

#include "batch/undo/ContentDigest.h"
#include "batch/undo/ItemStateSet.h"
#include "platform/FileOps.h"

#include <atomic>
#include <limits>
#include <map>
#include <mutex>
#include <tuple>

namespace {

std::int64_t Nanoseconds(const struct timespec& time)
{
    return std::int64_t{time.tv_sec} * 1'000'000'000 + time.tv_nsec;
}

// What undo did itself to items (see NoteOwnRename and NoteOwnRestore): an item (device, inode,
// change time) before a rename or a restore, to the inode and change time it had after it.
class OwnChanges {
public:
    void Note(std::uint64_t device, std::uint64_t inode, std::int64_t changed, const struct stat& after)
    {
        const std::lock_guard lock(mutex_);
        changes_[{device, inode, changed}] = {static_cast<std::uint64_t>(after.st_ino),
                                              Nanoseconds(after.st_ctim)};
        recorded_.Insert(device, static_cast<std::uint64_t>(after.st_ino), Nanoseconds(after.st_ctim));
    }

    // A state a run recorded of an item (or one our own changes led it to).
    void Recorded(const LeftState& state)
    {
        if (!state.exists)
            return;
        const std::lock_guard lock(mutex_);
        recorded_.Insert(state.device, state.inode, state.changed);
    }

    void ExpectRecorded(std::size_t more)
    {
        const std::lock_guard lock(mutex_);
        recorded_.Reserve(more);
    }

    bool WasRecorded(std::uint64_t device, std::uint64_t inode, std::int64_t changed) const
    {
        const std::lock_guard lock(mutex_);
        return recorded_.Contains(device, inode, changed);
    }

    // Whether changes of ours alone lead from the item (`inode`, change time `from`) to the item
    // (`toInode`, change time `to`) on the device.
    bool Lead(std::uint64_t device, std::uint64_t inode, std::int64_t from, std::uint64_t toInode,
              std::int64_t to) const
    {
        const std::lock_guard lock(mutex_);
        for (std::size_t step = 0; step < changes_.size(); ++step) {
            const auto it = changes_.find({device, inode, from});
            if (it == changes_.end())
                return false;
            std::tie(inode, from) = it->second;
            if (inode == toInode && from == to)
                return true;
        }
        return false;
    }

    // Whether changes of ours alone lead from the item `inode`, at any of its change times, to the
    // item `toInode`, at any of its change times, on the device.
    bool LeadToInode(std::uint64_t device, std::uint64_t inode, std::uint64_t toInode) const
    {
        const std::lock_guard lock(mutex_);
        for (auto it = changes_.lower_bound({device, inode, std::numeric_limits<std::int64_t>::min()});
             it != changes_.end() && std::get<0>(it->first) == device && std::get<1>(it->first) == inode;
             ++it) {
            auto next = it;
            for (std::size_t step = 0; next != changes_.end() && step < changes_.size(); ++step) {
                if (next->second.first == toInode)
                    return true;
                next = changes_.find({device, next->second.first, next->second.second});
            }
        }
        return false;
    }

    void NoteStatesRecordedByInode()
    {
        if (!recordedByInode_.load(std::memory_order_relaxed))
            recordedByInode_.store(true, std::memory_order_relaxed);
    }
    bool StatesRecordedByInode() const { return recordedByInode_.load(std::memory_order_relaxed); }

private:
    mutable std::mutex mutex_;
    std::map<std::tuple<std::uint64_t, std::uint64_t, std::int64_t>, std::pair<std::uint64_t, std::int64_t>>
        changes_;
    ItemStateSet recorded_;
    std::atomic<bool> recordedByInode_ = false;
};

OwnChanges& OwnChangesMade()
{
    static OwnChanges changes;
    return changes;
}

bool SameOwnerAndMode(const LeftState& a, const LeftState& b)
{
    return a.mode == b.mode && a.owner == b.owner && a.group == b.group;
}

LeftState StateAt(const std::string& fsPath, bool followLink)
{
    struct stat st {};
    if ((followLink ? ::stat(fsPath.c_str(), &st) : ::lstat(fsPath.c_str(), &st)) != 0) {
        LeftState gone;
        gone.recorded = true;
        gone.followsLink = followLink;
        return gone;
    }
    LeftState state = LeftStateOf(st);
    state.followsLink = followLink;
    return state;
}

// The state a look through a final link gives, from a status the caller read that way.
LeftState FollowedStateOf(const struct stat& st)
{
    LeftState state = LeftStateOf(st);
    state.followsLink = true;
    return state;
}

}  // namespace

LeftState LeftStateOf(const struct stat& st)
{
    LeftState state;
    state.recorded = true;
    state.exists = true;
    state.mode = st.st_mode;
    state.owner = st.st_uid;
    state.group = st.st_gid;
    state.device = st.st_dev;
    state.inode = st.st_ino;
    state.size = static_cast<std::uint64_t>(st.st_size);
    state.modified = Nanoseconds(st.st_mtim);
    state.changed = Nanoseconds(st.st_ctim);
    return state;
}

LeftState RecordLeftState(const std::string& fsPath)
{
    LeftState state = StateAt(fsPath, false);
    OwnChangesMade().Recorded(state);
    return state;
}

LeftState RecordLeftFile(const std::string& fsPath)
{
    LeftState state = StateAt(fsPath, true);
    OwnChangesMade().Recorded(state);
    return state;
}

LeftState RecordLeftContent(const std::string& fsPath, std::optional<std::string_view> written,
                            const struct stat* placed)
{
    std::optional<WrittenDigest> digest;
    if (written)
        digest = WrittenDigest{DigestOfBytes(*written), written->size()};
    return RecordLeftContent(fsPath, digest, placed);
}

LeftState RecordLeftContent(const std::string& fsPath, const std::optional<WrittenDigest>& written,
                            const struct stat* placed)
{
    LeftState state = placed ? FollowedStateOf(*placed) : StateAt(fsPath, true);
    OwnChangesMade().Recorded(state);
    if (!state.exists || !S_ISREG(state.mode))
        return state;
    if (written && written->size == state.size)
        state.digest = written->digest;
    else
        state.digest = DigestOfFile(fsPath, state.size, true);
    return state;
}

LeftStateCheck CheckLeftState(const std::string& fsPath, const LeftState& left, const struct stat* followed)
{
    if (!left.recorded)
        return {};
    const LeftState now =
        followed && left.followsLink ? FollowedStateOf(*followed) : StateAt(fsPath, left.followsLink);
    if (!now.exists)
        return {left.exists ? "文件不存在"_t : Text()};
    if (!left.exists)
        return {"文件已被改动"_t};
    const bool sameStatus = now.device == left.device && SameOwnerAndMode(now, left) &&
                            now.size == left.size && now.modified == left.modified;
    if (sameStatus && ((now.inode == left.inode && now.changed == left.changed) ||
                       OwnChangesMade().Lead(left.device, left.inode, left.changed, now.inode, now.changed)))
        return {};
    // The content the run left, under new times or as a new file with the same bytes (a later
    // run's undo gives back what this run left that way): proven by the digest of all of it.
    if (left.digest && S_ISREG(now.mode) && SameOwnerAndMode(now, left) && now.size == left.size &&
        DigestOfFile(fsPath, now.size, left.followsLink) == left.digest)
        return {Text(), now.modified != left.modified};
    return {"文件已被改动"_t};
}

Text LeftStateChange(const std::string& fsPath, const LeftState& left)
{
    return CheckLeftState(fsPath, left).reason;
}

void NoteOwnRename(const struct stat& before, const struct stat& after)
{
    if (before.st_dev == after.st_dev && before.st_ino == after.st_ino)
        OwnChangesMade().Note(before.st_dev, before.st_ino, Nanoseconds(before.st_ctim), after);
}

void ExpectRecordedStates(std::size_t count)
{
    OwnChangesMade().ExpectRecorded(count);
}

bool OwnRestoreMatters(const ItemIdentity& before)
{
    return before.known && (OwnChangesMade().StatesRecordedByInode() ||
                            OwnChangesMade().WasRecorded(before.device, before.inode, before.changed));
}

bool OwnChangesLeadFromItem(std::uint64_t device, std::uint64_t inode, const struct stat& now)
{
    return now.st_dev == device && OwnChangesMade().LeadToInode(device, inode, now.st_ino);
}

void NoteStatesRecordedByInode()
{
    OwnChangesMade().NoteStatesRecordedByInode();
}

void NoteOwnRestore(const ItemIdentity& before, const struct stat& after)
{
    if (before.known && before.device == after.st_dev)
        OwnChangesMade().Note(before.device, before.inode, before.changed, after);
}

int KeepAsideForUndo(const std::string& fsPath, std::string& keptPath, platform::AsideFor purpose)
{
    struct stat before {};
    const bool known = ::lstat(fsPath.c_str(), &before) == 0;
    if (const int error = platform::RenameAside(fsPath, keptPath, purpose))
        return error;
    struct stat after {};
    if (known && ::lstat(keptPath.c_str(), &after) == 0)
        NoteOwnRename(before, after);
    return 0;
}

std::optional<platform::ExactFileTimes> ReadTimesBefore(const std::string& fsPath, ItemIdentity* identity)
{
    struct stat st {};
    if (::stat(fsPath.c_str(), &st) != 0)
        return std::nullopt;
    return TimesBefore(st, identity);
}

platform::ExactFileTimes TimesBefore(const struct stat& st, ItemIdentity* identity)
{
    if (identity)
        *identity = {true, st.st_dev, st.st_ino, Nanoseconds(st.st_ctim)};
    platform::ExactFileTimes times;
    times.modified = st.st_mtim;
    times.accessed = st.st_atim;
    return times;
}
