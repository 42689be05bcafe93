#include "platform/FileTimesByName.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <climits>

namespace {

// The file system of an open folder decides whether a time set there needs reading back.
bool KeepsTimesAt(const char* folder, dev_t& device)
{
    const int fd = ::open(folder, O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool keeps = platform::KeepsWholeSecondTimesAsSet(fd, device);
    ::close(fd);
    return keeps;
}

}  // namespace

TEST(FileTimesByName, OnlyFileSystemsKnownToKeepATimeAsSetAreTrusted)
{
    dev_t device = 0;
    EXPECT_FALSE(KeepsTimesAt("/proc", device)) << "a file system that keeps what it likes";
    struct statfs shm {};
    if (::statfs("/dev/shm", &shm) == 0 && shm.f_type == 0x01021994) {
        EXPECT_TRUE(KeepsTimesAt("/dev/shm", device));
        struct stat folder {};
        ASSERT_EQ(::stat("/dev/shm", &folder), 0);
        EXPECT_EQ(device, folder.st_dev) << "a file elsewhere is told apart by its device";
    }
}

TEST(FileTimesByName, OnlyWholeSecondsFrom1970To2038CountAsKept)
{
    const struct {
        timespec time;
        bool kept;
    } cases[] = {
        {{0, 0}, true},
        {{1'577'836'800, 0}, true},  // 2020
        {{INT_MAX, 0}, true},
        {{static_cast<time_t>(INT_MAX) + 1, 0}, false},  // ends where 128-byte inodes end
        {{-1, 0}, false},
        {{1'577'836'800, 1}, false},  // a file system may keep whole seconds only
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::IsWholeSecondTimeKeptAsSet(c.time), c.kept)
            << c.time.tv_sec << "." << c.time.tv_nsec;
}
