#include "batch/undo/TimeUndoList.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <optional>

namespace {

// The names of a few thousand files; a block comes from the heap, not a mapping of its own.
constexpr std::size_t kTimeNameBlock = 64 * 1024;
constexpr std::size_t kTimeNameBlocksMax =
    (std::size_t{std::numeric_limits<std::uint32_t>::max()} + 1) / kTimeNameBlock;

constexpr std::int64_t kNanosecondsPerSecond = 1'000'000'000;

// The time as nanoseconds since 1970, when it fits.
std::optional<std::int64_t> NanosecondsOf(const timespec& time)
{
    constexpr std::int64_t kMaxSeconds = std::numeric_limits<std::int64_t>::max() / kNanosecondsPerSecond - 1;
    if (time.tv_sec > kMaxSeconds || time.tv_sec < -kMaxSeconds || time.tv_nsec < 0 ||
        time.tv_nsec >= kNanosecondsPerSecond)
        return std::nullopt;
    return std::int64_t{time.tv_sec} * kNanosecondsPerSecond + time.tv_nsec;
}

timespec TimeOf(std::int64_t nanoseconds)
{
    std::int64_t seconds = nanoseconds / kNanosecondsPerSecond;
    std::int64_t rest = nanoseconds % kNanosecondsPerSecond;
    if (rest < 0) {
        --seconds;
        rest += kNanosecondsPerSecond;
    }
    return {static_cast<time_t>(seconds), static_cast<long>(rest)};
}

}  // namespace

static_assert(sizeof(TimeUndoList::Packed) == 40, "a record per file of 40 bytes");

bool TimeUndoList::StoreName(std::string_view name, Packed& packed)
{
    if (name.size() > std::numeric_limits<std::uint16_t>::max())
        return false;
    if (blocks_.empty() || kTimeNameBlock - blockUsed_ < name.size()) {
        if (blocks_.size() == kTimeNameBlocksMax)
            return false;
        blocks_.push_back(std::make_unique_for_overwrite<char[]>(kTimeNameBlock));
        blockUsed_ = 0;
    }
    std::memcpy(blocks_.back().get() + blockUsed_, name.data(), name.size());
    packed.nameAt = static_cast<std::uint32_t>((blocks_.size() - 1) * kTimeNameBlock + blockUsed_);
    packed.nameLength = static_cast<std::uint16_t>(name.size());
    blockUsed_ += name.size();
    return true;
}

void TimeUndoList::push_back(std::string_view path, const platform::ExactFileTimes& exact,
                             const TimeLeft& left)
{
    // The folder part keeps its "/", so that a path without one (a bare name) has the folder "".
    const std::size_t slash = path.rfind('/');
    const std::string_view folder = path.substr(0, slash == std::string_view::npos ? 0 : slash + 1);
    if (folders_.empty() || folders_.back().second != folder)
        folders_.emplace_back(index_.size(), folder);

    Packed packed;
    packed.left = left;
    const std::optional<std::int64_t> modified = NanosecondsOf(exact.modified);
    const std::optional<std::int64_t> accessed = NanosecondsOf(exact.accessed);
    if (modified && accessed && StoreName(path.substr(folder.size()), packed)) {
        packed.modified = *modified;
        packed.accessed = *accessed;
    } else {
        packed.whole = true;
        whole_.emplace_back(index_.size(), TimeUndoEntry{std::string(path), exact, left});
    }
    index_.push_back(packed);
}

void TimeUndoList::SetLeft(std::size_t i, const TimeLeft& left)
{
    index_[i].left = left;
}

TimeUndoEntry TimeUndoList::operator[](std::size_t i) const
{
    const Packed& p = index_[i];
    if (p.whole) {
        const auto it =
            std::lower_bound(whole_.begin(), whole_.end(), i,
                             [](const auto& kept, std::size_t number) { return kept.first < number; });
        TimeUndoEntry entry = it->second;
        entry.left = p.left;
        return entry;
    }
    const auto folder = std::upper_bound(folders_.begin(), folders_.end(), i,
                                         [](std::size_t number, const auto& f) { return number < f.first; }) -
                        1;
    TimeUndoEntry entry;
    entry.fsPath.reserve(folder->second.size() + p.nameLength);
    entry.fsPath.append(folder->second)
        .append(blocks_[p.nameAt / kTimeNameBlock].get() + p.nameAt % kTimeNameBlock, p.nameLength);
    entry.exact.modified = TimeOf(p.modified);
    entry.exact.accessed = TimeOf(p.accessed);
    entry.left = p.left;
    return entry;
}
