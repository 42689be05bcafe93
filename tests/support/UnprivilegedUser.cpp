#include "UnprivilegedUser.h"

#include "TempDir.h"

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

bool RunsAsRoot()
{
    return ::geteuid() == 0;
}

// In the child: gives up root for good, becoming `uid`. False when the system refuses.
bool DropToOrdinaryUser(uid_t uid)
{
    if (!RunsAsRoot())
        return true;
    return ::setgroups(0, nullptr) == 0 &&
           ::setresgid(kUnprivilegedGid, kUnprivilegedGid, kUnprivilegedGid) == 0 &&
           ::setresuid(uid, uid, uid) == 0 && ::geteuid() != 0;
}

// Runs `step` in a child as `uid` (see AsUnprivilegedUser).
testing::AssertionResult RunAs(uid_t uid, const std::function<void()>& step)
{
    constexpr int kStepFailed = 1;
    constexpr int kCannotDrop = 3;
    // A state folder of the step's own where the test named none of its own (the one below the
    // test program's home is root's): no file is rewritten without a journal.
    const char* named = std::getenv("XDG_STATE_HOME");
    const char* home = std::getenv("HOME");
    std::optional<TempDir> state;
    if (!named || (home && std::string(named) == std::string(home) + "/.local/state")) {
        state.emplace();
        ::chmod(state->path().c_str(), 0700);
        if (RunsAsRoot())
            (void)::chown(state->path().c_str(), uid, kUnprivilegedGid);
    }
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t child = ::fork();
    if (child < 0)
        return testing::AssertionFailure() << "fork failed";
    if (child == 0) {
        if (state)
            ::setenv("XDG_STATE_HOME", state->path().c_str(), 1);
        if (!DropToOrdinaryUser(uid))
            ::_exit(kCannotDrop);
        step();
        const bool failed = testing::Test::HasFailure();
        std::fflush(stdout);
        std::fflush(stderr);
        ::_exit(failed ? kStepFailed : 0);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    const uid_t shownUid = RunsAsRoot() ? uid : ::geteuid();
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
        return testing::AssertionSuccess();
    if (WIFEXITED(status) && WEXITSTATUS(status) == kCannotDrop)
        return testing::AssertionFailure() << "the system refused to give up root for the step";
    if (WIFEXITED(status))
        return testing::AssertionFailure() << "the step as uid " << shownUid << " failed (see above)";
    return testing::AssertionFailure() << "the step as uid " << shownUid << " ended by signal "
                                       << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}

}  // namespace

uid_t UnprivilegedUid()
{
    return RunsAsRoot() ? kUnprivilegedUid : ::geteuid();
}

void GiveToUnprivilegedUser(const std::filesystem::path& path)
{
    if (!RunsAsRoot())
        return;
    (void)::lchown(path.c_str(), kUnprivilegedUid, kUnprivilegedGid);
    if (!std::filesystem::is_directory(std::filesystem::symlink_status(path)))
        return;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(path))
        (void)::lchown(entry.path().c_str(), kUnprivilegedUid, kUnprivilegedGid);
}

testing::AssertionResult AsUnprivilegedUser(const std::function<void()>& step)
{
    return RunAs(kUnprivilegedUid, step);
}

bool CanRunAsUserWithoutAccount()
{
    return RunsAsRoot();
}

testing::AssertionResult AsUserWithoutAccount(const std::function<void()>& step)
{
    if (!RunsAsRoot())
        return testing::AssertionFailure() << "only root can become a user without an account";
    for (uid_t uid = 54321; uid < 54321 + 1000; ++uid)
        if (!::getpwuid(uid))
            return RunAs(uid, step);
    return testing::AssertionFailure() << "every uid tried has an account";
}
