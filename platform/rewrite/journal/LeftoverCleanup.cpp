#include "platform/rewrite/journal/LeftoverCleanup.h"

#include "platform/FileOps.h"
#include "platform/FsPath.h"
#include "platform/rewrite/journal/InPlaceRecovery.h"
#include "platform/rewrite/journal/KeptCopyRecords.h"
#include "platform/rewrite/journal/RenameStepRecovery.h"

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

struct InPlaceRewrite {
    std::string target;
    std::string newFile;               // empty when the journal named none
    std::optional<NotedTarget> noted;  // none before the first byte was written
    bool done = false;
};

struct JournalContent {
    std::set<std::string> folders;
    std::map<std::string, InPlaceRewrite> inPlace;  // kept copy -> its rewrite
    std::map<std::string, std::string> aside;       // item renamed aside for a replacement -> its name
    int untrusted = 0;                              // lines naming what is not this process's
};

std::string FolderOf(const std::string& path)
{
    return SplitFsPath(path).first;
}

std::string NameOf(const std::string& path)
{
    return SplitFsPath(path).second;
}

// A line about `kept` (and the file it stands for) is trusted only for a kept file of this
// process, beside that file, in a folder the journal named; the file of an in-place rewrite's new
// bytes likewise.
bool Trusted(const JournalContent& content, const std::string& tag, const std::string& kept,
             const std::string& file, const std::string* newFile)
{
    const std::string name = NameOf(file);
    return kept.starts_with("/") && NameOf(kept).starts_with(WorkFilePrefix(WorkFileKind::Kept, tag)) &&
           FolderOf(kept) == FolderOf(file) && content.folders.contains(FolderOf(kept)) && !name.empty() &&
           name != "." && name != ".." && !IsWorkFileName(name) &&
           (!newFile || newFile->empty() ||
            (FolderOf(*newFile) == FolderOf(file) &&
             NameOf(*newFile).starts_with(WorkFilePrefix(WorkFileKind::Rewrite, tag))));
}

// The journal's whole lines. A line is written at once with its line end, before the step it
// announces; a kill inside that write (which the kernel may cut where the line crosses a page)
// leaves it without its end, and its step was never taken: it is no line at all, and no sign of
// a journal written by another hand.
std::string ReadCompleteLines(int fd)
{
    std::string text;
    char buffer[1 << 14];
    for (off_t at = 0;;) {
        const ssize_t got = ::pread(fd, buffer, sizeof buffer, at);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        text.append(buffer, static_cast<std::size_t>(got));
        at += got;
    }
    const std::size_t end = text.rfind('\n');
    text.resize(end == std::string::npos ? 0 : end + 1);
    return text;
}

JournalContent ReadJournal(int fd, const std::string& tag)
{
    JournalContent content;
    std::istringstream lines(ReadCompleteLines(fd));
    std::string line;
    // Lines naming a kept item and its file, checked once every folder is known.
    std::vector<std::pair<std::string, std::string>> pairs;
    std::vector<std::string> kinds;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string word, first, second, third;
        words >> word >> first >> second >> third;
        std::string a, b, c;
        if (word == "folder" && UnescapeJournalField(first, a) && a.starts_with("/")) {
            content.folders.insert(a);
        } else if ((word == "inplace" || word == "aside" || word == "removed") &&
                   UnescapeJournalField(first, a) && UnescapeJournalField(second, b)) {
            kinds.push_back(word);
            pairs.emplace_back(a, b);
            if (word == "inplace")  // known before the line of its state
                content.inPlace.emplace(
                    a, InPlaceRewrite{b, third.empty() || !UnescapeJournalField(third, c) ? std::string() : c,
                                      std::nullopt, false});
        } else if (word == "state" && UnescapeJournalField(first, a) && content.inPlace.contains(a)) {
            NotedTarget noted;
            std::istringstream numbers(line);
            std::string skip;
            numbers >> skip >> skip >> noted.dev >> noted.ino;
            if (numbers && !content.inPlace[a].noted)
                content.inPlace[a].noted = noted;
        } else if (word == "done" && UnescapeJournalField(first, a) && content.inPlace.contains(a)) {
            content.inPlace[a].done = true;
        }
    }
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        const auto& [kept, file] = pairs[i];
        const auto rewrite = content.inPlace.find(kept);
        const std::string* newFile =
            kinds[i] == "inplace" && rewrite != content.inPlace.end() ? &rewrite->second.newFile : nullptr;
        if (!Trusted(content, tag, kept, file, newFile)) {
            ++content.untrusted;
            content.inPlace.erase(kept);
        } else if (kinds[i] == "aside") {
            content.aside[kept] = file;
        }
        // "removed": a run removed the item and kept it for undo; the exit would have removed it.
    }
    return content;
}

