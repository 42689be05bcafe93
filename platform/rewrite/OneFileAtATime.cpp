#include "platform/rewrite/OneFileAtATime.h"

#include <sys/stat.h>
#include <climits>
#include <cstdlib>
#include <string>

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
    if (!S_ISDIR(st.st_mode) && st.st_nlink > 1) {
        keys.known = keys.byInode = true;
        keys.dev = st.st_dev;
        keys.ino = st.st_ino;
        return keys;
    }
    std::string target = fsPath;
    if (isLink) {
        char resolved[PATH_MAX];
        if (!::realpath(fsPath.c_str(), resolved))
            return keys;
        target = resolved;
    }
    const std::size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string(".") : target.substr(0, slash + 1);
    auto found = folders_.find(folder);
    if (found == folders_.end()) {
        struct stat folderSt {};
        if (::stat(folder.c_str(), &folderSt) != 0)
            return keys;
        found = folders_.emplace(folder, std::pair(folderSt.st_dev, folderSt.st_ino)).first;
    }
    keys.known = true;
    keys.folderDev = found->second.first;
    keys.folderIno = found->second.second;
    keys.name = target.substr(slash == std::string::npos ? 0 : slash + 1);
    return keys;
}

std::string OneFileAtATime::KeyText(const FileKeys& keys)
{
    const auto number = [](auto value) { return std::to_string(value); };
    if (keys.byInode)
        return number(keys.dev) + ":" + number(keys.ino);
    return number(keys.folderDev) + ":" + number(keys.folderIno) + "/" + keys.name;
}

OneFileAtATime::DoneFlag OneFileAtATime::Claim(const std::string& fsPath)
{
    return ClaimKeys(KeysOf(fsPath));
}

OneFileAtATime::DoneFlag OneFileAtATime::Claim(const std::string& fsPath, int row,
                                               std::vector<int>& earlierRows)
{
    const FileKeys keys = KeysOf(fsPath);
    earlierRows.clear();
    if (keys.known) {
        std::vector<int>& rows = rowsOfFile_[KeyText(keys)];
        earlierRows = rows;
        rows.push_back(row);
    }
    return ClaimKeys(keys);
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
