#include "FtpTestServer.h"

#include "core/RunState.h"
#include "net/ftp/EnterFtpFolder.h"
#include "net/ftp/FtpRename.h"
#include "net/ftp/FtpUrl.h"
#include "support/SilentPort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <future>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

int CountStartingWith(const std::vector<Text>& texts, const Text& prefix)
{
    return static_cast<int>(
        std::count_if(texts.begin(), texts.end(), [&](const Text& t) { return t.startsWith(prefix); }));
}

}  // namespace

TEST_F(FtpServerFixture, StopDuringAConnectEndsItWithItsFailureText)
{
    SilentPort silent;
    ASSERT_NE(silent.port(), 0);
    InstallUiHost(&recorder_);
    run_.SetClaimHooks({nullptr, CloseFtpConnectionIfConnecting});
    run_.taskRunning = true;
    const FtpSite site{"无声"_t, Text("127.0.0.1"), Text("tester"), silent.port(), true};

    auto attempt = std::async(std::launch::async, [&] {
        return EnterFtpFolder(sites_, site, Text("/"), kFtpDefaultMask, nullptr, &run_);
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_EQ(attempt.wait_for(std::chrono::seconds(0)), std::future_status::timeout);
    const auto stoppedAt = Clock::now();
    run_.StopTask();
    ASSERT_EQ(attempt.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    EXPECT_LT(Clock::now() - stoppedAt, std::chrono::milliseconds(2500));
    EXPECT_FALSE(attempt.get());
    EXPECT_FALSE(IsFtpConnected());

    const std::vector<Text> texts = recorder_.Texts();
    EXPECT_EQ(CountStartingWith(texts, FtpConnectingStatusPrefix()), 1);  // no second attempt
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back(), "连接 FTP 服务器失败..."_t + "127.0.0.1<无声>"_t);
    run_.SetClaimHooks({});
}

TEST_F(FtpServerFixture, AWrongPasswordFailsBothAttempts)
{
    StartServer({});
    FixedFtpSites wrong;
    wrong.Serve(site_, Text("wrong"));
    EXPECT_FALSE(EnterFtpFolder(wrong, site_, Text("/"), kFtpDefaultMask, nullptr, &run_));
    const std::vector<Text> texts = recorder_.Texts();
    const Text label = "127.0.0.1<测试站>"_t;
    EXPECT_NE(std::find(texts.begin(), texts.end(), FtpConnectingStatusPrefix() + label), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), FtpConnectingStatusPrefix() + "(2 次)"_t + label),
              texts.end());
    EXPECT_EQ(CountStartingWith(texts, "连接 FTP 服务器失败..."_t), 2);
}

TEST_F(FtpServerFixture, AConnectionTheServerDroppedIsOpenedAnew)
{
    StartServer({QStringLiteral("--idle-timeout"), QStringLiteral("1")});
    ASSERT_TRUE(EnterFtpFolder(sites_, site_, Text("/")));
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));  // the server hangs up meanwhile
    std::vector<FtpEntry> entries;
    ASSERT_TRUE(EnterFtpFolder(sites_, site_, "/目录"_t, kFtpDefaultMask, &entries));
    EXPECT_TRUE(
        std::any_of(entries.begin(), entries.end(), [](const FtpEntry& e) { return e.name == "内.txt"_t; }));
    EXPECT_TRUE(IsFtpConnected());
}

// A run or its undo often starts long after the list was loaded, when the server has hung up.
TEST_F(FtpServerFixture, ARenameAfterTheServerDroppedTheConnectionConnectsAnew)
{
    StartServer({QStringLiteral("--idle-timeout"), QStringLiteral("1")});
    ASSERT_TRUE(EnterFtpFolder(sites_, site_, Text("/")));
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));  // the server hangs up meanwhile
    const Text folder = FtpPathOf(site_, Text("/"));
    ASSERT_TRUE(RenameFtpRemoteItem(sites_, folder + "/说明.txt"_t, Text("x.txt")));
    EXPECT_EQ(ReadFileBytes(root_->path() / "x.txt"), "hello");
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    ASSERT_TRUE(RenameFtpRemoteItem(sites_, folder + "/x.txt"_t, "说明.txt"_t));
    EXPECT_EQ(ReadFileBytes(root_->path() / u8"说明.txt"), "hello");
}