// Removes the working files of `tag` directly in `folder`, except those in `spared`; those that
// could not be removed go to `left` (the folder itself where it cannot be read; a folder that is
// gone holds nothing).
int RemoveWorkFilesIn(const std::string& folder, const std::string& tag, const std::set<std::string>& spared,
                      std::vector<std::string>& left)
{
    const std::string prefixes[] = {WorkFilePrefix(WorkFileKind::Rewrite, tag),
                                    WorkFilePrefix(WorkFileKind::Kept, tag)};
    FolderListing listing;
    if (const int error = ListFolder(folder, listing)) {
        if (error != ENOENT && error != ENOTDIR)
            left.push_back(folder);
        return 0;
    }
    int removed = 0;
    for (const auto* names : {&listing.files, &listing.folders})
        for (const std::string& name : *names)
            for (const std::string& prefix : prefixes) {
                const std::string path = JoinFsPath(folder, name);
                if (!name.starts_with(prefix) || spared.contains(path))
                    continue;
                if (RemoveItemTree(path) == 0)
                    ++removed;
                else
                    left.push_back(path);
            }
    return removed;
}

// Whether a journal's name is a process tag: "<pid>.<start time>[.<random>]".
bool IsTag(const std::string& name)
{
    return IsWorkFileName(".zb-kept-" + name + "-");
}

// Everything one ended process's journal asks for, done once; false when some of its working
// files are still there (the journal then stays for the next start to try again).
bool HandleJournal(int journal, const std::string& tag, LeftoverCleanup& result,
                   const std::string& journalPath, int journalFolder)
{
    const JournalContent content = ReadJournal(journal, tag);
    // Before the items renamed aside go back: a rename aside may be one of these steps.
    RenameStepsFinished steps = FinishRenameSteps(ReadCompleteLines(journal), content.folders);
    result.renamesFinished += steps.renamesFinished;
    result.claimsRemoved += steps.claimsRemoved;
    result.claimsLeft.insert(result.claimsLeft.end(), steps.claimsLeft.begin(), steps.claimsLeft.end());
    if (content.untrusted > 0 || steps.untrusted > 0)
        result.distrusted.push_back({journalPath, JournalDistrust::UntrustedLines});
    std::set<std::string> spared;
    for (const auto& [kept, rewrite] : content.inPlace) {
        if (rewrite.done)
            continue;
        const InPlaceResult finished =
            FinishInPlace(kept, rewrite.target, rewrite.newFile, rewrite.noted ? &*rewrite.noted : nullptr);
        switch (finished.outcome) {
            case InPlaceOutcome::Restored:
                ++result.restored;
                break;
            case InPlaceOutcome::ChangedByOther:
            case InPlaceOutcome::NotRestored:
                spared.insert(finished.visible);
                result.kept.push_back({finished.visible, rewrite.target,
                                       finished.outcome == InPlaceOutcome::ChangedByOther
                                           ? KeptWhy::ChangedByOther
                                           : KeptWhy::NotRestored,
                                       finished.error});
                RecordKeptCopy(journalFolder, finished.visible, rewrite.target);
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
    std::vector<std::string> left;
    for (const std::string& folder : content.folders)
        result.removed += RemoveWorkFilesIn(folder, tag, spared, left);
    ++result.journals;
    result.notRemoved.insert(result.notRemoved.end(), left.begin(), left.end());
    return left.empty();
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
    // Read before this start keeps any: those are named as this start's own.
    std::vector<KeptCopyRecord> earlier = KeptCopiesStillThere(folder);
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
        constexpr int kFlags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
        int journal = ::openat(folder, name.c_str(), O_RDWR | kFlags);
        // A state folder that is read-only now: the journal is still read and acted on (its lock
        // is then a read lock, which a living process's write lock refuses all the same).
        const bool readOnly = journal < 0 && (errno == EROFS || errno == EACCES);
        if (readOnly)
            journal = ::openat(folder, name.c_str(), O_RDONLY | kFlags);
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
        lock.l_type = readOnly ? F_RDLCK : F_WRLCK;
        lock.l_whence = SEEK_SET;
        struct stat named {};
        if (::fcntl(journal, F_OFD_SETLK, &lock) == 0 && ::fstat(journal, &st) == 0 && st.st_nlink > 0 &&
            ::fstatat(folder, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_ino == st.st_ino &&
            named.st_dev == st.st_dev) {
            // A hidden one never took its name (killed while it was made): it names nothing yet.
            const bool finished = name[0] == '.' || HandleJournal(journal, name, result, path, folder);
            if (finished)
                ::unlinkat(folder, name.c_str(), 0);  // where it cannot go, the next start finds all done
        }
        ::close(journal);
    }
    ::close(folder);
    for (KeptCopyRecord& record : earlier)
        result.kept.push_back({std::move(record.copy), std::move(record.file), KeptWhy::Earlier, 0});
    return result;
}

}  // namespace platform
