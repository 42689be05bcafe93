#pragma once
// Runs many independent system calls of a few kinds with few switches into the kernel: one
// io_uring submission for a whole batch where the kernel offers one, else each call as it is.
// Where every call costs a switch into the kernel, a batch then costs a good part less than the
// calls one by one. Each call is answered as the call itself answers: 0 or the errno, and for a
// status what statx gives. The calls of one batch are made in no particular order, and a caller
// batches only calls that do not depend on one another, unless it asks for them in turn: each
// call then begins once the one before it has ended, whatever its answer.

#include <fcntl.h>
#include <sys/stat.h>

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace platform {

struct BatchedCall {
    enum class Kind {
        Fsync,     // fsync(fd)
        Status,    // statx(fd, path, flags, STATX_BASIC_STATS | STATX_BTIME)
        Exchange,  // renameat2(AT_FDCWD, path, AT_FDCWD, otherPath, RENAME_EXCHANGE)
        Rename,    // renameat2(fd, path, fd, otherPath, flags)
        Unlink,    // unlinkat(AT_FDCWD, path, 0)
        Close,     // close(fd)
        Open,      // openat(AT_FDCWD, path, flags): the descriptor in `result`
        Read,      // pread(fd, buffer, length, offset): the count in `result`
    };
    Kind kind = Kind::Fsync;
    int fd = AT_FDCWD;
    const char* path = "";       // read while Run runs
    const char* otherPath = "";  // Exchange and Rename only
    // Status: AT_SYMLINK_NOFOLLOW, AT_EMPTY_PATH, ...; Open: O_RDONLY, ...; Rename: RENAME_NOREPLACE, ...
    int flags = 0;
    void* buffer = nullptr;  // Read only
    std::size_t length = 0;
    off_t offset = 0;
    // The answer: 0 or the errno value; EINPROGRESS where the kernel took the call and then gave
    // up the ring without answering (it never does so in practice): whether it acted is unknown.
    int error = 0;
    struct statx status {};  // Status: the answer where error is 0
    long result = 0;         // Open and Read: the answer where error is 0
};

class CallBatch {
public:
    enum class Way { Ring, SystemCalls };
    enum class Order { Any, InTurn };

    // Ring where the kernel lets the process have one that takes every kind (it may be off or
    // filtered out), else SystemCalls; `way` SystemCalls asks for the calls one by one.
    explicit CallBatch(Way way = Way::Ring);
    ~CallBatch();
    CallBatch(const CallBatch&) = delete;
    CallBatch& operator=(const CallBatch&) = delete;

    Way WayTaken() const;

    // Makes every call and fills in its answer; InTurn: one after the other, in their order.
    void Run(std::span<BatchedCall> calls, Order order = Order::Any);

private:
    struct Ring;
    std::unique_ptr<Ring> ring_;
};

}  // namespace platform
