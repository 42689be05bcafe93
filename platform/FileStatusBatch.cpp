#include "platform/FileStatusBatch.h"

#include "platform/CallBatch.h"
#include "platform/StatxStatus.h"

#include <fcntl.h>

#include <cerrno>
#include <vector>

namespace platform {

namespace {

void ReadOne(FileStatusRequest& request)
{
    request.error = ::fstatat(request.folder, request.name, &request.status, 0) == 0 ? 0 : errno;
}

}  // namespace

struct FileStatusBatch::Calls {
    explicit Calls(CallBatch::Way way) : calls(way) {}
    CallBatch calls;
    std::vector<BatchedCall> scratch;
};

FileStatusBatch::FileStatusBatch(Way way)
    : calls_(std::make_unique<Calls>(way == Way::Ring ? CallBatch::Way::Ring : CallBatch::Way::SystemCalls))
{
}

FileStatusBatch::~FileStatusBatch() = default;

FileStatusBatch::Way FileStatusBatch::WayTaken() const
{
    return calls_->calls.WayTaken() == CallBatch::Way::Ring ? Way::Ring : Way::SystemCalls;
}

void FileStatusBatch::Read(std::span<FileStatusRequest> requests)
{
    std::vector<BatchedCall>& calls = calls_->scratch;
    calls.clear();
    // AT_NO_AUTOMOUNT: fstatat does not mount what it looks at either.
    for (const FileStatusRequest& request : requests)
        calls.push_back({.kind = BatchedCall::Kind::Status,
                         .fd = request.folder,
                         .path = request.name,
                         .flags = AT_NO_AUTOMOUNT});
    calls_->calls.Run(calls);
    for (std::size_t k = 0; k < requests.size(); ++k) {
        if (calls[k].error == 0 && StatusFromStatx(calls[k].status, requests[k].status))
            requests[k].error = 0;
        else
            // Read again the usual way, so that a refusal reads as the call gives it (and fields a
            // file system leaves out of statx as fstatat fills them).
            ReadOne(requests[k]);
    }
}

}  // namespace platform
