#include "platform/CallBatch.h"
#include "platform/rewrite/RewriteBatch.h"
#include "platform/rewrite/SafeRewrite.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

using platform::BatchedCall;
using platform::CallBatch;
using Way = CallBatch::Way;

std::vector<std::string> NamesIn(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Each kind of call answers through a ring as it answers one by one: the same errors, the same
// statuses, the same effects.
TEST(CallBatch, EveryWayAnswersAsTheCallsThemselves)
{
    for (const Way way : {Way::Ring, Way::SystemCalls}) {
        SCOPED_TRACE(way == Way::Ring ? "ring" : "calls");
        TempDir dir;
        WriteFileBytes(dir / "a", "alpha");
        WriteFileBytes(dir / "b", "beta");
        WriteFileBytes(dir / "gone", "x");
        WriteFileBytes(dir / "c", "gamma");
        ::symlink("c", (dir / "link").c_str());  // the calls of a batch touch nothing twice
        const std::string a = dir / "a", b = dir / "b", gone = dir / "gone", link = dir / "link";
        const std::string missing = dir / "missing", inMissing = dir / "missing/x";
        const int fd = ::open(a.c_str(), O_RDONLY | O_CLOEXEC);
        const int toClose = ::open(b.c_str(), O_RDONLY | O_CLOEXEC);
        char buffer[16] = {};
        CallBatch batch(way);
        std::vector<BatchedCall> calls = {
            {.kind = BatchedCall::Kind::Status, .path = link.c_str(), .flags = AT_SYMLINK_NOFOLLOW},
            {.kind = BatchedCall::Kind::Status, .path = link.c_str()},
            {.kind = BatchedCall::Kind::Status, .fd = fd, .flags = AT_EMPTY_PATH},
            {.kind = BatchedCall::Kind::Status, .path = inMissing.c_str()},
            {.kind = BatchedCall::Kind::Fsync, .fd = fd},
            {.kind = BatchedCall::Kind::Fsync, .fd = 1000},
            {.kind = BatchedCall::Kind::Exchange, .path = a.c_str(), .otherPath = b.c_str()},
            {.kind = BatchedCall::Kind::Exchange, .path = a.c_str(), .otherPath = missing.c_str()},
            {.kind = BatchedCall::Kind::Unlink, .path = gone.c_str()},
            {.kind = BatchedCall::Kind::Unlink, .path = missing.c_str()},
            {.kind = BatchedCall::Kind::Close, .fd = toClose},
            {.kind = BatchedCall::Kind::Close, .fd = 1001},
            {.kind = BatchedCall::Kind::Open, .path = missing.c_str(), .flags = O_RDONLY},
            {.kind = BatchedCall::Kind::Open, .path = link.c_str(), .flags = O_RDONLY | O_NOFOLLOW},
            {.kind = BatchedCall::Kind::Read, .fd = fd, .buffer = buffer, .length = sizeof buffer},
        };
        batch.Run(calls);
        struct statx linkItself {
        }, linkTarget{};
        ::statx(AT_FDCWD, link.c_str(), AT_SYMLINK_NOFOLLOW, STATX_BASIC_STATS, &linkItself);
        ::statx(AT_FDCWD, link.c_str(), 0, STATX_BASIC_STATS, &linkTarget);
        EXPECT_EQ(calls[0].error, 0);
        EXPECT_TRUE(S_ISLNK(calls[0].status.stx_mode));
        EXPECT_EQ(calls[0].status.stx_ino, linkItself.stx_ino);
        EXPECT_EQ(calls[1].status.stx_ino, linkTarget.stx_ino);
        EXPECT_EQ(calls[2].status.stx_size, 5u);
        EXPECT_EQ(calls[3].error, ENOENT);
        EXPECT_EQ(calls[4].error, 0);
        EXPECT_EQ(calls[5].error, EBADF);
        EXPECT_EQ(calls[6].error, 0);
        EXPECT_EQ(calls[7].error, ENOENT);
        EXPECT_EQ(calls[8].error, 0);
        EXPECT_EQ(calls[9].error, ENOENT);
        EXPECT_EQ(calls[10].error, 0);
        EXPECT_EQ(calls[11].error, EBADF);
        EXPECT_EQ(calls[12].error, ENOENT);
        EXPECT_EQ(calls[13].error, ELOOP);
        EXPECT_EQ(calls[14].error, 0);
        EXPECT_EQ(std::string(buffer, static_cast<std::size_t>(calls[14].result)), "alpha");
        EXPECT_EQ(ReadFileBytes(dir / "a"), "beta");  // exchanged
        EXPECT_EQ(ReadFileBytes(dir / "b"), "alpha");
        EXPECT_EQ(NamesIn(dir.path()), (std::vector<std::string>{"a", "b", "c", "link"}));
        EXPECT_EQ(::fcntl(toClose, F_GETFD), -1);
        ::close(fd);
    }
}

// Rewrites of several files, queued and placed together, end as rewrites one by one end: the new
// bytes in place with the old mode, what the row is shown from the placed file, no working file
// left; and every guard of the change of names holds for each file on its own.
TEST(RewriteBatch, PlacesEachFileAsACommitAloneAndKeepsItsGuards)
{
    for (const Way way : {Way::Ring, Way::SystemCalls}) {
        SCOPED_TRACE(way == Way::Ring ? "ring" : "calls");
        TempDir dir;
        const std::vector<std::string> names = {"plain",    "written",   "replaced",
                                                "heldOpen", "withdrawn", "linked"};
        for (const std::string& name : names)
            WriteFileBytes(dir / name, "old " + name);
        ::chmod((dir / "plain").c_str(), 0640);
        ::symlink("plain", (dir / "toPlain").c_str());
        std::vector<std::string> paths;
        for (const std::string& name : names)
            paths.push_back(dir / name);
        std::vector<const std::string*> ahead;
        for (const std::string& path : paths)
            ahead.push_back(&path);

        RewriteBatch batch(way);
        std::vector<std::optional<SafeRewrite>> rewrites(names.size());
        int writer = -1;
        {
            const ScopedRewriteBatch use(batch);
            batch.OpenAhead(ahead, 1024);
            for (std::size_t i = 0; i < names.size(); ++i) {
                SafeRewrite& rewrite = rewrites[i].emplace(paths[i], SafeRewrite::NewFileAt::FirstWrite);
                std::string bytes;
                ASSERT_TRUE(rewrite.ReadOriginal(bytes));
                EXPECT_EQ(bytes, "old " + names[i]);
                rewrite.AskPlacedStatus();
                ASSERT_TRUE(rewrite.Append("new " + names[i]) && rewrite.Commit());
                EXPECT_TRUE(rewrite.queued()) << names[i];
            }
            // Another program meanwhile: appends to one file, puts another file in the place of a
            // second, holds a third open for writing.
            WriteFileBytes(dir / "other", "other's file");
            {
                const int append = ::open(paths[1].c_str(), O_WRONLY | O_APPEND);
                ASSERT_EQ(::write(append, "+", 1), 1);
                ::close(append);
            }
            ASSERT_EQ(::rename((dir / "other").c_str(), paths[2].c_str()), 0);
            writer = ::open(paths[3].c_str(), O_WRONLY);
            rewrites[4].reset();  // gone before the batch placed it
            // The same file through a link: the batch places the queued rewrite first.
            SafeRewrite again((dir / "toPlain").string(), SafeRewrite::NewFileAt::FirstWrite);
            EXPECT_FALSE(rewrites[0]->queued());
            std::string bytes;
            ASSERT_TRUE(again.ReadOriginal(bytes));
            EXPECT_EQ(bytes, "new plain");
            batch.Place();
        }
        ::close(writer);
        EXPECT_TRUE(rewrites[0]->committed());
        EXPECT_EQ(ReadFileBytes(dir / "plain"), "new plain");
        struct stat now {};
        ASSERT_EQ(::stat(paths[0].c_str(), &now), 0);
        EXPECT_EQ(now.st_mode & 07777, 0640u);
        ASSERT_NE(rewrites[0]->placedStatus(), nullptr);
        EXPECT_EQ(rewrites[0]->placedStatus()->st_ino, now.st_ino);
        EXPECT_EQ(rewrites[0]->placedStatus()->st_ctim.tv_nsec, now.st_ctim.tv_nsec);
        ASSERT_TRUE(rewrites[0]->placedEntry().has_value());
        EXPECT_EQ(rewrites[0]->placedEntry()->size, 9);

        for (const std::size_t i : {1, 2, 3}) {
            EXPECT_FALSE(rewrites[i]->committed()) << names[i];
            EXPECT_EQ(rewrites[i]->error(), EBUSY) << names[i];
        }
        EXPECT_EQ(rewrites[1]->problem(), RewriteProblem::ChangedMeanwhile);
        EXPECT_EQ(rewrites[2]->problem(), RewriteProblem::ChangedMeanwhile);
        EXPECT_EQ(ReadFileBytes(dir / "written"), "old written+");
        EXPECT_EQ(ReadFileBytes(dir / "replaced"), "other's file");
        EXPECT_EQ(ReadFileBytes(dir / "heldOpen"), "old heldOpen");
        EXPECT_EQ(ReadFileBytes(dir / "withdrawn"), "old withdrawn");
        EXPECT_TRUE(rewrites[5]->committed());
        EXPECT_EQ(ReadFileBytes(dir / "linked"), "new linked");
        rewrites.clear();
        EXPECT_EQ(NamesIn(dir.path()), (std::vector<std::string>{"heldOpen", "linked", "plain", "replaced",
                                                                 "toPlain", "withdrawn", "written"}));
    }
}

// A batch that outlives its rewrites' scope places what is still queued when it goes.
TEST(RewriteBatch, PlacesWhatIsLeftWhenItGoes)
{
    TempDir dir;
    WriteFileBytes(dir / "a", "old");
    std::optional<SafeRewrite> rewrite;
    {
        RewriteBatch batch;
        const ScopedRewriteBatch use(batch);
        rewrite.emplace((dir / "a").string());
        ASSERT_TRUE(rewrite->Append("new") && rewrite->Commit());
        EXPECT_TRUE(rewrite->queued());
    }
    EXPECT_TRUE(rewrite->committed());
    EXPECT_EQ(ReadFileBytes(dir / "a"), "new");
}

}  // namespace
