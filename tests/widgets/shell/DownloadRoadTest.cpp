// The column 下载 through the main window's own controls, against the test HTTP server (Python's
// http.server) on 127.0.0.1: the user picks the column, types into its panel and clicks 执行,
// 停止 and 撤销. A numbered sequence saves byte-identical files and leaves an existing one alone,
// the pause between files is kept, a stop ends the run after the file in progress, undo removes
// only what the run saved; the panel is whole at 960 x 640.

#include "MainWindowSession.h"
#include "support/widgets/ExecuteToolbarClicks.h"

#include "browser/list/FileListModel.h"
#include "browser/list/ListLoader.h"
#include "core/RunState.h"
#include "net/servers/HttpServerLog.h"
#include "panels/ui/FunctionPanel.h"
#include "support/widgets/ModalHelpers.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <random>

namespace fs = std::filesystem;

namespace {

std::string Shown(const std::string& bytes)
{
    if (bytes.size() <= 16)
        return bytes;
    return std::to_string(bytes.size()) + " bytes, hash " + std::to_string(std::hash<std::string>()(bytes));
}

// Name -> content of every file in the folder; a content of more than a few bytes is shown by
// its size and a hash, so that a failure stays readable.
std::map<std::string, std::string> FilesIn(const fs::path& folder)
{
    std::map<std::string, std::string> files;
    if (fs::exists(folder))
        for (const auto& entry : fs::directory_iterator(folder))
            files[entry.path().filename().string()] = Shown(ReadFileBytes(entry.path()));
    return files;
}

// The request lines the server received, with their times of arrival.
std::vector<Request> Requests(const fs::path& log)
{
    return ReadServerLog(log.string());
}

// What the stop button's poll looks at (WhenOpen takes a plain function).
MainWindow* gRunningWindow = nullptr;
fs::path gRunLog;

class DownloadRoad : public testing::Test {
protected:
    void SetUp() override
    {
        if (!QFile::exists(QString::fromLatin1(ServerProcess::kPython)))
            GTEST_SKIP() << "no /usr/bin/python3 to run the test server";
        fs::create_directories(served);
        std::mt19937 random(7);
        for (int i = 1; i <= 12; ++i) {
            std::string bytes(static_cast<size_t>(1000 + 337 * i), '\0');
            for (char& b : bytes)
                b = static_cast<char>(random());
            WriteFileBytes(served / (std::string(i < 10 ? "0" : "") + std::to_string(i) + ".bin"), bytes);
        }
        server = StartFileServer(log, served);
        ASSERT_NE(server->port(), 0) << "the HTTP server did not start";
        base = "http://127.0.0.1:" + std::to_string(server->port());

        window().resize(960, 640);
        ASSERT_TRUE(ShowActive(window()));
        ASSERT_TRUE(
            WaitUntil([&] { return !window().Loader().IsLoading() && !session.host->asked.empty(); }));
        // The user clicks 下载 in the function tree.
        QTreeWidget* tree = window().FunctionTree();
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
            if ((*it)->data(0, Qt::UserRole).toInt() == 20) {
                tree->scrollToItem(*it);
                QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier,
                                  tree->visualItemRect(*it).center());
            }
        ASSERT_NE(window().Panel(), nullptr);
        ASSERT_EQ(panel().CurrentPanel()->Column(), ColumnId::Download);

