// How a run ends as the user sees it: a manual preview whose rule cannot work keeps saying why, a
// run stopped with ■ says so and how far it came, closing the window stops a long run at once,
// and a second instance says at its start that its settings will not be kept.

#include "MainWindowSession.h"
#include "support/widgets/ChooseFunctionItem.h"
#include "support/widgets/ListTestKit.h"

#include "browser/list/FileListModel.h"
#include "browser/list/ListLoader.h"
#include "core/RunState.h"
#include "core/config/ConfigStore.h"
#include "net/ftp/NetworkFtpBackend.h"
#include "panels/ui/FunctionPanel.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr int kReplaceItem = 3;  // 替换

class RunEndings : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(ShowActive(window()));
        ASSERT_TRUE(listtest::WaitUntil(
            [&] { return window().FirstActivationDone() && !window().Loader().IsLoading(); }));
    }

    MainWindow& window() { return *session.window; }

    // A folder of `count` files listed in the window.
    void ListFiles(int count)
    {
        const fs::path folder = session.dir / "many";
        fs::create_directories(folder);
        for (int i = 0; i < count; ++i)
            std::ofstream(folder / ("file" + std::to_string(i) + ".txt")) << i;
        window().Loader().StartLoad({Text::FromFsName(folder.string())}, false);
        ASSERT_TRUE(listtest::WaitUntil(
            [&] { return !window().Loader().IsLoading() && window().ListModel().RowCount() >= count; }));
    }

    // The 替换 panel set to replace "file" by `replacement` (a regular expression when asked).
    void SetReplace(const char* find, bool regex)
    {
        ChooseTreeItem(window(), kReplaceItem);
        QWidget* panel = window().Panel()->CurrentPanel();
        ASSERT_NE(panel, nullptr);
        auto* box = panel->findChild<QCheckBox*>(QStringLiteral("选择框使用正则"));
        ASSERT_NE(box, nullptr);
        if (box->isChecked() != regex)
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
        for (const auto& [name, text] : {std::pair{"编辑框欲替换", find}, std::pair{"编辑框替换成", "新"}}) {
            auto* edit = panel->findChild<QLineEdit*>(QString::fromUtf8(name));
            ASSERT_NE(edit, nullptr) << name;
            edit->setFocus();
            QTest::keySequence(edit, QKeySequence::SelectAll);
            TypeText(edit, QString::fromUtf8(text));
        }
        ASSERT_TRUE(listtest::WaitUntil([&] { return window().Loader().Run().taskIdle.load(); }));
        // The automatic preview the typing asked for has landed (a queued call) before any click.
        ASSERT_TRUE(window().Panel()->PreviewWorker().WaitUntilIdle(std::chrono::seconds(10)));
        QCoreApplication::processEvents();
    }

    // Clicks 预览 (the run happens inside the click) and returns how long the click took.
    qint64 ClickPreview()
    {
        auto* bar = window().Panel()->findChild<QToolBar*>(QStringLiteral("工具条执行"));
        QWidget* button =
            bar->widgetForAction(window().Panel()->findChild<QAction*>(QStringLiteral("动作预览")));
        QElapsedTimer timer;
        timer.start();
        QTest::mouseClick(button, Qt::LeftButton);
        return timer.elapsed();
    }

    int PreviewedRows()
    {
        int filled = 0;
        for (int row = 0; row < window().ListModel().RowCount(); ++row)
            filled += !window().ListModel().CellText(row, kColumnPreview).empty();
        return filled;
    }

    std::string LastStatus() { return host.Statuses().empty() ? std::string() : host.Statuses().back(); }

    listtest::RecordingHost host;
    MainWindowSession session{false};
};

}  // namespace

TEST_F(RunEndings, AManualPreviewKeepsTheRegexErrorInView)
{
    ASSERT_NO_FATAL_FAILURE(ListFiles(3));
    ASSERT_NO_FATAL_FAILURE(SetReplace("file(", true));
    ClickPreview();
    const std::string status = LastStatus();
    EXPECT_EQ(status.rfind("批处理(预览)完毕，3 项不能处理：正则表达式有误", 0), 0u) << status;
    EXPECT_EQ(status.find("完毕！"), std::string::npos) << status;

    // A preview that works ends as before.
    ASSERT_NO_FATAL_FAILURE(SetReplace("file", false));
    ClickPreview();
    EXPECT_EQ(LastStatus().rfind("批处理(预览)完毕！", 0), 0u) << LastStatus();
}

