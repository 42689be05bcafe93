#include "SyscallKill.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <map>

namespace {

constexpr int kNotTraced = 77;

// The calls that change what is stored, with the name a report gives them. open and openat count
// only when they may create or change a file.
const std::map<long, const char*>& ChangingCalls()
{
    static const std::map<long, const char*> calls{
        {SYS_write, "write"},
        {SYS_pwrite64, "pwrite64"},
        {SYS_writev, "writev"},
        {SYS_pwritev, "pwritev"},
        {SYS_pwritev2, "pwritev2"},
        {SYS_copy_file_range, "copy_file_range"},
        {SYS_sendfile, "sendfile"},
        {SYS_splice, "splice"},
        {SYS_ftruncate, "ftruncate"},
        {SYS_truncate, "truncate"},
        {SYS_fallocate, "fallocate"},
        {SYS_fsync, "fsync"},
        {SYS_fdatasync, "fdatasync"},
        {SYS_sync_file_range, "sync_file_range"},
        {SYS_rename, "rename"},
        {SYS_renameat, "renameat"},
        {SYS_renameat2, "renameat2"},
        {SYS_link, "link"},
        {SYS_linkat, "linkat"},
        {SYS_symlink, "symlink"},
        {SYS_symlinkat, "symlinkat"},
        {SYS_unlink, "unlink"},
        {SYS_unlinkat, "unlinkat"},
        {SYS_mkdir, "mkdir"},
        {SYS_mkdirat, "mkdirat"},
        {SYS_rmdir, "rmdir"},
        {SYS_chmod, "chmod"},
        {SYS_fchmod, "fchmod"},
        {SYS_fchmodat, "fchmodat"},
        {SYS_chown, "chown"},
        {SYS_fchown, "fchown"},
        {SYS_fchownat, "fchownat"},
        {SYS_lchown, "lchown"},
        {SYS_setxattr, "setxattr"},
        {SYS_lsetxattr, "lsetxattr"},
        {SYS_fsetxattr, "fsetxattr"},
        {SYS_removexattr, "removexattr"},
        {SYS_lremovexattr, "lremovexattr"},
        {SYS_fremovexattr, "fremovexattr"},
        {SYS_utimensat, "utimensat"},
        {SYS_utimes, "utimes"},
        {SYS_utime, "utime"},
        {SYS_futimesat, "futimesat"},
        {SYS_creat, "creat"},
        {SYS_open, "open"},
        {SYS_openat, "openat"},
    };
    return calls;
}

bool OpensForChange(unsigned long flags)
{
    return (flags & (O_WRONLY | O_RDWR | O_CREAT | O_TRUNC)) != 0;
}

bool Changes(const __ptrace_syscall_info& entry)
{
    switch (entry.entry.nr) {
        case SYS_open:
            return OpensForChange(entry.entry.args[1]);
        case SYS_openat:
            return OpensForChange(entry.entry.args[2]);
        default:
            return ChangingCalls().count(static_cast<long>(entry.entry.nr)) != 0;
    }
}

}  // namespace

TracedRun RunTraced(const std::function<void()>& work, int killAfter)
{
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0)
        return {};
    if (child == 0) {
        if (ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0)
            _exit(kNotTraced);
        raise(SIGSTOP);
        try {
            work();
        } catch (...) {
            _exit(1);
        }
        _exit(0);
    }

    TracedRun run;
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFSTOPPED(status)) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
        return run;
    }
    if (ptrace(PTRACE_SETOPTIONS, child, nullptr,
               PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL | PTRACE_O_TRACECLONE | PTRACE_O_TRACEFORK |
                   PTRACE_O_TRACEVFORK) != 0 ||
        ptrace(PTRACE_SYSCALL, child, nullptr, nullptr) != 0) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
        return run;
    }
    run.traced = true;

    std::map<pid_t, __ptrace_syscall_info> entries;  // the call each thread is in
    for (;;) {
        const pid_t tid = waitpid(-1, &status, __WALL);
        if (tid < 0)
            break;  // every traced thread has ended
        if (WIFEXITED(status) || WIFSIGNALED(status)) {
            if (tid == child && WIFEXITED(status))
                run.exitCode = WEXITSTATUS(status);
            entries.erase(tid);
            continue;
        }
        if (!WIFSTOPPED(status))
            continue;
        const int signal = WSTOPSIG(status);
        int deliver = 0;
        if (signal == (SIGTRAP | 0x80)) {
            __ptrace_syscall_info info{};
            ptrace(PTRACE_GET_SYSCALL_INFO, tid, sizeof info, &info);
            if (info.op == PTRACE_SYSCALL_INFO_ENTRY) {
                entries[tid] = info;
            } else if (info.op == PTRACE_SYSCALL_INFO_EXIT && entries.count(tid) && Changes(entries[tid])) {
                ++run.calls;
                const auto name = ChangingCalls().find(static_cast<long>(entries[tid].entry.nr));
                run.lastCall = name != ChangingCalls().end() ? name->second : "?";
                if (run.calls == killAfter && !run.killed) {
                    // The call has returned; nothing of the child runs after it.
                    kill(child, SIGKILL);
                    run.killed = true;
                    continue;
                }
            }
        } else if (signal == SIGTRAP && (status >> 16) != 0) {
            // A new thread or process: it is traced from its start.
        } else if (signal == SIGSTOP) {
            // The stop a new thread starts with (the work itself never stops).
        } else {
            deliver = signal;
        }
        if (!run.killed)
            ptrace(PTRACE_SYSCALL, tid, nullptr, deliver);
    }
    return run;
}
