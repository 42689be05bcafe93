#include "platform/PrivateFolderChain.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

enum class Place { OnTheWay, Last };

JournalFolderProblem Judge(const struct stat& st, Place place)
{
    const uid_t user = ::geteuid();
    if (place == Place::Last)
        return st.st_uid != user         ? JournalFolderProblem::NotOwn
               : (st.st_mode & 077) != 0 ? JournalFolderProblem::NotPrivate
                                         : JournalFolderProblem::None;
    return st.st_uid != user && st.st_uid != 0 ? JournalFolderProblem::NotOwn
           : (st.st_mode & 022) != 0           ? JournalFolderProblem::NotPrivate
                                               : JournalFolderProblem::None;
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
        if (create)
            ::mkdirat(fd, name.c_str(), 0700);
        const int next = ::openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        ::close(fd);
        fd = next;
        path += "/" + name;
    }
}

}  // namespace platform
