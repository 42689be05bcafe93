#pragma once
// An error of a step refused because the state folder's journal took no line for it (a read-only
// or full state folder): the errno of that write, told apart from the errnos of the step itself,
// so that a row says the state folder is at fault and not the user's file system.

namespace platform {

constexpr int kJournalWriteErrorBase = 1 << 20;  // above every errno

constexpr int JournalWriteError(int error)
{
    return kJournalWriteErrorBase + error;
}

constexpr bool IsJournalWriteError(int error)
{
    return error >= kJournalWriteErrorBase;
}

// The errno of the journal's write.
constexpr int JournalWriteErrno(int error)
{
    return IsJournalWriteError(error) ? error - kJournalWriteErrorBase : error;
}

}  // namespace platform
