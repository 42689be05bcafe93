#include "platform/FileTimes.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

TEST(FileTimes, ReadsLocalTimesInWholeSeconds)
{
    TempDir dir;
    const std::string file = (dir / "a.txt").string();
    WriteFileBytes(file, "x");
    const QDateTime modified(QDate(2020, 12, 21), QTime(12, 0, 0, 750), Qt::LocalTime);
    const QDateTime accessed(QDate(2019, 1, 2), QTime(3, 4, 5, 999), Qt::LocalTime);
    const struct timespec times[2] = {
        {accessed.toSecsSinceEpoch(), 999'000'000},
        {modified.toSecsSinceEpoch(), 750'000'000},
    };
    ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);

    const int handle = platform::OpenFileForTimes(file);
    ASSERT_NE(handle, platform::kInvalidFileHandle);
    QDateTime creation, modification, access;
    ASSERT_TRUE(platform::GetFileTimes(handle, &creation, &modification, &access));
    EXPECT_TRUE(platform::CloseFileForTimes(handle));

    EXPECT_EQ(modification, QDateTime(QDate(2020, 12, 21), QTime(12, 0, 0), Qt::LocalTime));
    EXPECT_EQ(access, QDateTime(QDate(2019, 1, 2), QTime(3, 4, 5), Qt::LocalTime));
    EXPECT_EQ(creation.time().msec(), 0);
    EXPECT_LE(std::abs(creation.secsTo(QDateTime::currentDateTime())), 60);

    QDateTime onlyModification;
    const int again = platform::OpenFileForTimes(file);
    EXPECT_TRUE(platform::GetFileTimes(again, nullptr, &onlyModification, nullptr));
    platform::CloseFileForTimes(again);
    EXPECT_EQ(onlyModification, modification);
}

TEST(FileTimes, ItemsThatCannotBeOpened)
{
    TempDir dir;
    const std::string readOnly = (dir / "ro.txt").string();
    WriteFileBytes(readOnly, "x");
    ::chmod(readOnly.c_str(), 0444);
    const std::string fifo = (dir / "pipe").string();
    ::mkfifo(fifo.c_str(), 0644);
    for (const std::string& path : {readOnly, dir.path().string(), fifo, (dir / "missing").string()})
        EXPECT_EQ(platform::OpenFileForTimes(path), platform::kInvalidFileHandle) << path;

    QDateTime untouched;
    EXPECT_FALSE(platform::GetFileTimes(platform::kInvalidFileHandle, &untouched, nullptr, nullptr));
    EXPECT_TRUE(untouched.isNull());
    EXPECT_FALSE(platform::CloseFileForTimes(platform::kInvalidFileHandle));
}

}  // namespace
