#include "batch/fileops/DownloadedFile.h"

#include "platform/FileOps.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace {

// A new hidden file in the folder with the whole body; returns 0 or the errno of the failure.
int WriteBeside(const std::string& folder, std::string_view body, std::string& path)
{
    static std::atomic<unsigned> counter{0};
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        path = folder + "/.zb-download-" + std::to_string(::getpid()) + "-" +
               std::to_string(counter.fetch_add(1));
        fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            return errno;
    }
    if (fd < 0)
        return EEXIST;
    int error = 0;
    while (!body.empty()) {
        const ssize_t n = ::write(fd, body.data(), body.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            error = n < 0 ? errno : EIO;
            break;
        }
        body.remove_prefix(static_cast<std::size_t>(n));
    }
    if (::close(fd) != 0 && !error)
        error = errno;
    if (error)
        ::unlink(path.c_str());
    return error;
}

}  // namespace

TransferOutcome SaveDownloadedFile(std::string_view body, const std::string& destination,
                                   std::vector<std::string>* createdFolders, DuplicatePrompt* prompt)
{
    TransferOutcome outcome;
    outcome.finalPath = destination;
    if ((outcome.error = MakeMissingFolders(destination, createdFolders)))
        return outcome;
    const auto slash = destination.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string(".") : destination.substr(0, slash);
    std::string written;
    if ((outcome.error = WriteBeside(folder, body, written)))
        return outcome;
    outcome = MoveOrCopyItem(written, destination, true, false, createdFolders, prompt);
    if (platform::ItemExists(written))  // skipped, stopped or failed: the download goes
        platform::RemoveItemTree(written);
    for (PathChangeEntry& change : outcome.changes)
        change.oldPath.clear();
    return outcome;
}
