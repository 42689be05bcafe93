#include "platform/LeftoverCleanup.h"

#include "platform/FileOps.h"
#include "platform/FsPath.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <optional>
#include <set>
#include <sstream>

namespace platform {

namespace {

// A target's state as the journal recorded it while the rewrite went.
struct TargetState {
    unsigned long long dev = 0, ino = 0;
    long long size = 0;
    std::string mtime, ctime;  // "<seconds>.<nanoseconds>"
};

struct InPlaceRewrite {
    std::string target;
    std::optional<TargetState> last;  // none before the first byte was written
    bool done = false;
};

struct JournalContent {
    std::set<std::string> folders;
    std::map<std::string, InPlaceRewrite> inPlace;  // kept copy -> its rewrite
    std::map<std::string, std::string> aside;       // item renamed aside for a replacement -> its name
    int untrusted = 0;                              // lines naming what is not this process's
};

std::string TimeText(const struct timespec& time)
{
    char text[48];
    std::snprintf(text, sizeof text, "%lld.%09ld", static_cast<long long>(time.tv_sec), time.tv_nsec);
    return text;
}

bool SameState(const struct stat& now, const TargetState& then)
{
    return now.st_dev == then.dev && now.st_ino == then.ino && now.st_size == then.size &&
           TimeText(now.st_mtim) == then.mtime && TimeText(now.st_ctim) == then.ctime;
}

std::string FolderOf(const std::string& path)
{
    return SplitFsPath(path).first;
}

std::string NameOf(const std::string& path)
{
    return SplitFsPath(path).second;
}

// A line about `kept` (and the file it stands for) is trusted only for a kept file of this
// process, beside that file, in a folder the journal named.
bool Trusted(const JournalContent& content, const std::string& tag, const std::string& kept,
             const std::string& file)
{
    const std::string name = NameOf(file);
    return kept.starts_with("/") && NameOf(kept).starts_with(WorkFilePrefix(WorkFileKind::Kept, tag)) &&
           FolderOf(kept) == FolderOf(file) && content.folders.contains(FolderOf(kept)) && !name.empty() &&
           name != "." && name != ".." && !IsWorkFileName(name);
}

std::string ReadAll(int fd)
{
    std::string text;
    char buffer[1 << 14];
    for (off_t at = 0;;) {
        const ssize_t got = ::pread(fd, buffer, sizeof buffer, at);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return text;
        text.append(buffer, static_cast<std::size_t>(got));
        at += got;
    }
}

JournalContent ReadJournal(int fd, const std::string& tag)
{
    JournalContent content;
    std::istringstream lines(ReadAll(fd));
    std::string line;
    // Lines naming a kept item and its file, checked once every folder is known.
    std::vector<std::pair<std::string, std::string>> pairs;
    std::vector<std::string> kinds;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string word, first, second;
        words >> word >> first >> second;
        std::string a, b;
        if (word == "folder" && UnescapeJournalField(first, a) && a.starts_with("/")) {
            content.folders.insert(a);
        } else if ((word == "inplace" || word == "aside" || word == "removed") &&
                   UnescapeJournalField(first, a) && UnescapeJournalField(second, b)) {
            kinds.push_back(word);
            pairs.emplace_back(a, b);
            if (word == "inplace")  // known before the lines of its states
                content.inPlace.emplace(a, InPlaceRewrite{b});
        } else if (word == "state" && UnescapeJournalField(first, a) && content.inPlace.contains(a)) {
            TargetState state;
            std::istringstream numbers(line);
            std::string skip;
            numbers >> skip >> skip >> state.dev >> state.ino >> state.size >> state.mtime >> state.ctime;
            if (numbers)
                content.inPlace[a].last = state;
        } else if (word == "done" && UnescapeJournalField(first, a) && content.inPlace.contains(a)) {
            content.inPlace[a].done = true;
        }
    }
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        const auto& [kept, file] = pairs[i];
        if (!Trusted(content, tag, kept, file)) {
            ++content.untrusted;
            content.inPlace.erase(kept);
        } else if (kinds[i] == "aside") {
            content.aside[kept] = file;
        }
        // "removed": a run removed the item and kept it for undo; the exit would have removed it.
    }
    return content;
}

// Copies the kept bytes over the target's own (its inode, links and owner stay), then its old
// times; true when done.
bool PutBytesBack(int kept, int target)
{
    struct stat keptStat {};
    bool ok = ::fstat(kept, &keptStat) == 0;
    off_t at = 0;
    char buffer[1 << 16];
    while (ok) {
        const ssize_t got = ::pread(kept, buffer, sizeof buffer, at);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            ok = got == 0;
            break;
        }
        for (ssize_t put = 0; ok && put < got;) {
            const ssize_t n = ::pwrite(target, buffer + put, static_cast<std::size_t>(got - put), at + put);
            if (n < 0 && errno == EINTR)
                continue;
            ok = n > 0;
            put += n > 0 ? n : 0;
        }
        at += got;
    }
    ok = ok && ::ftruncate(target, at) == 0;
    if (ok) {
        const struct timespec times[2] = {keptStat.st_atim, keptStat.st_mtim};
        ::futimens(target, times);
    }
    return ok && ::fsync(target) == 0;
}

enum class InPlaceOutcome { Restored, NothingToDo, Kept };

