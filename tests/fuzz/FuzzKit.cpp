#include "FuzzKit.h"

#include "core/services/Messages.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace fuzz {
namespace {

class QuietHost final : public UiHost {
public:
    int ShowMessage(const Text&, int, const Text&) override { return kButtonOk; }
    void ShowStatus(const Text&) override {}
};

void WriteAll(int fd, std::string_view bytes)
{
    if (ftruncate(fd, 0) != 0)
        std::abort();
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written =
            pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        if (written <= 0)
            std::abort();
        done += static_cast<std::size_t>(written);
    }
}

std::string ScratchFolder()
{
    const char* base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::getenv("TMPDIR");
    std::string pattern = std::string(base ? base : "/tmp") + "/zb-fuzz-XXXXXX";
    if (!mkdtemp(pattern.data()))
        std::abort();
    return pattern;
}

// The scratch folder goes when the process ends normally; a crashed run leaves it for the report.
struct ScratchFolderOwner {
    std::string path = ScratchFolder();
    ~ScratchFolderOwner()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

}  // namespace

void Prepare()
{
    static QuietHost host;
    static const bool installed = (InstallUiHost(&host), true);
    (void)installed;
}

const std::string& AsMemoryFile(std::string_view bytes)
{
    static const int fd = memfd_create("zb-fuzz-input", 0);
    static const std::string path = "/proc/self/fd/" + std::to_string(fd);
    if (fd < 0)
        std::abort();
    WriteAll(fd, bytes);
    return path;
}

const std::string& AsScratchFile(std::string_view bytes, std::string_view extension)
{
    static ScratchFolderOwner folder;
    static std::string path;
    path = folder.path + "/input." + std::string(extension);
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        std::abort();
    WriteAll(fd, bytes);
    close(fd);
    return path;
}

std::pair<std::string_view, std::string_view> SplitAt(std::string_view bytes, std::string_view separator)
{
    const auto at = bytes.find(separator);
    if (at == std::string_view::npos)
        return {bytes, {}};
    return {bytes.substr(0, at), bytes.substr(at + separator.size())};
}

}  // namespace fuzz
