#include "platform/FileOps.h"

#include "platform/FsPath.h"
#include "platform/RegularFile.h"
#include "platform/RenameAt.h"
#include "platform/RenameWithoutNoReplace.h"
#include "platform/rewrite/journal/JournalWriteError.h"
#include "platform/rewrite/journal/WorkFileJournal.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace platform {

namespace {

int ErrnoOr(int fallback)
{
    return errno != 0 ? errno : fallback;
}

class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    // Closes now and reports the close's result (a late write error shows up here).
    int Close()
    {
        const int result = ::close(fd_);
        fd_ = -1;
        return result == 0 ? 0 : ErrnoOr(EIO);
    }

private:
    int fd_;
};

// Copies every byte from one open file to another, in kernel space where the system can.
int CopyBytes(int in, int out)
{
    bool kernelCopy = true;
    char buffer[1 << 16];
    for (;;) {
        if (kernelCopy) {
            const ssize_t n = ::copy_file_range(in, nullptr, out, nullptr, 1 << 30, 0);
            if (n > 0)
                continue;
            if (n == 0)
                return 0;
            if (errno == EINTR)
                continue;
            if (errno != EXDEV && errno != ENOSYS && errno != EINVAL && errno != EOPNOTSUPP)
                return errno;
            kernelCopy = false;
        }
        const ssize_t got = ::read(in, buffer, sizeof buffer);
        if (got == 0)
            return 0;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        for (ssize_t done = 0; done < got;) {
            const ssize_t put = ::write(out, buffer + done, static_cast<size_t>(got - done));
            if (put < 0) {
                if (errno == EINTR)
                    continue;
                return errno;
            }
            done += put;
        }
    }
}

// Writes the source's bytes, mode and modification time into an open destination.
int FillCopy(int in, const struct stat& source, int out)
{
    if (const int error = CopyBytes(in, out))
        return error;
    if (::fchmod(out, source.st_mode & 07777) != 0)
        return ErrnoOr(EIO);
    const struct timespec times[2] = {source.st_atim, source.st_mtim};
    if (::futimens(out, times) != 0)
        return ErrnoOr(EIO);
    return 0;
}

// A fresh working file beside `to`, created empty with O_EXCL; returns its descriptor.
int CreateTempBeside(const std::string& to, std::string& tempPath)
{
    if (const int error = NoteWorkFolder(FsFolderOf(to))) {
        errno = JournalWriteError(error);
        return -1;
    }
    return CreateWorkFile(FsFolderOf(to), WorkFileKind::Rewrite, tempPath);
}

int CopyLink(const std::string& from, const std::string& to, bool replace)
{
    std::string target(PATH_MAX, '\0');
    const ssize_t n = ::readlink(from.c_str(), target.data(), target.size());
    if (n < 0)
        return ErrnoOr(EIO);
    target.resize(static_cast<size_t>(n));
    if (!replace)
        return ::symlink(target.c_str(), to.c_str()) == 0 ? 0 : ErrnoOr(EIO);
    if (KindOfItem(to) == ItemKind::Folder)
        return EISDIR;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string temp = NewWorkFileName(FsFolderOf(to), WorkFileKind::Rewrite);
        if (temp.empty())
            return ErrnoOr(EIO);
        if (::symlink(target.c_str(), temp.c_str()) != 0) {
            if (errno == EEXIST)
                continue;
            return ErrnoOr(EIO);
        }
        if (::rename(temp.c_str(), to.c_str()) != 0) {
            const int error = ErrnoOr(EIO);
            ::unlink(temp.c_str());
            return error;
        }
        return 0;
    }
    return EEXIST;
}

}  // namespace

ItemKind KindOfItem(const std::string& path)
{
    struct stat st {};
    if (path.empty() || ::lstat(path.c_str(), &st) != 0)
        return ItemKind::None;
    return S_ISDIR(st.st_mode) ? ItemKind::Folder : ItemKind::File;
}

int RenameNoReplace(const std::string& from, const std::string& to)
{
    const int error = RenameAt(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
    if (error != EINVAL && error != ENOSYS)
        return error;
    return RenameWithoutNoReplace(from, to);
}

int ExchangeNames(const std::string& a, const std::string& b)
{
    return ::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE) == 0 ? 0 : ErrnoOr(EIO);
}

int RenameAside(const std::string& path, std::string& keptPath, AsideFor purpose)
{
    const std::string folder = FsFolderOf(path);
    for (int attempt = 0; attempt < 100; ++attempt) {
        keptPath = NewWorkFileName(folder, WorkFileKind::Kept);
        if (const int error = NoteKeptAside(keptPath, path, purpose))
            return JournalWriteError(error);
        const int error = RenameNoReplace(path, keptPath);
        if (error != EEXIST)
            return error;
    }
    return EEXIST;
}

