#include "platform/FileLease.h"

#include <fcntl.h>
#include <signal.h>

#include <atomic>
#include <cerrno>
#include <utility>

namespace platform {

namespace {

// Whether a lease break's signal goes nowhere: set once by IgnoreLeaseBreakSignal.
std::atomic<bool> gBreakSignalIgnored{false};

bool SigioIgnored()
{
    struct sigaction now {};
    if (::sigaction(SIGIO, nullptr, &now) != 0)
        return false;
    if (now.sa_handler == SIG_IGN)
        return true;
    if (now.sa_handler != SIG_DFL || (now.sa_flags & SA_SIGINFO) != 0)
        return false;
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    return ::sigaction(SIGIO, &ignore, nullptr) == 0;
}

// The break is seen by asking, not by a signal: its signal must not end the process.
bool BreakSignalHarmless(int fd)
{
    return gBreakSignalIgnored || ::fcntl(fd, F_SETSIG, SIGURG) == 0;
}

}  // namespace

void IgnoreLeaseBreakSignal()
{
    gBreakSignalIgnored = SigioIgnored();
}

ReadLease::ReadLease(int fd) : fd_(fd)
{
    if (!BreakSignalHarmless(fd_))
        return;
    if (::fcntl(fd_, F_SETLEASE, F_RDLCK) == 0)
        state_ = State::Held;
    else if (errno == EAGAIN)
        state_ = State::WriterOpen;
}

ReadLease::~ReadLease()
{
    // The signal set for the descriptor may stay: with the lease gone nothing sends it.
    if (state_ == State::Held)
        ::fcntl(fd_, F_SETLEASE, F_UNLCK);
}

bool ReadLease::Unbroken() const
{
    return state_ == State::Held && ::fcntl(fd_, F_GETLEASE) == F_RDLCK;
}

WriteLease::WriteLease(int fd) : fd_(fd)
{
    held_ = BreakSignalHarmless(fd_) && ::fcntl(fd_, F_SETLEASE, F_WRLCK) == 0;
}

WriteLease::~WriteLease()
{
    Release();
}

bool WriteLease::KeepsWritersOut() const
{
    // Broken by a reader it is on its way to a read lease (F_RDLCK), which keeps writers out
    // still; broken by a writer, or timed out, it reads F_UNLCK.
    if (!held_)
        return false;
    const int now = ::fcntl(fd_, F_GETLEASE);
    return now == F_WRLCK || now == F_RDLCK;
}

void WriteLease::Release()
{
    if (std::exchange(held_, false))
        ::fcntl(fd_, F_SETLEASE, F_UNLCK);
}

}  // namespace platform
