#include "platform/rewrite/journal/WorkFileJournal.h"

#include "platform/FsPath.h"
#include "platform/ProcessIdentity.h"
#include "platform/XdgFolders.h"
#include "platform/rewrite/journal/KeptCopyRecords.h"
#include "platform/rewrite/journal/LockedJournalFile.h"
#include "platform/rewrite/journal/PrivateFolderChain.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <mutex>
#include <random>
#include <set>
#include <string_view>
#include <vector>

namespace platform {

namespace {

// This process's journal: opened at the first working file, appended to with one write per line
// (a killed process leaves whole lines; the page cache keeps them across a kill), and locked for
// the life of the process.
struct Journal {
    std::mutex mutex;
    pid_t owner = 0;  // a forked child has a tag and a journal of its own
    std::string tag;
    bool opened = false;  // tried already
    int openError = 0;    // why the journal could not be made in a usable folder (tried again)
    int folderFd = -1;
    int fd = -1;
    std::set<std::string> folders;  // noted already
};

Journal& TheJournal()
{
    static Journal journal;
    return journal;
}

std::string RandomPart()
{
    unsigned char bytes[8] = {};
    std::size_t got = 0;
    while (got < sizeof bytes) {
        const ssize_t n = ::getrandom(bytes + got, sizeof bytes - got, 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    if (got < sizeof bytes) {
        // No random source: the time in nanoseconds still tells two processes apart.
        struct timespec now {};
        ::clock_gettime(CLOCK_REALTIME, &now);
        const auto mixed = static_cast<unsigned long long>(now.tv_nsec) ^
                           (static_cast<unsigned long long>(now.tv_sec) << 30);
        for (std::size_t i = 0; i < sizeof bytes; ++i)
            bytes[i] = static_cast<unsigned char>(mixed >> (8 * i));
    }
    static const char kHex[] = "0123456789abcdef";
    std::string text;
    for (const unsigned char byte : bytes) {
        text += kHex[byte >> 4];
        text += kHex[byte & 15];
    }
    return text;
}

// 0, or the errno of a line that could not be written whole (a full disk, a quota): the caller
// must not touch what the line was to announce. A part of a line is taken back, so that a later
// line is read as a line of its own.
int Append(Journal& journal, const std::string& line)
{
    if (journal.fd < 0)
        return journal.openError;
    const off_t before = ::lseek(journal.fd, 0, SEEK_END);
    const std::string whole = line + "\n";
    for (std::size_t done = 0; done < whole.size();) {
        const ssize_t n = ::write(journal.fd, whole.data() + done, whole.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            const int error = n < 0 ? errno : ENOSPC;
            if (before >= 0 && ::ftruncate(journal.fd, before) != 0)
                journal.openError = error;  // a torn line stays: nothing more is trusted to it
            return error;
        }
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

void CloseJournal(Journal& journal)
{
    if (journal.fd >= 0)
        ::close(journal.fd);
    if (journal.folderFd >= 0)
        ::close(journal.folderFd);
    journal.fd = -1;
    journal.folderFd = -1;
}

// This process's tag; after a fork the child takes a new one. The caller holds the mutex.
void TakeOver(Journal& journal)
{
    const pid_t self = OwnProcessId();
    if (journal.owner == self)
        return;
    // The parent's descriptors, inherited through fork: closing them here leaves its lock alone.
    CloseJournal(journal);
    journal.owner = self;
    journal.tag = std::to_string(self) + "." + std::to_string(ProcessStartTime(self)) + "." + RandomPart();
    journal.opened = false;
    journal.folders.clear();
}

// The journal of this process, opened and locked when first needed; the caller holds the mutex.
Journal& OpenJournal()
{
    Journal& journal = TheJournal();
    TakeOver(journal);
    if (journal.opened)
        return journal;
    journal.opened = true;
    journal.openError = 0;
    JournalFolderProblem problem = JournalFolderProblem::None;
    journal.folderFd = OpenJournalFolder(true, problem);
    if (journal.folderFd < 0) {
        // Without a home there is no journal at all, as the start has told. A journal folder that
        // cannot be had now (a read-only file system, another owner) fails every line instead: no
        // working file may be made that no later start would know of.
        if (problem != JournalFolderProblem::NoHome) {
            journal.openError = problem == JournalFolderProblem::Unusable && errno ? errno : EACCES;
            journal.opened = false;  // tried again at the next line: the folder may be usable by then
        }
        return journal;
    }
    // Locked before it can be seen: a start's cleanup takes a journal whose lock is free.
    journal.fd = CreateLockedJournalFile(journal.folderFd, journal.tag);
    if (journal.fd < 0) {
        // No journal at all rather than one without its lock; the error tells a full folder.
        const int error = errno ? errno : EIO;
        CloseJournal(journal);
        journal.openError = error;
    }
    if (journal.openError != 0) {
        CloseJournal(journal);
        journal.opened = false;  // tried again at the next line: the disk may have room by then
        return journal;
    }
    Append(journal, "boot " + BootId());
    return journal;
}

int AppendLine(const std::string& line)
{
    Journal& journal = TheJournal();
    std::lock_guard lock(journal.mutex);
    return Append(OpenJournal(), line);
}

int NoteFolder(const std::string& folder)
{
    Journal& journal = TheJournal();
    std::lock_guard lock(journal.mutex);
    OpenJournal();
    if (journal.folders.contains(folder))
        return 0;
    const int error = Append(journal, "folder " + EscapeJournalField(folder));
    if (!error && journal.fd >= 0)
        journal.folders.insert(folder);
    return error;
}

constexpr const char* kProgramStateName = "zelkbrenvik";
constexpr const char* kJournalFolderName = "work-files";

// $XDG_STATE_HOME, else ~/.local/state; empty without a usable home.
std::string StateFolder()
{
    return XdgBaseFolder(XdgKind::kState);
}

// "<digits>.<digits>[.<hex>]-" at the start of `rest`.
bool StartsWithTag(std::string_view rest)
{
    std::size_t i = 0;
    int dots = 0;
    bool digitSeen = false;
    for (; i < rest.size(); ++i) {
        const char c = rest[i];
        if (c == '-')
            break;
        if (c == '.') {
            if (!digitSeen || ++dots > 2)
                return false;
            digitSeen = false;
            continue;
        }
        const bool hex = (c >= '0' && c <= '9') || (dots == 2 && c >= 'a' && c <= 'f');
        if (!hex)
            return false;
        digitSeen = true;
    }
    return i < rest.size() && digitSeen && dots >= 1;
}

}  // namespace

std::string ProcessTag()
{
    Journal& journal = TheJournal();
    std::lock_guard lock(journal.mutex);
    TakeOver(journal);
    return journal.tag;
}

std::string WorkFilePrefix(WorkFileKind kind, const std::string& tag)
{
    return (kind == WorkFileKind::Rewrite ? ".zb-rewrite-" : ".zb-kept-") + tag + "-";
}

bool IsWorkFileName(const std::string& name)
{
    for (const std::string_view prefix : {std::string_view(".zb-rewrite-"), std::string_view(".zb-kept-")})
        if (name.starts_with(prefix) && StartsWithTag(std::string_view(name).substr(prefix.size())))
            return true;
    return false;
}

int NoteWorkFolder(const std::string& folder)
{
    return NoteFolder(folder);
}

int CreateWorkFile(const std::string& folder, WorkFileKind kind, std::string& path, mode_t mode)
{
    if (const int error = NoteFolder(folder)) {
        errno = error;
        return -1;
    }
    // Six random letters after the prefix; `path` keeps its room from one attempt to the next.
    path = JoinFsPath(folder, WorkFilePrefix(kind, ProcessTag()));
    const std::size_t prefixSize = path.size();
    static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    thread_local std::mt19937_64 random(std::random_device{}());
    for (int attempt = 0; attempt < 100; ++attempt) {
        path.resize(prefixSize);
        std::uint64_t bits = random();
        for (int i = 0; i < 6; ++i, bits /= 62)
            path += kLetters[bits % 62];
        const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

std::optional<mode_t> CreationMask()
{
    static const std::optional<mode_t> mask = []() -> std::optional<mode_t> {
        FILE* status = std::fopen("/proc/self/status", "re");
        if (!status)
            return std::nullopt;
        std::optional<mode_t> found;
        char line[256];
        unsigned value = 0;
        while (std::fgets(line, sizeof line, status))
            if (std::sscanf(line, "Umask: %o", &value) == 1) {
                found = static_cast<mode_t>(value);
                break;
            }
        std::fclose(status);
        return found;
    }();
    return mask;
}

std::string NewWorkFileName(const std::string& folder, WorkFileKind kind)
{
    static std::atomic<unsigned> counter{0};
    if (const int error = NoteFolder(folder)) {
        errno = error;
        return std::string();
    }
    const std::string prefix = WorkFilePrefix(kind, ProcessTag());
    for (;;) {
        std::string path = JoinFsPath(folder, prefix + std::to_string(counter.fetch_add(1)));
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0)
            return path;
    }
}

int NoteInPlaceRewrite(const std::string& kept, const std::string& target, const std::string& newFile)
{
    if (const int error = NoteFolder(FsFolderOf(target)))
        return error;
    return AppendLine("inplace " + EscapeJournalField(kept) + " " + EscapeJournalField(target) + " " +
                      EscapeJournalField(newFile));
}

int NoteInPlaceState(const std::string& kept, int targetFd)
{
    struct stat st {};
    if (::fstat(targetFd, &st) != 0)
        return errno ? errno : EIO;
    char numbers[160];
    std::snprintf(numbers, sizeof numbers, " %llu %llu %lld %lld.%09ld %lld.%09ld",
                  static_cast<unsigned long long>(st.st_dev), static_cast<unsigned long long>(st.st_ino),
                  static_cast<long long>(st.st_size), static_cast<long long>(st.st_mtim.tv_sec),
                  st.st_mtim.tv_nsec, static_cast<long long>(st.st_ctim.tv_sec), st.st_ctim.tv_nsec);
    return AppendLine("state " + EscapeJournalField(kept) + numbers);
}

int NoteKeptAside(const std::string& kept, const std::string& original, AsideFor purpose)
{
    if (const int error = NoteFolder(FsFolderOf(kept)))
        return error;
    return AppendLine((purpose == AsideFor::Replacement ? "aside " : "removed ") + EscapeJournalField(kept) +
                      " " + EscapeJournalField(original));
}

int NoteInPlaceDone(const std::string& kept)
{
    return AppendLine("done " + EscapeJournalField(kept));
}

unsigned long long NewRenameStep()
{
    static std::atomic<unsigned long long> counter{0};
    return ++counter;
}

int NoteLinkStep(unsigned long long step, const std::string& from, const std::string& to,
                 const struct stat& item)
{
    for (const std::string* path : {&from, &to})
        if (const int error = NoteFolder(FsFolderOf(*path)))
            return error;
    return AppendLine("link " + std::to_string(step) + " " + EscapeJournalField(from) + " " +
                      EscapeJournalField(to) + " " + std::to_string(item.st_dev) + " " +
                      std::to_string(item.st_ino));
}

int NoteClaimStep(unsigned long long step, const std::string& to, bool folder)
{
    if (const int error = NoteFolder(FsFolderOf(to)))
        return error;
    // The file system's clock as it stamps new items: the claim's change time is this or later.
    struct timespec now {};
    ::clock_gettime(CLOCK_REALTIME_COARSE, &now);
    char time[48];
    std::snprintf(time, sizeof time, " %lld.%09ld", static_cast<long long>(now.tv_sec), now.tv_nsec);
    return AppendLine("claim " + std::to_string(step) + " " + EscapeJournalField(to) +
                      (folder ? " folder" : " file") + time);
}

int NoteClaimMade(unsigned long long step, const struct stat& claim)
{
    char numbers[96];
    std::snprintf(numbers, sizeof numbers, " %llu %llu %lld.%09ld",
                  static_cast<unsigned long long>(claim.st_dev),
                  static_cast<unsigned long long>(claim.st_ino), static_cast<long long>(claim.st_ctim.tv_sec),
                  claim.st_ctim.tv_nsec);
    return AppendLine("claimed " + std::to_string(step) + numbers);
}

int NoteRenameStepEnd(unsigned long long step)
{
    return AppendLine("stepped " + std::to_string(step));
}

void RememberVisibleCopy(const std::string& copy, const std::string& file)
{
    Journal& journal = TheJournal();
    std::lock_guard lock(journal.mutex);
    OpenJournal();
    if (journal.folderFd >= 0)
        RecordKeptCopy(journal.folderFd, copy, file);
}

bool StartWorkFileJournal()
{
    Journal& journal = TheJournal();
    std::lock_guard lock(journal.mutex);
    return OpenJournal().fd >= 0;
}

void EndWorkFileJournal()
{
    Journal& journal = TheJournal();
    std::lock_guard lock(journal.mutex);
    if (journal.owner != OwnProcessId())
        return;
    if (journal.fd >= 0)
        ::unlinkat(journal.folderFd, journal.tag.c_str(), 0);
    CloseJournal(journal);
    journal.opened = false;  // a working file made after this opens a new one
    journal.folders.clear();
}

std::string WorkFileJournalFolder()
{
    const std::string state = StateFolder();
    return state.empty() ? state : state + "/" + kProgramStateName + "/" + kJournalFolderName;
}

int OpenJournalFolder(bool create, JournalFolderProblem& problem, std::string* folderAtFault)
{
    const std::string state = StateFolder();
    if (state.empty()) {
        problem = JournalFolderProblem::NoHome;
        return -1;
    }
    std::string fault;
    const int fd =
        OpenPrivateFolderChain(state, {kProgramStateName, kJournalFolderName}, create, problem, fault);
    if (folderAtFault)
        *folderAtFault = fault;
    return fd;
}

std::string EscapeJournalField(const std::string& path)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(path.size());
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= ' ' || byte == '%' || byte == 0x7F) {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 15];
        } else {
            out += c;
        }
    }
    return out;
}

bool UnescapeJournalField(const std::string& field, std::string& path)
{
    const auto digit = [](char c) {
        return c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
    };
    path.clear();
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] != '%') {
            path += field[i];
            continue;
        }
        if (i + 2 >= field.size())
            return false;
        const int high = digit(field[i + 1]);
        const int low = digit(field[i + 2]);
        if (high < 0 || low < 0)
            return false;
        path += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return !path.empty();
}

}  // namespace platform