        // Every box the run opens is read and answered: the duplicate prompt with 跳过, the
        // failure summary by closing it.
        QObject::connect(&dialogWatch, &QTimer::timeout, [this] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (!dialog)
                return;
            dialogs.push_back(DialogTexts(dialog));
            if (auto* skip = dialog->findChild<QPushButton*>(QStringLiteral("按钮跳过")))
                skip->click();
            else
                dialog->close();
        });
        dialogWatch.start(5);
    }

    MainWindow& window() { return *session.window; }
    FunctionPanel& panel() { return *window().Panel(); }
    template <typename T>
    T* Control(const char* name)
    {
        T* control = panel().CurrentPanel()->findChild<T*>(QString::fromUtf8(name));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    // Replaces a box's text by typing, as the user does.
    void Type(const char* box, const std::string& text)
    {
        auto* edit = Control<QLineEdit>(box);
        QTest::mouseClick(edit, Qt::LeftButton);
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Delete);
        TypeText(edit, QString::fromStdString(text));
        ASSERT_EQ(edit->text().toStdString(), text) << box;
    }
    void TypeSequence(const std::string& route, const std::string& start, const std::string& end,
                      const std::string& step)
    {
        Type("编辑框递进", base + route + "*.bin");
        Type("编辑框开始", start);
        Type("编辑框结束", end);
        Type("编辑框增量", step);
        Type("编辑框文件夹", saved.string());
    }
    void Execute()
    {
        ClickToolbarButton(panel(), "动作执行");
        ASSERT_TRUE(WaitUntil(
            [&] { return !window().Loader().Run().batchRunning && window().Loader().Run().taskIdle; },
            20000));
    }
    std::string Served(const char* name) { return Shown(ReadFileBytes(served / name)); }

    MainWindowSession session;
    fs::path served = session.dir / "served";
    fs::path saved = session.dir / "downloads" / "pictures";
    fs::path log = session.dir / "requests.log";
    std::unique_ptr<ServerProcess> server;
    std::string base;
    QTimer dialogWatch;
    std::vector<std::string> dialogs;  // the texts of the boxes the runs opened
};

}  // namespace

TEST_F(DownloadRoad, SequenceSavesTheServedFilesKeepsAnExistingOneAndUndoRemovesOnlyTheDownloads)
{
    fs::create_directories(saved);
    WriteFileBytes(saved / "05.bin", "mine");
    WriteFileBytes(saved / "notes.txt", "the user's");
    // A step of 0 counts as 1, instead of fetching 01 for ever.
    ASSERT_NO_FATAL_FAILURE(TypeSequence("/files/", "1", "12", "0"));
    ASSERT_TRUE(Control<QCheckBox>("选择框零补齐")->isChecked());

    ASSERT_NO_FATAL_FAILURE(Execute());

    ASSERT_EQ(dialogs.size(), 2u) << "the duplicate prompt and the failure summary";
    EXPECT_NE(dialogs[0].find((saved / "05.bin").string()), std::string::npos) << dialogs[0];
    const std::string& summary = dialogs[1];
    std::map<std::string, std::string> expected{{"05.bin", "mine"}, {"notes.txt", "the user's"}};
    for (int i = 1; i <= 12; ++i) {
        const std::string name = std::string(i < 10 ? "0" : "") + std::to_string(i) + ".bin";
        if (i != 5)
            expected[name] = Served(name.c_str());
    }
    EXPECT_EQ(FilesIn(saved), expected) << "twelve addresses, eleven saved byte for byte, 05 kept";
    EXPECT_EQ(Requests(log).size(), 12u);
    EXPECT_EQ(window().ListModel().RowCount(), 11) << "the list shows the saved files";
    EXPECT_NE(summary.find("总共 12 个文件，失败 1 个"), std::string::npos) << summary;
    EXPECT_NE(summary.find(base + "/files/05.bin（目标已存在，已跳过）"), std::string::npos) << summary;

    ClickToolbarButton(panel(), "动作撤销");
    ASSERT_TRUE(
        WaitUntil([&] { return !window().Loader().Run().batchRunning && window().Loader().Run().taskIdle; }));
    EXPECT_EQ(FilesIn(saved),
              (std::map<std::string, std::string>{{"05.bin", "mine"}, {"notes.txt", "the user's"}}))
        << "undo deletes only what the run saved";
}

// A save folder the run had to make (typed under "~") goes with its undo once it is empty; a
// folder that already held the user's file stays.
TEST_F(DownloadRoad, UndoRemovesTheSaveFolderTheRunMadeUnderTheHomeFolder)
{
    const fs::path home = session.dir / "home";
    fs::create_directories(home / "下载");
    WriteFileBytes(home / "下载" / "mine.txt", "the user's");
    ASSERT_NO_FATAL_FAILURE(TypeSequence("/files/", "10", "11", "1"));
    ASSERT_NO_FATAL_FAILURE(Type("编辑框文件夹", "~/下载/新图/"));
    ASSERT_NO_FATAL_FAILURE(Execute());
    EXPECT_EQ(
        FilesIn(home / "下载" / "新图"),
        (std::map<std::string, std::string>{{"10.bin", Served("10.bin")}, {"11.bin", Served("11.bin")}}));

    ClickToolbarButton(panel(), "动作撤销");
    ASSERT_TRUE(
        WaitUntil([&] { return !window().Loader().Run().batchRunning && window().Loader().Run().taskIdle; }));
    EXPECT_FALSE(fs::exists(home / "下载" / "新图")) << "made by the run, empty after its undo";
    EXPECT_EQ(FilesIn(home / "下载"), (std::map<std::string, std::string>{{"mine.txt", "the user's"}}));
}

