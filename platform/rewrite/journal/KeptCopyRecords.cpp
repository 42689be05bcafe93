#include "platform/rewrite/journal/KeptCopyRecords.h"

#include "platform/rewrite/journal/WorkFileJournal.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <sstream>

namespace platform {

namespace {

constexpr char kPrefix[] = "kept-";

std::string RecordName(const struct stat& copy)
{
    return kPrefix + std::to_string(copy.st_dev) + "-" + std::to_string(copy.st_ino);
}

// The record's text, when it is a private file of the user's own.
bool ReadRecord(int folder, const std::string& name, std::string& text)
{
    const int fd = ::openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st {};
    const bool trusted = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
                         (st.st_mode & 022) == 0 && st.st_size < 65536;
    text.clear();
    char buffer[4096];
    for (ssize_t n = 0; trusted && (n = ::read(fd, buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    ::close(fd);
    return trusted;
}

}  // namespace

void RecordKeptCopy(int journalFolder, const std::string& copy, const std::string& file)
{
    struct stat st {};
    if (journalFolder < 0 || ::lstat(copy.c_str(), &st) != 0)
        return;
    const std::string name = RecordName(st);
    const int fd =
        ::openat(journalFolder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    const std::string line = "kept " + EscapeJournalField(copy) + " " + EscapeJournalField(file) + "\n";
    const bool written = ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
    ::close(fd);
    if (!written)
        ::unlinkat(journalFolder, name.c_str(), 0);  // a torn record would name nothing
}

std::vector<KeptCopyRecord> KeptCopiesStillThere(int journalFolder)
{
    std::vector<KeptCopyRecord> still;
    // A listing of its own: a duplicate of the folder's descriptor would share (and move) the
    // position of the caller's listing.
    const int listed =
        journalFolder >= 0 ? ::openat(journalFolder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1;
    DIR* dir = listed >= 0 ? ::fdopendir(listed) : nullptr;
    if (!dir) {
        if (listed >= 0)
            ::close(listed);
        return still;
    }
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(dir))
        if (std::string_view(entry->d_name).starts_with(kPrefix))
            names.emplace_back(entry->d_name);
    ::closedir(dir);
    for (const std::string& name : names) {
        std::string text;
        if (!ReadRecord(journalFolder, name, text))
            continue;
        std::istringstream words(text);
        std::string word, copyField, fileField;
        KeptCopyRecord record;
        words >> word >> copyField >> fileField;
        struct stat st {};
        if (word == "kept" && UnescapeJournalField(copyField, record.copy) &&
            UnescapeJournalField(fileField, record.file) && ::lstat(record.copy.c_str(), &st) == 0 &&
            S_ISREG(st.st_mode) && RecordName(st) == name)
            still.push_back(std::move(record));
        else
            ::unlinkat(journalFolder, name.c_str(), 0);  // the user has dealt with it
    }
    return still;
}

}  // namespace platform
