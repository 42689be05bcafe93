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

OneFileAtATime::FileKeys OneFileAtATime::KeysOf(const std::string& target, const struct stat& st)
{
    FileKeys keys;
    if (!S_ISDIR(st.st_mode) && st.st_nlink > 1) {
        keys.known = keys.byInode = true;
        keys.dev = st.st_dev;
        keys.ino = st.st_ino;
        return keys;
    }
    const std::size_t slash = target.rfind('/');
    const std::string_view folder =
        slash == std::string::npos ? std::string_view(".") : std::string_view(target).substr(0, slash + 1);
    auto found = folders_.find(folder);
    if (found == folders_.end()) {
        const std::string folderPath(folder);
        struct stat folderSt {};
        if (::stat(folderPath.c_str(), &folderSt) != 0)
            return keys;
        found = folders_.emplace(folderPath, std::pair(folderSt.st_dev, folderSt.st_ino)).first;
    }
    keys.known = true;
    keys.folderDev = found->second.first;
    keys.folderIno = found->second.second;
    keys.name = target.substr(slash == std::string::npos ? 0 : slash + 1);
    return keys;
}

std::uint64_t OneFileAtATime::KeyHash(const FileKeys& keys)
{
    const auto mix = [](std::uint64_t h, std::uint64_t value) {
        h ^= value + 0x9E3779B97F4A7C15ULL + (h << 6) + (h >> 2);
        return h;
    };
    if (keys.byInode)
        return mix(mix(1, keys.dev), keys.ino);
    return mix(mix(mix(2, keys.folderDev), keys.folderIno), std::hash<std::string>()(keys.name));
}

void OneFileAtATime::NoteRow(const FileKeys& keys, int row, std::vector<int>& earlierRows)
{
    earlierRows.clear();
    if (!keys.known)
        return;
    const auto last = lastRowOfFile_.try_emplace(KeyHash(keys), -1).first;
    for (int link = last->second; link >= 0; link = rowLinks_[static_cast<std::size_t>(link)].previous)
        earlierRows.push_back(rowLinks_[static_cast<std::size_t>(link)].row);
    std::reverse(earlierRows.begin(), earlierRows.end());
    rowLinks_.push_back({row, last->second});
    last->second = static_cast<int>(rowLinks_.size()) - 1;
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