int MoveFileItem(const std::string& from, const std::string& to, bool replace)
{
    if (KindOfItem(to) == ItemKind::Folder)
        return replace ? EISDIR : EEXIST;
    const int renamed =
        replace ? (::rename(from.c_str(), to.c_str()) == 0 ? 0 : ErrnoOr(EIO)) : RenameNoReplace(from, to);
    if (renamed != EXDEV)
        return renamed;
    if (const int copied = CopyFileItem(from, to, replace))
        return copied;
    return ::unlink(from.c_str()) == 0 ? 0 : ErrnoOr(EIO);
}

int CopyFileItem(const std::string& from, const std::string& to, bool replace, LinkCopy links)
{
    struct stat source {};
    if (::lstat(from.c_str(), &source) != 0)
        return ErrnoOr(ENOENT);
    if (S_ISLNK(source.st_mode) && links == LinkCopy::AsLink)
        return CopyLink(from, to, replace);
    if (!S_ISREG(source.st_mode) && !S_ISLNK(source.st_mode))
        return EINVAL;
    // Opened without waiting on a FIFO, and only when it is (or a link leads to) a regular file.
    int openError = 0;
    Fd in(OpenRegularFile(from, openError, &source));
    if (in.get() < 0)
        return openError;

    if (!replace) {
        Fd out(::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
        if (out.get() < 0)
            return ErrnoOr(EIO);
        int error = FillCopy(in.get(), source, out.get());
        if (const int closed = out.Close(); error == 0)
            error = closed;
        if (error)
            ::unlink(to.c_str());
        return error;
    }

    if (KindOfItem(to) == ItemKind::Folder)
        return EISDIR;
    std::string temp;
    Fd out(CreateTempBeside(to, temp));
    if (out.get() < 0)
        return ErrnoOr(EIO);
    int error = FillCopy(in.get(), source, out.get());
    if (const int closed = out.Close(); error == 0)
        error = closed;
    if (error == 0 && ::rename(temp.c_str(), to.c_str()) != 0)
        error = ErrnoOr(EIO);
    if (error)
        ::unlink(temp.c_str());
    return error;
}

int MakeFolder(const std::string& path)
{
    return ::mkdir(path.c_str(), 0777) == 0 ? 0 : ErrnoOr(EIO);
}

void MakeFolders(const std::string& path, mode_t mode)
{
    for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        if (::mkdir(path.substr(0, slash).c_str(), mode) != 0 && errno != EEXIST)
            return;
        if (slash == std::string::npos)
            return;
    }
}

int RemoveEmptyFolder(const std::string& path)
{
    return ::rmdir(path.c_str()) == 0 ? 0 : ErrnoOr(EIO);
}

int RemoveItemTree(const std::string& path)
{
    const ItemKind kind = KindOfItem(path);
    if (kind == ItemKind::None)
        return ENOENT;
    if (kind == ItemKind::File)
        return ::unlink(path.c_str()) == 0 ? 0 : ErrnoOr(EIO);
    FolderListing listing;
    if (const int error = ListFolder(path, listing))
        return error;
    int firstError = 0;
    for (const auto* names : {&listing.files, &listing.folders})
        for (const std::string& name : *names)
            if (const int error = RemoveItemTree(path + "/" + name); error && !firstError)
                firstError = error;
    if (firstError)
        return firstError;
    return RemoveEmptyFolder(path);
}

int ListFolder(const std::string& path, FolderListing& listing)
{
    DIR* dir = ::opendir(path.c_str());
    if (!dir)
        return ErrnoOr(EIO);
    errno = 0;
    while (const struct dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        bool isFolder = entry->d_type == DT_DIR;
        if (entry->d_type == DT_UNKNOWN)
            isFolder = KindOfItem(path + "/" + name) == ItemKind::Folder;
        (isFolder ? listing.folders : listing.files).push_back(name);
    }
    const int error = errno;
    ::closedir(dir);
    std::sort(listing.files.begin(), listing.files.end());
    std::sort(listing.folders.begin(), listing.folders.end());
    return error;
}

std::string ResolvedPath(const std::string& path)
{
    std::string existing = path;
    std::string rest;
    while (!existing.empty()) {
        if (char* real = ::realpath(existing.c_str(), nullptr)) {
            std::string result = real;
            ::free(real);
            if (result == "/" && !rest.empty())
                result.clear();
            return result + rest;
        }
        const auto slash = existing.rfind('/');
        if (slash == std::string::npos)
            return path;
        rest = existing.substr(slash) + rest;
        existing.resize(slash);
    }
    return rest.empty() ? std::string("/") : rest;
}

bool IsSameOrBelow(const std::string& inner, const std::string& outer)
{
    const std::string a = ResolvedPath(inner);
    std::string b = ResolvedPath(outer);
    if (a == b)
        return true;
    if (b.empty() || b.back() != '/')
        b += '/';
    return a.compare(0, b.size(), b) == 0;
}

int WriteNewFile(const std::string& path, const std::string& bytes)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return errno;
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            const int error = n < 0 ? errno : EIO;
            ::close(fd);
            ::unlink(path.c_str());
            return error;
        }
        done += static_cast<std::size_t>(n);
    }
    return ::close(fd) == 0 ? 0 : errno;
}

}  // namespace platform