TEST_F(DownloadRoad, ThePauseIsKeptAndStopEndsTheRunAfterTheFileInProgress)
{
    ASSERT_NO_FATAL_FAILURE(TypeSequence("/files/", "10", "12", "1"));
    QTest::mouseClick(Control<QCheckBox>("选择框延迟"), Qt::LeftButton);
    ASSERT_TRUE(Control<QLineEdit>("编辑框毫秒")->isEnabled());
    Type("编辑框毫秒", "400");
    ASSERT_NO_FATAL_FAILURE(Execute());
    EXPECT_TRUE(dialogs.empty()) << dialogs.front();
    const auto paced = Requests(log);
    ASSERT_EQ(paced.size(), 3u);
    for (size_t i = 1; i < paced.size(); ++i)
        EXPECT_GE(paced[i].time - paced[i - 1].time, 0.4) << "request " << i + 1;
    EXPECT_EQ(FilesIn(saved).size(), 3u);

    // Twelve slow files without a pause; 停止 is clicked while the second one is on its way.
    QTest::mouseClick(Control<QCheckBox>("选择框延迟"), Qt::LeftButton);
    fs::remove_all(saved);
    fs::remove(log);
    ASSERT_NO_FATAL_FAILURE(TypeSequence("/slowfiles/", "1", "12", "1"));
    auto* stop = Child<QToolButton>(window(), "图形按钮停止");
    ASSERT_NE(stop, nullptr);
    gRunningWindow = &window();
    gRunLog = log;
    bool clicked = false;
    WhenOpen(
        []() -> QWidget* {
            if (gRunningWindow->ListModel().RowCount() != 1 || Requests(gRunLog).size() != 2)
                return nullptr;
            return Child<QToolButton>(*gRunningWindow, "图形按钮停止");
        },
        [&](QWidget* button) {
            clicked = button->isVisible();
            QTest::mouseClick(button, Qt::LeftButton);
        });
    ASSERT_NO_FATAL_FAILURE(Execute());
    EXPECT_TRUE(clicked) << "the stop button is shown while the run goes on";
    EXPECT_TRUE(dialogs.empty()) << dialogs.front();
    EXPECT_EQ(Requests(log).size(), 2u) << "nothing is fetched after the stop";
    EXPECT_EQ(FilesIn(saved), (std::map<std::string, std::string>{{"01.bin", Served("01.bin")},
                                                                  {"02.bin", Served("02.bin")}}))
        << "the file in progress is finished and saved";
}

TEST_F(DownloadRoad, ThePanelIsWholeAtTheFirstStartSize)
{
    ColumnPanel* shown = panel().CurrentPanel();
    const QWidget* client = Child<QWidget>(window(), "客户区");
    const auto inClient = [client](const QWidget* w) {
        return QRect(w->mapTo(client, QPoint(0, 0)), w->size());
    };
    const QRect area = inClient(shown) & inClient(&panel()) & client->rect();
    int checked = 0;
    for (QWidget* control : shown->findChildren<QWidget*>()) {
        if (control->objectName().isEmpty() || control->objectName().startsWith(QStringLiteral("qt_")) ||
            !control->isVisibleTo(shown))
            continue;
        ++checked;
        EXPECT_TRUE(area.contains(inClient(control)))
            << control->objectName().toStdString() << " lies outside";
        if (qobject_cast<QLabel*>(control) || qobject_cast<QAbstractButton*>(control)) {
            EXPECT_GE(control->width(), control->sizeHint().width())
                << control->objectName().toStdString() << " is clipped";
        }
    }
    EXPECT_EQ(checked, 19);
    if (const char* screenshot = std::getenv("ZB_SCREENSHOT"))
        window().grab().save(QString::fromLocal8Bit(screenshot));
}
