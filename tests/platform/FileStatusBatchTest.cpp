#include "platform/FileStatusBatch.h"

#include "support/NamesInEveryEncoding.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <tuple>
#include <vector>

namespace {

using platform::FileStatusBatch;
using platform::FileStatusRequest;

auto Facts(const struct stat& s)
{
    return std::make_tuple(s.st_dev, s.st_ino, s.st_mode, s.st_nlink, s.st_uid, s.st_gid, s.st_size,
                           s.st_mtim.tv_sec, s.st_mtim.tv_nsec, s.st_atim.tv_sec, s.st_atim.tv_nsec,
                           s.st_ctim.tv_sec, s.st_ctim.tv_nsec);
}

// Each request read by the batch must answer as fstatat answers it: the same status, or the same
// error.
void ExpectAsFstatat(const std::vector<FileStatusRequest>& answered, const char* way)
{
    for (const FileStatusRequest& r : answered) {
        struct stat expected {};
        const int error = ::fstatat(r.folder, r.name, &expected, 0) == 0 ? 0 : errno;
        EXPECT_EQ(r.error, error) << way << ": " << r.name;
        if (error == 0 && r.error == 0) {
            EXPECT_EQ(Facts(r.status), Facts(expected)) << way << ": " << r.name;
        }
    }
}

}  // namespace

// Names in every encoding, in UTF-8 and GBK folders, links followed or broken, names that fail in
// each way fstatat fails, and more requests than one submission takes: both ways answer alike.
TEST(FileStatusBatch, EveryWayAnswersAsTheCallOneByOne)
{
    TempDir dir;
    std::vector<std::string> names;
    std::vector<int> folders;
    for (const char* folderName : kFoldersInEveryEncoding) {
        const std::string folderPath = (dir.path() / folderName).string();
        ASSERT_EQ(::mkdir(folderPath.c_str(), 0755), 0);
        const int folder = ::open(folderPath.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        ASSERT_GE(folder, 0);
        folders.push_back(folder);
        for (const char* name : kFileNamesInEveryEncoding) {
            WriteFileBytes(folderPath + "/" + name, name);
            names.push_back(name);
        }
        WriteFileBytes(folderPath + "/\xF0\x9F\x93\x81.txt", "emoji");  // 📁
        ASSERT_EQ(::symlinkat(kFileNamesInEveryEncoding[1], folder, "to-gbk"), 0);
        ASSERT_EQ(::symlinkat("nowhere", folder, "broken"), 0);
        ASSERT_EQ(::mkdirat(folder, "sub", 0700), 0);
        ASSERT_EQ(::mkfifo((folderPath + "/fifo").c_str(), 0600), 0);
    }
    const std::string tooLong(300, 'x');
    const std::string throughAFile = std::string(kFileNamesInEveryEncoding[0]) + "/x";
    const std::string absolute =
        (dir.path() / kFoldersInEveryEncoding[1] / kFileNamesInEveryEncoding[3]).string();
    std::vector<std::string> asked = {kFileNamesInEveryEncoding[0],
                                      kFileNamesInEveryEncoding[1],
                                      kFileNamesInEveryEncoding[2],
                                      kFileNamesInEveryEncoding[3],
                                      "\xF0\x9F\x93\x81.txt",
                                      "to-gbk",
                                      "broken",
                                      "sub",
                                      "fifo",
                                      "missing",
                                      tooLong,
                                      throughAFile,
                                      ""};

    for (const FileStatusBatch::Way way : {FileStatusBatch::Way::Ring, FileStatusBatch::Way::SystemCalls}) {
        const char* wayName = way == FileStatusBatch::Way::Ring ? "ring" : "calls";
        FileStatusBatch batch(way);
        if (way == FileStatusBatch::Way::SystemCalls)
            EXPECT_EQ(batch.WayTaken(), FileStatusBatch::Way::SystemCalls);
        else if (batch.WayTaken() != FileStatusBatch::Way::Ring)
            std::printf("io_uring is not available here: the ring's way falls back to the calls\n");

        std::vector<FileStatusRequest> requests;
        for (int round = 0; round < 6; ++round)  // 6 × 2 × 13 requests: several submissions
            for (const int folder : folders)
                for (const std::string& name : asked)
                    requests.push_back({.folder = folder, .name = name.c_str()});
        requests.push_back({.folder = AT_FDCWD, .name = absolute.c_str()});
        requests.push_back({.folder = -1, .name = kFileNamesInEveryEncoding[0]});  // no folder: EBADF
        batch.Read(requests);
        ExpectAsFstatat(requests, wayName);
        EXPECT_EQ(requests.back().error, EBADF) << wayName;
        EXPECT_EQ(requests[requests.size() - 2].error, 0) << wayName << ": a whole path";
        EXPECT_EQ(requests[5].error, 0) << wayName << ": a link is followed";
        EXPECT_EQ(requests[6].error, ENOENT) << wayName << ": a broken link";
        EXPECT_EQ(requests[10].error, ENAMETOOLONG) << wayName;

        std::vector<FileStatusRequest> none;
        batch.Read(none);  // nothing asked, nothing read
    }
    for (const int folder : folders)
        ::close(folder);
}
