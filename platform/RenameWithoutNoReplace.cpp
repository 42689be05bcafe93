#include "platform/RenameWithoutNoReplace.h"

#include "platform/RenameAt.h"
#include "platform/rewrite/journal/JournalWriteError.h"
#include "platform/rewrite/journal/WorkFileJournal.h"

#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

namespace {

int ErrnoOr(int fallback)
{
    return errno != 0 ? errno : fallback;
}

// The journal names items by whole paths: a later start may run in another folder.
std::string Absolute(const std::string& path)
{
    if (path.starts_with("/"))
        return path;
    char* cwd = ::getcwd(nullptr, 0);
    if (!cwd)
        return path;
    std::string whole = cwd;
    ::free(cwd);
    return whole + (whole.ends_with("/") ? "" : "/") + path;
}

// Answers of link() that say the file system cannot link this file, not that the rename is wrong.
bool CannotLinkHere(int error)
{
    return error == EPERM || error == EMLINK || error == EOPNOTSUPP || error == ENOSYS;
}

// Links `from` to `to`, which fails on a taken name, then takes the old name away. `cannotLink`
// tells the caller to claim the name instead.
int RenameByLink(const std::string& from, const std::string& to, const struct stat& item, bool& cannotLink)
{
    const unsigned long long step = NewRenameStep();
    if (const int error = NoteLinkStep(step, from, to, item))
        return JournalWriteError(error);
    int result = LinkAt(from.c_str(), to.c_str());
    cannotLink = CannotLinkHere(result);
    if (result == 0 && ::unlink(from.c_str()) != 0) {
        result = ErrnoOr(EIO);
        ::unlink(to.c_str());  // the link just made: the file keeps its old name alone
    }
    NoteRenameStepEnd(step);
    return result;
}

// An empty item made at the new name: its state as made, and a handle on it.
struct Claim {
    bool folder = false;
    int fd = -1;  // O_PATH for a folder
    struct stat made {};
};

// Makes the claim: 0, or EEXIST where the name is taken, or the errno of the failure.
int MakeClaim(const std::string& to, Claim& claim)
{
    if (claim.folder) {
        if (::mkdir(to.c_str(), 0) != 0)
            return ErrnoOr(EIO);
        // Read by a handle on what has the name now; another program would have had to remove the
        // folder just made to put its own there.
        claim.fd = ::open(to.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    } else {
        claim.fd = ::open(to.c_str(), O_RDONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0);
        if (claim.fd < 0)
            return ErrnoOr(EIO);
    }
    if (claim.fd < 0 || ::fstat(claim.fd, &claim.made) != 0)
        return EEXIST;
    return 0;
}

// Whether `to` still names the claim, and the claim holds nothing (a rename onto a folder with
// something in it fails by itself).
bool StillTheClaim(const std::string& to, const Claim& claim)
{
    struct stat now {
    }, held{};
    if (::lstat(to.c_str(), &now) != 0 || now.st_dev != claim.made.st_dev || now.st_ino != claim.made.st_ino)
        return false;
    return claim.folder || (::fstat(claim.fd, &held) == 0 && held.st_size == 0 && now.st_size == 0);
}

// A claim the rename did not use goes while it is still the one made and empty; one that another
// program has put something into stays, with the permissions a new item of its kind gets.
void LetGoOf(const std::string& to, const Claim& claim)
{
    struct stat now {};
    if (::lstat(to.c_str(), &now) != 0 || now.st_dev != claim.made.st_dev || now.st_ino != claim.made.st_ino)
        return;
    if (claim.folder ? ::rmdir(to.c_str()) == 0 : StillTheClaim(to, claim) && ::unlink(to.c_str()) == 0)
        return;
    const mode_t mask = CreationMask().value_or(022);
    const std::string held = "/proc/self/fd/" + std::to_string(claim.fd);
    ::chmod(held.c_str(), (claim.folder ? 0777 : 0666) & ~mask);
}

// Makes the new name the rename's own with an empty item of the kind renamed, then renames over it.
int RenameOverClaim(const std::string& from, const std::string& to, bool folder)
{
    const unsigned long long step = NewRenameStep();
    if (const int error = NoteClaimStep(step, to, folder))
        return JournalWriteError(error);
    Claim claim{.folder = folder};
    int result = MakeClaim(to, claim);
    if (result == 0) {
        if (const int error = NoteClaimMade(step, claim.made)) {
            result = JournalWriteError(error);
            LetGoOf(to, claim);
        } else if (!StillTheClaim(to, claim)) {
            result = EEXIST;  // another program has changed or replaced it
            LetGoOf(to, claim);
        } else if (::rename(from.c_str(), to.c_str()) != 0) {
            result = errno == ENOTEMPTY ? EEXIST : ErrnoOr(EIO);
            LetGoOf(to, claim);
        }
    }
    if (claim.fd >= 0)
        ::close(claim.fd);
    NoteRenameStepEnd(step);
    return result;
}

}  // namespace

int RenameWithoutNoReplace(const std::string& fromPath, const std::string& toPath)
{
    const std::string from = Absolute(fromPath);
    const std::string to = Absolute(toPath);
    struct stat item {};
    if (::lstat(from.c_str(), &item) != 0)
        return ErrnoOr(ENOENT);
    if (S_ISDIR(item.st_mode))
        return RenameOverClaim(from, to, true);
    bool cannotLink = false;
    const int linked = RenameByLink(from, to, item, cannotLink);
    return cannotLink ? RenameOverClaim(from, to, false) : linked;
}

}  // namespace platform
