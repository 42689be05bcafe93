// The cores a process may use follow its affinity (as taskset sets it) and a control group's CPU
// quota, whatever the machine has.

#include "platform/UsableCores.h"

#include <gtest/gtest.h>

#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

namespace {

// UsableCores in a child process whose affinity is the first `count` processors this one may use;
// -1 when the child could not be made.
int UsableCoresPinnedTo(int count)
{
    cpu_set_t own;
    CPU_ZERO(&own);
    if (::sched_getaffinity(0, sizeof own, &own) != 0)
        return -1;
    cpu_set_t pinned;
    CPU_ZERO(&pinned);
    for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < count; ++cpu)
        if (CPU_ISSET(cpu, &own)) {
            CPU_SET(cpu, &pinned);
            ++taken;
        }
    const pid_t child = ::fork();
    if (child < 0)
        return -1;
    if (child == 0) {
        if (::sched_setaffinity(0, sizeof pinned, &pinned) != 0)
            ::_exit(255);
        ::_exit(platform::UsableCores());
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

}  // namespace

TEST(UsableCores, FollowTheAffinityOfTheProcess)
{
    const int own = platform::UsableCores();
    ASSERT_GE(own, 1);
    EXPECT_EQ(UsableCoresPinnedTo(1), 1);
    cpu_set_t set;
    CPU_ZERO(&set);
    ASSERT_EQ(::sched_getaffinity(0, sizeof set, &set), 0);
    const int allowed = CPU_COUNT(&set);
    if (allowed >= 2) {
        // A quota, where one is set, may allow fewer: never more than this process may use.
        EXPECT_EQ(UsableCoresPinnedTo(2), std::min(2, own));
    }
    EXPECT_LE(own, allowed);
}

TEST(UsableCores, AControlGroupQuotaCountsInWholeCoresRoundedUp)
{
    struct Case {
        const char* cpuMax;
        int cores;
    };
    const std::vector<Case> cases = {
        {"max 100000", 0},   {"100000 100000", 1}, {"150000 100000\n", 2},
        {"50000 100000", 1}, {"400000 100000", 4}, {"", 0},
        {"garbage", 0},      {"200000 0", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::CoresOfCpuMax(c.cpuMax), c.cores) << c.cpuMax;
}
