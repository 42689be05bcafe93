// Linked into every benchmark program: the state the program keeps for itself (the journal of its
// working files) goes into a folder of this process's own, made before main and removed when the
// program ends. A benchmark ends without the program's exit routine, which would end the journal,
// and must leave nothing in the state folder of the user who runs it.

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

class PrivateStateFolder {
public:
    PrivateStateFolder() : owner_(::getpid())
    {
        const char* temp = std::getenv("TMPDIR");
        std::string pattern = std::string(temp && temp[0] == '/' ? temp : "/tmp") + "/zb-bench-state-XXXXXX";
        if (!::mkdtemp(pattern.data())) {
            // Without it the journal would go into the user's own state folder.
            std::perror("bench: no private state folder");
            ::_exit(1);
        }
        path_ = pattern;
        ::setenv("XDG_STATE_HOME", path_.c_str(), 1);
    }
    ~PrivateStateFolder()
    {
        if (::getpid() != owner_)
            return;  // a forked child leaves the folder to the benchmark
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    PrivateStateFolder(const PrivateStateFolder&) = delete;
    PrivateStateFolder& operator=(const PrivateStateFolder&) = delete;

private:
    std::string path_;
    pid_t owner_;
};

const PrivateStateFolder kPrivateStateFolder;

}  // namespace
