#include "platform/rewrite/OneFileAtATime.h"

#include <sys/stat.h>

#include <climits>
#include <cstdlib>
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

OneFileAtATime::DoneFlag OneFileAtATime::Claim(const std::string& fsPath)
{
    return ClaimKeys(KeysOf(fsPath));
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