TEST_F(RunEndings, TheStopButtonEndsAPreviewAndSaysHowFarItCame)
{
    constexpr int kRows = 20000;
    ASSERT_NO_FATAL_FAILURE(ListFiles(kRows));
    ASSERT_NO_FATAL_FAILURE(SetReplace("file", false));
    // The first rows may show the automatic preview already: the run is stopped once it has gone
    // past them, so that every filled row is one it reached.
    const int autoPreviewed = PreviewedRows();
    QTimer stopper;
    QObject::connect(&stopper, &QTimer::timeout, [&] {
        if (window().Loader().Run().batchRunning && PreviewedRows() > autoPreviewed &&
            window().StopButton()->isVisible()) {
            QTest::mouseClick(window().StopButton(), Qt::LeftButton);
            stopper.stop();
        }
    });
    stopper.start(1);
    ClickPreview();
    const int done = PreviewedRows();
    ASSERT_LT(done, kRows) << "stopped before the end";
    const std::string status = LastStatus();
    const std::string expected = "批处理(预览)已手动停止，完成 ";
    ASSERT_EQ(status.rfind(expected, 0), 0u) << status;
    const int reported = std::stoi(status.substr(expected.size()));
    EXPECT_GE(reported, done - 1) << status;
    EXPECT_LE(reported, done + 1) << status;
    // The list's parent entry ".." is no item of the run: the total is the files alone.
    EXPECT_NE(status.find(" / " + std::to_string(kRows) + " 项！"), std::string::npos) << status;
}

// The stop button goes away through a queued call, so it can be clicked once the run has ended:
// the run's closing status stays.
TEST_F(RunEndings, TheStopButtonClickedAfterTheLastRowLeavesTheClosingStatus)
{
    ASSERT_NO_FATAL_FAILURE(ListFiles(3));
    ASSERT_NO_FATAL_FAILURE(SetReplace("file", false));
    ClickPreview();
    ASSERT_EQ(LastStatus().rfind("批处理(预览)完毕！", 0), 0u) << LastStatus();
    window().StopButton()->setVisible(true);  // as it is until its queued hide comes
    QTest::mouseClick(window().StopButton(), Qt::LeftButton);
    EXPECT_EQ(LastStatus().rfind("批处理(预览)完毕！", 0), 0u) << LastStatus();
    EXPECT_FALSE(window().Loader().Run().userStopped.load());
    EXPECT_TRUE(window().Loader().Run().taskIdle.load());
}

TEST_F(RunEndings, ClosingTheWindowStopsALongPreviewAtOnce)
{
    constexpr int kRows = 40000;
    ASSERT_NO_FATAL_FAILURE(ListFiles(kRows));
    ASSERT_NO_FATAL_FAILURE(SetReplace("file", false));
    QElapsedTimer sinceClose;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (window().Loader().Run().batchRunning && PreviewedRows() > 0) {
            closer.stop();
            sinceClose.start();
            window().close();
        }
    });
    closer.start(1);
    ClickPreview();
    ASSERT_TRUE(sinceClose.isValid()) << "the window was closed during the run";
    EXPECT_LT(sinceClose.elapsed(), 1000) << "the run ended soon after the close";
    EXPECT_LT(PreviewedRows(), kRows);
    EXPECT_FALSE(window().isVisible());
    EXPECT_TRUE(window().Loader().Run().taskIdle.load());
}

// A second start on the same ini is told when it starts, before any setting changed.
TEST(SecondInstance, SaysAtStartThatItsSettingsWillNotBeSaved)
{
    MainWindowSession first;
    ASSERT_TRUE(first.store->HoldsFile());
    first.window->OnMainWindowFirstActivated();  // the first start's notice is behind us
    ConfigStore secondStore;
    secondStore.Open(Text::FromFsName((first.dir / "z.ini").string()), 0);
    EXPECT_FALSE(secondStore.HoldsFile());
    BatchServices secondServices(std::make_unique<NetworkFtpBackend>(first.ftpSites));
    first.host->asked.clear();
    {
        MainWindow second(secondStore, secondServices);
        second.OnMainWindowFirstActivated();
        ASSERT_EQ(first.host->asked.size(), 1u);
        EXPECT_EQ(first.host->asked[0].text.ToUtf8().rfind("另一个程序实例正在使用配置文件", 0), 0u)
            << first.host->asked[0].text.ToUtf8();
        EXPECT_NE(first.host->asked[0].text.ToUtf8().find("将不会被保存"), std::string::npos);
        second.close();
    }
    EXPECT_EQ(first.host->asked.size(), 1u) << "said once, not again at the close";
}
