// The stop button in the status bar, clicked as the user clicks it: it ends a long load after its
// current item, and it abandons a connection attempt to an FTP server that never answers.

#include "MainWindowSession.h"
#include "support/widgets/ListTestKit.h"

#include "browser/list/FileListModel.h"
#include "browser/list/ListLoader.h"
#include "core/RunState.h"
#include "net/ftp/FtpSession.h"
#include "net/ftp/FtpUrl.h"
#include "support/Concatenated.h"
#include "support/SilentPort.h"

#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

using StatusRecorder = listtest::RecordingHost;

bool Saw(StatusRecorder& recorder, const std::string& prefix)
{
    for (const std::string& status : recorder.Statuses())
        if (status.rfind(prefix, 0) == 0)
            return true;
    return false;
}

}  // namespace

TEST(StopButton, EndsALargeLoadAfterItsCurrentItem)
{
    StatusRecorder recorder;
    MainWindowSession session(false);
    MainWindow& window = *session.window;
    ASSERT_TRUE(ShowActive(window));
    ASSERT_TRUE(WaitUntil([&] { return window.FirstActivationDone() && !window.Loader().IsLoading(); }));
    const fs::path big = session.dir / "big";
    for (int folder = 0; folder < 30; ++folder) {
        fs::create_directories(big / std::to_string(folder));
        for (int file = 0; file < 1000; ++file)
            WriteFileBytes(big / std::to_string(folder) / Concatenated("f", std::to_string(file)), "");
    }
    window.Action("遍历子目录")->setChecked(true);

    window.Loader().StartLoad({Text::FromFsName(big.string())}, false);
    ASSERT_TRUE(
        WaitUntil([&] { return window.StopButton()->isVisible() && window.ListModel().RowCount() > 1; }));
    QTest::mouseClick(window.StopButton(), Qt::LeftButton);
    ASSERT_TRUE(WaitUntil([&] { return !window.Loader().IsLoading(); }));

    const int rows = window.ListModel().RowCount();
    EXPECT_LT(rows, 30 * 1000 + 30) << "the load ended early";
    EXPECT_TRUE(Saw(recorder, "手动终止执行，请等待线程退出..."));
    const std::vector<std::string> ends = recorder.EndTexts();  // the desktop's load, then this one
    ASSERT_EQ(ends.size(), 2u);
    EXPECT_NE(ends[1].find("(手动终止)"), std::string::npos) << ends[1];
    EXPECT_FALSE(window.StopButton()->isVisible());
    EXPECT_FALSE(window.Loader().Run().userStopped.load());
    EXPECT_TRUE(window.Loader().Run().taskIdle.load());
    QCoreApplication::processEvents();
    EXPECT_EQ(window.ListModel().RowCount(), rows) << "no rows arrive after the end";
}

TEST(StopButton, AbandonsAConnectionToAnFtpServerThatNeverAnswers)
{
    SilentPort silent;
    ASSERT_NE(silent.port(), 0);
    const FtpSite site{"无声"_t, Text("127.0.0.1"), Text("tester"), silent.port(), true};
    CloseFtpConnection();
    {
        StatusRecorder recorder;
        MainWindowSession session(false);
        MainWindow& window = *session.window;
        ASSERT_TRUE(ShowActive(window));
        ASSERT_TRUE(WaitUntil([&] { return window.FirstActivationDone() && !window.Loader().IsLoading(); }));
        // The site as the tree would hold it (the tree window read its own, empty list).
        {
            std::lock_guard lock(TreeData().sitesMutex);
            TreeData().ftpSites = {site};
            TreeData().iniPasswords[FtpSiteKey(site)] = Text("pw");
        }

        window.Loader().StartLoad({FtpPathOf(site, Text("/"))}, false);
        ASSERT_TRUE(
            WaitUntil([&] { return window.StopButton()->isVisible() && Saw(recorder, "正在连接到..."); }));

        const auto clicked = Clock::now();
        QTest::mouseClick(window.StopButton(), Qt::LeftButton);
        ASSERT_TRUE(WaitUntil([&] { return !window.Loader().IsLoading(); }));
        EXPECT_LT(Clock::now() - clicked, std::chrono::seconds(2));
        EXPECT_FALSE(IsFtpConnected());
        EXPECT_FALSE(window.StopButton()->isVisible());
    }
    {
        std::lock_guard lock(TreeData().sitesMutex);
        TreeData().ftpSites.clear();
        TreeData().iniPasswords.clear();
    }
    CloseFtpConnection();
}
