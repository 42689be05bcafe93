#include "platform/WorkFileJournal.h"

#include "platform/FsPath.h"
#include "platform/ProcessIdentity.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <mutex>
#include <set>

namespace platform {

namespace {

// This process's journal: opened at the first working file, appended to with one write per line
// (a killed process leaves whole lines; the page cache keeps them across a kill).
struct Journal {
    std::mutex mutex;
    pid_t owner = 0;  // a forked child starts a journal of its own
    std::string tag;
    int fd = -1;
    std::set<std::string> folders;  // noted already
};

Journal& TheJournal()
{
    static Journal journal;
    return journal;
}

void Append(Journal& journal, const std::string& line)
{
    if (journal.fd < 0)
        return;
    const std::string whole = line + "\n";
    for (std::size_t done = 0; done < whole.size();) {
        const ssize_t n = ::write(journal.fd, whole.data() + done, whole.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        done += static_cast<std::size_t>(n);
    }
}

// The journal of this process, opened when needed; the caller holds the mutex.
Journal& OpenJournal()
{
    Journal& journal = TheJournal();
    const pid_t self = ::getpid();
    if (journal.owner == self)
        return journal;
    if (journal.fd >= 0)
        ::close(journal.fd);  // the parent's, inherited through fork
    journal.owner = self;
    journal.tag = ProcessTag();
    journal.folders.clear();
    journal.fd = -1;
    const std::string folder = WorkFileJournalFolder();
    // Folders up to the journal's own, private to the user.
    for (std::size_t slash = folder.find('/', 1); slash != std::string::npos;
         slash = folder.find('/', slash + 1))
        ::mkdir(folder.substr(0, slash).c_str(), 0700);
    ::mkdir(folder.c_str(), 0700);
    const std::string path = folder + "/" + journal.tag;
    journal.fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW, 0600);
    Append(journal, "boot " + BootId());
    return journal;
}

void NoteFolder(const std::string& folder)
{
    Journal& journal = TheJournal();
    std::lock_guard lock(journal.mutex);
    OpenJournal();
    if (journal.folders.insert(folder).second)
        Append(journal, "folder " + EscapeJournalField(folder));
}

std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

}  // namespace

std::string ProcessTag()
{
    return std::to_string(::getpid()) + "." + std::to_string(ProcessStartTime(::getpid()));
}

std::string WorkFilePrefix(WorkFileKind kind, const std::string& tag)
{
    return (kind == WorkFileKind::Rewrite ? ".zb-rewrite-" : ".zb-kept-") + tag + "-";
}

int CreateWorkFile(const std::string& folder, WorkFileKind kind, std::string& path)
{
    NoteFolder(folder);
    std::string tag;
    {
        Journal& journal = TheJournal();
        std::lock_guard lock(journal.mutex);
        tag = OpenJournal().tag;
    }
    path = JoinFsPath(folder, WorkFilePrefix(kind, tag) + "XXXXXX");
    return ::mkostemp(path.data(), O_CLOEXEC);
}

std::string NewWorkFileName(const std::string& folder, WorkFileKind kind)
{
    static std::atomic<unsigned> counter{0};
    NoteFolder(folder);
    std::string tag;
    {
        Journal& journal = TheJournal();
        std::lock_guard lock(journal.mutex);
        tag = OpenJournal().tag;
    }
    for (;;) {
        std::string path =
            JoinFsPath(folder, WorkFilePrefix(kind, tag) + std::to_string(counter.fetch_add(1)));
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0)
            return path;
    }
}

void NoteInPlaceRewrite(const std::string& kept, const std::string& target)
{
    NoteFolder(FolderOf(target));
    Journal& journal = TheJournal();
    std::lock_guard lock(journal.mutex);
    Append(OpenJournal(), "inplace " + EscapeJournalField(kept) + " " + EscapeJournalField(target));
}

void NoteKeptAside(const std::string& kept, const std::string& original)
{
    Journal& journal = TheJournal();
    std::lock_guard lock(journal.mutex);
    Append(OpenJournal(), "aside " + EscapeJournalField(kept) + " " + EscapeJournalField(original));
}

void NoteInPlaceDone(const std::string& kept)
{
    Journal& journal = TheJournal();
    std::lock_guard lock(journal.mutex);
    Append(OpenJournal(), "done " + EscapeJournalField(kept));
}

std::string WorkFileJournalFolder()
{
    std::string state;
    if (const char* xdg = std::getenv("XDG_STATE_HOME"); xdg && xdg[0] == '/') {
        state = xdg;
    } else {
        const char* home = std::getenv("HOME");
        state = std::string(home && home[0] == '/' ? home : "/tmp") + "/.local/state";
    }
    return state + "/zelkbrenvik/work-files";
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
