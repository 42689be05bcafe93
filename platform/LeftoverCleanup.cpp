#include "platform/LeftoverCleanup.h"

#include "platform/FileOps.h"
#include "platform/FsPath.h"
#include "platform/ProcessIdentity.h"
#include "platform/WorkFileJournal.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace platform {

namespace {

struct JournalContent {
    std::string bootId;
    std::set<std::string> folders;
    std::map<std::string, std::string> inPlace;  // kept copy -> its target
    std::map<std::string, std::string> aside;    // item renamed aside -> where it was
    std::set<std::string> done;                  // kept copies whose rewrite completed
};

JournalContent ReadJournal(const std::string& path)
{
    JournalContent content;
    std::ifstream in(path, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string word, first, second;
        words >> word >> first >> second;
        std::string a, b;
        if (word == "boot")
            content.bootId = first;
        else if (word == "folder" && UnescapeJournalField(first, a))
            content.folders.insert(a);
        else if (word == "inplace" && UnescapeJournalField(first, a) && UnescapeJournalField(second, b))
            content.inPlace[a] = b;
        else if (word == "aside" && UnescapeJournalField(first, a) && UnescapeJournalField(second, b))
            content.aside[a] = b;
        else if (word == "done" && UnescapeJournalField(first, a))
            content.done.insert(a);
    }
    return content;
}

// Copies the kept bytes over the target's own (its inode, links and owner stay); true when done.
bool PutBytesBack(const std::string& kept, const std::string& target)
{
    const int in = ::open(kept.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    const int out = ::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    struct stat inStat {
    }, outStat{};
    bool ok = in >= 0 && out >= 0 && ::fstat(in, &inStat) == 0 && ::fstat(out, &outStat) == 0 &&
              S_ISREG(inStat.st_mode) && S_ISREG(outStat.st_mode);
    off_t at = 0;
    char buffer[1 << 16];
    while (ok) {
        const ssize_t got = ::pread(in, buffer, sizeof buffer, at);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            ok = got == 0;
            break;
        }
        for (ssize_t put = 0; ok && put < got;) {
            const ssize_t n = ::pwrite(out, buffer + put, static_cast<std::size_t>(got - put), at + put);
            if (n < 0 && errno == EINTR)
                continue;
            ok = n > 0;
            put += n > 0 ? n : 0;
        }
        at += got;
    }
    ok = ok && ::ftruncate(out, at) == 0 && ::fsync(out) == 0;
    if (in >= 0)
        ::close(in);
    if (out >= 0)
        ::close(out);
    return ok;
}

// Removes the working files of `tag` directly in `folder`, except those in `spared`.
int RemoveWorkFilesIn(const std::string& folder, const std::string& tag, const std::set<std::string>& spared)
{
    const std::string prefixes[] = {WorkFilePrefix(WorkFileKind::Rewrite, tag),
                                    WorkFilePrefix(WorkFileKind::Kept, tag)};
    FolderListing listing;
    if (ListFolder(folder, listing) != 0)
        return 0;
    int removed = 0;
    for (const auto* names : {&listing.files, &listing.folders})
        for (const std::string& name : *names)
            for (const std::string& prefix : prefixes)
                if (name.starts_with(prefix) && !spared.contains(JoinFsPath(folder, name)) &&
                    RemoveItemTree(JoinFsPath(folder, name)) == 0)
                    ++removed;
    return removed;
}

// "<pid>.<start time>" -> its parts; false for any other name.
bool ParseTag(const std::string& name, pid_t& pid, std::uint64_t& start)
{
    const std::size_t dot = name.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == name.size())
        return false;
    if (name.find_first_not_of("0123456789.") != std::string::npos ||
        name.find('.', dot + 1) != std::string::npos)
        return false;
    try {
        pid = static_cast<pid_t>(std::stol(name.substr(0, dot)));
        start = std::stoull(name.substr(dot + 1));
    } catch (...) {
        return false;
    }
    return true;
}

}  // namespace

LeftoverCleanup RemoveLeftoversOfEndedProcesses()
{
    LeftoverCleanup result;
    const std::string journals = WorkFileJournalFolder();
    FolderListing listing;
    if (ListFolder(journals, listing) != 0)
        return result;
    const std::string own = ProcessTag();
    for (const std::string& name : listing.files) {
        pid_t pid = 0;
        std::uint64_t start = 0;
        if (name == own || !ParseTag(name, pid, start))
            continue;
        const std::string journalPath = journals + "/" + name;
        const JournalContent content = ReadJournal(journalPath);
        if (ProcessStillRuns(pid, start, content.bootId))
            continue;
        // A file whose old bytes cannot be put back keeps its copy and the journal, for the next start.
        std::set<std::string> spared;
        for (const auto& [kept, target] : content.inPlace) {
            if (content.done.contains(kept) || KindOfItem(kept) != ItemKind::File)
                continue;
            if (PutBytesBack(kept, target))
                ++result.restored;
            else
                spared.insert(kept);
        }
        // An item renamed aside whose replacement never took its name goes back there.
        for (const auto& [kept, original] : content.aside)
            if (KindOfItem(kept) != ItemKind::None && KindOfItem(original) == ItemKind::None &&
                RenameNoReplace(kept, original) == 0)
                ++result.restored;
        for (const std::string& folder : content.folders)
            result.removed += RemoveWorkFilesIn(folder, name, spared);
        if (spared.empty())
            ::unlink(journalPath.c_str());
        ++result.journals;
    }
    return result;
}

}  // namespace platform
