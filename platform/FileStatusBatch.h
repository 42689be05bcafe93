#pragma once
// Reads the status of many files, each named in an open folder, with few system calls: one
// io_uring submission for a whole batch where the kernel offers one (platform/CallBatch.h), else
// one fstatat a file.
// Where every call costs a switch into the kernel, a batch of statuses then costs about half of
// what the calls one by one cost. The answers are those of fstatat (links followed): an entry
// the ring could not read is read again by fstatat, so errors come as that call gives them.

#include <sys/stat.h>

#include <cstddef>
#include <memory>
#include <span>

namespace platform {

struct FileStatusRequest {
    int folder = -1;             // an open folder (O_PATH will do) or AT_FDCWD
    const char* name = nullptr;  // the file in it; read while Read runs
    struct stat status {};       // the answer, where error is 0
    int error = 0;               // 0 or the errno value of fstatat
};

class FileStatusBatch {
public:
    enum class Way { Ring, SystemCalls };

    // Ring where the kernel lets the process have one (it may be off or filtered out), else
    // SystemCalls; `way` SystemCalls asks for the calls one by one.
    explicit FileStatusBatch(Way way = Way::Ring);
    ~FileStatusBatch();
    FileStatusBatch(const FileStatusBatch&) = delete;
    FileStatusBatch& operator=(const FileStatusBatch&) = delete;

    // How the statuses are read: Ring only where a ring was set up.
    Way WayTaken() const;

    // Fills the status (or the error) of every request.
    void Read(std::span<FileStatusRequest> requests);

private:
    struct Calls;
    std::unique_ptr<Calls> calls_;
};

}  // namespace platform
