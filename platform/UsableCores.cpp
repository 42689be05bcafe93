#include "platform/UsableCores.h"

#include <sched.h>

#include <algorithm>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <thread>

namespace platform {
namespace {

// The processors the affinity mask allows; 0 when it cannot be read.
int AffinityCores()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (::sched_getaffinity(0, sizeof set, &set) != 0)
        return 0;
    return CPU_COUNT(&set);
}

// The process's control group (version 2) below the mount point, from /proc/self/cgroup's line
// "0::/path"; empty when there is none.
std::string OwnControlGroup()
{
    std::ifstream in("/proc/self/cgroup");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("0::", 0) == 0)
            return line.substr(3);
    return {};
}

// The quota of one cpu.max file in cores; none (the largest int) where it sets no limit.
int QuotaCores(const std::string& file)
{
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    const int cores = CoresOfCpuMax(line);
    return cores > 0 ? cores : std::numeric_limits<int>::max();
}

// The smallest CPU quota of the process's control group and those above it, in cores.
int ControlGroupCores()
{
    int cores = std::numeric_limits<int>::max();
    std::string group = OwnControlGroup();
    if (group.empty() || group[0] != '/')
        return cores;
    while (true) {
        cores = std::min(cores, QuotaCores("/sys/fs/cgroup" + group + (group == "/" ? "" : "/") + "cpu.max"));
        if (group == "/")
            break;
        const std::size_t slash = group.rfind('/');
        group = slash == 0 ? std::string("/") : group.substr(0, slash);
    }
    return cores;
}

}  // namespace

int CoresOfCpuMax(const std::string& cpuMax)
{
    std::istringstream in(cpuMax);
    std::string quota;
    long long period = 0;
    if (!(in >> quota >> period) || quota == "max" || period <= 0)
        return 0;
    long long microseconds = 0;
    if (!(std::istringstream(quota) >> microseconds) || microseconds <= 0)
        return 0;
    return static_cast<int>(std::min<long long>((microseconds + period - 1) / period, 1 << 20));
}

int UsableCores()
{
    int cores = AffinityCores();
    if (cores <= 0)
        cores = static_cast<int>(std::thread::hardware_concurrency());
    return std::max(1, std::min(cores, ControlGroupCores()));
}

}  // namespace platform
