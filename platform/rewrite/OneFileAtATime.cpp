#include "platform/rewrite/OneFileAtATime.h"

#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>

bool OneFileAtATime::FileKeys::SameFile(const FileKeys& other) const
{
    if (!known || !other.known || byInode != other.byInode)
        return false;
    if (byInode)
        return dev == other.dev && ino == other.ino;
    return folderDev == other.folderDev && folderIno == other.folderIno && name == other.name;
}

OneFileAtATime::FileKeys OneFileAtATime::KeysOf(const std::string& fsPath)
{
    FileKeys keys;
    struct stat st {};
    if (::lstat(fsPath.c_str(), &st) != 0)
        return keys;
    const bool isLink = S_ISLNK(st.st_mode);
    if (isLink && ::stat(fsPath.c_str(), &st) != 0)
        return keys;
    // A file with several links is its inode, whatever name leads to it.
    if (!isLink || (!S_ISDIR(st.st_mode) && st.st_nlink > 1))
        return KeysOf(fsPath, st);
    char resolved[PATH_MAX];
    if (!::realpath(fsPath.c_str(), resolved))
        return keys;
    return KeysOf(resolved, st);
}

const std::pair<dev_t, ino_t>* OneFileAtATime::FolderOf(std::string_view folder)
{
    auto found = folders_.find(folder);
    if (found == folders_.end()) {
        const std::string folderPath(folder);
        struct stat folderSt {};
        if (::stat(folderPath.c_str(), &folderSt) != 0)
            return nullptr;
        found = folders_.emplace(folderPath, std::pair(folderSt.st_dev, folderSt.st_ino)).first;
    }
    return &found->second;
}

namespace {

// The folder part of a path with no link at its end (with its last slash), and its name.
std::pair<std::string_view, std::string_view> FolderAndName(const std::string& target)
{
    const std::size_t slash = target.rfind('/');
    if (slash == std::string::npos)
        return {std::string_view("."), std::string_view(target)};
    return {std::string_view(target).substr(0, slash + 1), std::string_view(target).substr(slash + 1)};
}

bool KnownByInode(const struct stat& st)
{
    return !S_ISDIR(st.st_mode) && st.st_nlink > 1;
}

std::uint64_t Mix(std::uint64_t h, std::uint64_t value)
{
    h ^= value + 0x9E3779B97F4A7C15ULL + (h << 6) + (h >> 2);
    return h;
}

std::uint64_t InodeHash(dev_t dev, ino_t ino)
{
    return Mix(Mix(1, dev), ino);
}

std::uint64_t NameHash(dev_t folderDev, ino_t folderIno, std::string_view name)
{
    return Mix(Mix(Mix(2, folderDev), folderIno), std::hash<std::string_view>()(name));
}

}  // namespace

OneFileAtATime::FileKeys OneFileAtATime::KeysOf(const std::string& target, const struct stat& st)
{
    FileKeys keys;
    if (KnownByInode(st)) {
        keys.known = keys.byInode = true;
        keys.dev = st.st_dev;
        keys.ino = st.st_ino;
        return keys;
    }
    const auto [folder, name] = FolderAndName(target);
    const std::pair<dev_t, ino_t>* folderId = FolderOf(folder);
    if (!folderId)
        return keys;
    keys.known = true;
    keys.folderDev = folderId->first;
    keys.folderIno = folderId->second;
    keys.name = name;
    return keys;
}

std::uint64_t OneFileAtATime::KeyHash(const FileKeys& keys)
{
    return keys.byInode ? InodeHash(keys.dev, keys.ino) : NameHash(keys.folderDev, keys.folderIno, keys.name);
}

void OneFileAtATime::Reserve(std::size_t rows)
{
    rowLinks_.reserve(rows);
    std::size_t size = 64;
    while (size < rows * 2)
        size *= 2;
    if (size > lastRowOfFile_.size()) {
        std::vector<LastRow> old(size);
        old.swap(lastRowOfFile_);
        for (const LastRow& slot : old)
            if (slot.link >= 0)
                lastRowOfFile_[SlotOf(slot.fileHash)] = slot;
    }
}

std::size_t OneFileAtATime::SlotOf(std::uint64_t fileHash) const
{
    // The finaliser of splitmix64: the mixed keys' low bits alone pick the slot.
    std::uint64_t h = (fileHash ^ (fileHash >> 30)) * 0xBF58476D1CE4E5B9ULL;
    h = (h ^ (h >> 27)) * 0x94D049BB133111EBULL;
    h ^= h >> 31;
    const std::size_t mask = lastRowOfFile_.size() - 1;
    for (std::size_t i = h & mask;; i = (i + 1) & mask)
        if (lastRowOfFile_[i].link < 0 || lastRowOfFile_[i].fileHash == fileHash)
            return i;
}

void OneFileAtATime::NoteRow(const FileKeys& keys, int row, std::vector<int>& earlierRows)
{
    earlierRows.clear();
    if (keys.known)
        NoteRow(KeyHash(keys), row, earlierRows);
}

void OneFileAtATime::NoteRow(std::uint64_t fileHash, int row, std::vector<int>& earlierRows)
{
    earlierRows.clear();
    if ((filesNoted_ + 1) * 2 > lastRowOfFile_.size())
        Reserve(std::max<std::size_t>(lastRowOfFile_.size(), rowLinks_.size() + 1));
    LastRow& last = lastRowOfFile_[SlotOf(fileHash)];
    if (last.link < 0) {
        last.fileHash = fileHash;
        ++filesNoted_;
    }
    for (int link = last.link; link >= 0; link = rowLinks_[static_cast<std::size_t>(link)].previous)
        earlierRows.push_back(rowLinks_[static_cast<std::size_t>(link)].row);
    std::reverse(earlierRows.begin(), earlierRows.end());
    rowLinks_.push_back({row, last.link});
    last.link = static_cast<int>(rowLinks_.size()) - 1;
}

OneFileAtATime::DoneFlag OneFileAtATime::Claim(const std::string& fsPath)
{
    return ClaimKeys(KeysOf(fsPath));
}

OneFileAtATime::DoneFlag OneFileAtATime::Claim(const std::string& fsPath, int row,
                                               std::vector<int>& earlierRows)
{
    const FileKeys keys = KeysOf(fsPath);
    NoteRow(keys, row, earlierRows);
    return ClaimKeys(keys);
}

void OneFileAtATime::NoteRowOfOpenedFile(const std::string& path, const struct stat& status, int row,
                                         std::vector<int>& earlierRows)
{
    NoteRow(KeysOf(path, status), row, earlierRows);
}

OneFileAtATime::DoneFlag OneFileAtATime::ClaimKeys(const FileKeys& keys)
{
    for (auto it = claimed_.begin(); it != claimed_.end();) {
        if (keys.SameFile(it->keys))
            it->done->wait(false, std::memory_order_acquire);
        if (it->done->load(std::memory_order_acquire))
            it = claimed_.erase(it);
        else
            ++it;
    }
    auto done = std::make_shared<std::atomic<bool>>(false);
    if (keys.known)
        claimed_.push_back({keys, done});
    return done;
}

void OneFileAtATime::MarkDone(const DoneFlag& done)
{
    if (!done)
        return;
    done->store(true, std::memory_order_release);
    done->notify_all();
}
