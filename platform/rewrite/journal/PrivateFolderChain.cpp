#include "platform/rewrite/journal/PrivateFolderChain.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>

namespace platform {

namespace {

enum class Place { OnTheWay, Last };

// The facts GroupHoldsOnlyUser needs, from the system's account and group lists.
bool GroupOfTheUserAlone(gid_t gid, uid_t user)
{
    // The account list is not safe to walk from two threads at once.
    static std::mutex accounts;
    std::lock_guard lock(accounts);
    const passwd* self = ::getpwuid(user);
    const struct group* entry = ::getgrgid(gid);
    if (!self || !entry)
        return false;
    GroupFacts facts{.user = user, .userName = self->pw_name, .userPrimaryGroup = self->pw_gid};
    for (char** listed = entry->gr_mem; *listed; ++listed)
        facts.listedMembers.emplace_back(*listed);
    ::setpwent();
    while (const passwd* account = ::getpwent())
        if (account->pw_gid == gid)
            facts.accountsWithItAsPrimary.push_back(account->pw_uid);
    ::endpwent();
    return GroupHoldsOnlyUser(gid, facts);
}

JournalFolderProblem Judge(const struct stat& st, Place place)
{
    const uid_t user = ::geteuid();
    if (place == Place::Last)
        return st.st_uid != user         ? JournalFolderProblem::NotOwn
               : (st.st_mode & 077) != 0 ? JournalFolderProblem::NotPrivate
                                         : JournalFolderProblem::None;
    if (st.st_uid != user && st.st_uid != 0)
        return JournalFolderProblem::NotOwn;
    if ((st.st_mode & 002) != 0)
        return JournalFolderProblem::NotPrivate;
    if ((st.st_mode & 020) != 0 && !(st.st_uid == user && GroupOfTheUserAlone(st.st_gid, user)))
        return JournalFolderProblem::NotPrivate;
    return JournalFolderProblem::None;
}

// Opens `top` as the user named it (links followed), its missing folders made first.
int OpenTop(const std::string& top, bool create)
{
    if (create) {
        for (std::size_t slash = top.find('/', 1); slash != std::string::npos;
             slash = top.find('/', slash + 1))
            ::mkdir(top.substr(0, slash).c_str(), 0700);
        ::mkdir(top.c_str(), 0700);
    }
    return ::open(top.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

}  // namespace

bool GroupHoldsOnlyUser(gid_t gid, const GroupFacts& facts)
{
    for (const uid_t account : facts.accountsWithItAsPrimary)
        if (account != facts.user)
            return false;
    bool member = facts.userPrimaryGroup == gid;
    for (const std::string& name : facts.listedMembers) {
        if (name != facts.userName)
            return false;
        member = true;
    }
    return member;
}

int OpenPrivateFolderChain(const std::string& top, const std::vector<std::string>& below, bool create,
                           JournalFolderProblem& problem, std::string& folderAtFault)
{
    std::string path = top;
    int fd = OpenTop(top, create);
    for (std::size_t i = 0;; ++i) {
        const Place place = i == below.size() ? Place::Last : Place::OnTheWay;
        struct stat st {};
        problem = fd < 0 || ::fstat(fd, &st) != 0 ? JournalFolderProblem::Unusable : Judge(st, place);
        if (problem != JournalFolderProblem::None) {
            if (fd >= 0)
                ::close(fd);
            folderAtFault = path;
            return -1;
        }
        if (place == Place::Last)
            return fd;
        const std::string& name = below[i];
        // A folder that could not be made tells why (a read-only file system), not that it is missing.
        const int madeError = create && ::mkdirat(fd, name.c_str(), 0700) != 0 && errno != EEXIST ? errno : 0;
        const int next = ::openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        const int openError = next < 0 && errno == ENOENT && madeError ? madeError : errno;
        ::close(fd);
        fd = next;
        errno = openError;
        path += "/" + name;
    }
}

}  // namespace platform