// An in-place rewrite that did not complete: the target gets its old bytes back while it is
// exactly what the process left; a target that is gone no longer needs them.
InPlaceOutcome FinishInPlace(const std::string& keptPath, const InPlaceRewrite& rewrite)
{
    if (!rewrite.last)
        return InPlaceOutcome::NothingToDo;  // killed before its first byte went into the target
    const int folder = ::open(FolderOf(keptPath).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return InPlaceOutcome::NothingToDo;
    const int kept =
        ::openat(folder, NameOf(keptPath).c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    struct stat keptStat {
    }, targetStat{};
    InPlaceOutcome outcome = InPlaceOutcome::NothingToDo;
    if (kept >= 0 && ::fstat(kept, &keptStat) == 0 && S_ISREG(keptStat.st_mode) &&
        keptStat.st_uid == ::geteuid()) {
        const int target =
            ::openat(folder, NameOf(rewrite.target).c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (target < 0 && errno == ENOENT)
            outcome = InPlaceOutcome::NothingToDo;  // the user removed the file since
        else if (target >= 0 && ::fstat(target, &targetStat) == 0 && S_ISREG(targetStat.st_mode) &&
                 SameState(targetStat, *rewrite.last) && PutBytesBack(kept, target))
            outcome = InPlaceOutcome::Restored;
        else
            outcome = InPlaceOutcome::Kept;  // changed since (or not writable): the copy stays for the user
        if (target >= 0)
            ::close(target);
    }
    if (kept >= 0)
        ::close(kept);
    ::close(folder);
    return outcome;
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

// Whether a journal's name is a process tag: "<pid>.<start time>[.<random>]".
bool IsTag(const std::string& name)
{
    return IsWorkFileName(".zb-kept-" + name + "-");
}

// Everything one ended process's journal asks for, done once.
void HandleJournal(int journal, const std::string& tag, LeftoverCleanup& result,
                   const std::string& journalPath)
{
    const JournalContent content = ReadJournal(journal, tag);
    if (content.untrusted > 0)
        result.distrusted.push_back({journalPath, JournalDistrust::UntrustedLines});
    std::set<std::string> spared;
    for (const auto& [kept, rewrite] : content.inPlace) {
        if (rewrite.done)
            continue;
        switch (FinishInPlace(kept, rewrite)) {
            case InPlaceOutcome::Restored:
                ++result.restored;
                break;
            case InPlaceOutcome::Kept:
                spared.insert(kept);
                result.kept.push_back({kept, rewrite.target});
                break;
            case InPlaceOutcome::NothingToDo:
                break;
        }
    }
    // An item renamed aside whose replacement never took its name goes back there.
    for (const auto& [kept, original] : content.aside)
        if (KindOfItem(kept) != ItemKind::None && KindOfItem(original) == ItemKind::None &&
            RenameNoReplace(kept, original) == 0)
            ++result.restored;
    for (const std::string& folder : content.folders)
        result.removed += RemoveWorkFilesIn(folder, tag, spared);
    ++result.journals;
}

}  // namespace

LeftoverCleanup RemoveLeftoversOfEndedProcesses()
{
    LeftoverCleanup result;
    result.journalFolder = WorkFileJournalFolder();
    // Made when missing (the first start), so that one that cannot be made is told at once.
    const int folder = OpenJournalFolder(true, result.folderProblem, &result.folderAtFault);
    if (folder < 0)
        return result;
    const int listed = ::dup(folder);
    DIR* dir = listed >= 0 ? ::fdopendir(listed) : nullptr;
    std::vector<std::string> names;
    while (dir) {
        const dirent* entry = ::readdir(dir);
        if (!entry)
            break;
        if (IsTag(entry->d_name) || (entry->d_name[0] == '.' && IsTag(entry->d_name + 1)))
            names.emplace_back(entry->d_name);
    }
    if (dir)
        ::closedir(dir);
    else if (listed >= 0)
        ::close(listed);

    const std::string own = ProcessTag();
    for (const std::string& name : names) {
        if (name == own || name == "." + own)
            continue;
        const std::string path = result.journalFolder + "/" + name;
        const int journal = ::openat(folder, name.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (journal < 0) {
            if (errno == ELOOP)
                result.distrusted.push_back({path, JournalDistrust::NotRegular});
            continue;
        }
        struct stat st {};
        std::optional<JournalDistrust> distrust;
        if (::fstat(journal, &st) != 0 || !S_ISREG(st.st_mode))
            distrust = JournalDistrust::NotRegular;
        else if (st.st_uid != ::geteuid())
            distrust = JournalDistrust::NotOwn;
        else if ((st.st_mode & 022) != 0)
            distrust = JournalDistrust::OpenToOthers;
        if (distrust) {
            result.distrusted.push_back({path, *distrust});
            ::close(journal);
            continue;
        }
        // The lock is free only when the process that held it has ended; a journal whose lock
        // cannot be judged (a file system without locks) is left alone too.
        struct flock lock {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        struct stat named {};
        if (::fcntl(journal, F_OFD_SETLK, &lock) == 0 && ::fstat(journal, &st) == 0 && st.st_nlink > 0 &&
            ::fstatat(folder, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_ino == st.st_ino &&
            named.st_dev == st.st_dev) {
            // A hidden one never took its name (killed while it was made): it names nothing yet.
            if (name[0] != '.')
                HandleJournal(journal, name, result, path);
            ::unlinkat(folder, name.c_str(), 0);
        }
        ::close(journal);
    }
    ::close(folder);
    return result;
}

}  // namespace platform
