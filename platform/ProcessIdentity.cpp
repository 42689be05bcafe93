#include "platform/ProcessIdentity.h"

#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <iterator>
#include <sstream>

namespace platform {

namespace {

// -1 until asked; a forked child forgets them (it has another id and may give up root).
std::atomic<long> gOwnId{-1};
std::atomic<long> gOwnUser{-1};
std::atomic<long> gOwnGroup{-1};

void ForgetOwnIdentity()
{
    for (std::atomic<long>* slot : {&gOwnId, &gOwnUser, &gOwnGroup})
        slot->store(-1, std::memory_order_relaxed);
}

template <typename Ask>
long Remembered(std::atomic<long>& slot, Ask ask)
{
    static const bool forgottenAtFork = ::pthread_atfork(nullptr, nullptr, ForgetOwnIdentity) == 0;
    (void)forgottenAtFork;
    long value = slot.load(std::memory_order_relaxed);
    if (value < 0) {
        value = static_cast<long>(ask());
        slot.store(value, std::memory_order_relaxed);
    }
    return value;
}

}  // namespace

pid_t OwnProcessId()
{
    return static_cast<pid_t>(Remembered(gOwnId, ::getpid));
}

uid_t OwnUser()
{
    return static_cast<uid_t>(Remembered(gOwnUser, ::geteuid));
}

gid_t OwnGroup()
{
    return static_cast<gid_t>(Remembered(gOwnGroup, ::getegid));
}

std::uint64_t ProcessStartTime(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    const std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The name in parentheses may hold spaces and parentheses itself: the fields follow the last ')'.
    const std::size_t close = stat.rfind(')');
    if (close == std::string::npos)
        return 0;
    std::istringstream fields(stat.substr(close + 1));
    std::string field;
    // Field 3 (the state) is the first after the name; the start time is field 22.
    for (int number = 3; number <= 22; ++number) {
        if (!(fields >> field))
            return 0;
        if (number == 3 && (field == "Z" || field == "X"))
            return 0;  // ended, only waiting for its parent
    }
    try {
        return std::stoull(field);
    } catch (...) {
        return 0;
    }
}

std::string BootId()
{
    std::ifstream in("/proc/sys/kernel/random/boot_id");
    std::string id;
    std::getline(in, id);
    return id;
}

}  // namespace platform
