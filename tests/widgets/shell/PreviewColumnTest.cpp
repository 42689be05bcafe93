// The 预览 column as the main window shows it: filled and seen after a folder load without
// pressing 预览, never showing a stale text, never pushed out of sight by a long name; the
// function tree's columns that have no panel yet; the status panes following the list.

#include "MainWindowSession.h"
#include "support/widgets/ChooseFunctionItem.h"

#include "batch/names/RenameColumnsRun.h"
#include "batch/run/RunBatch.h"
#include "browser/list/FileListModel.h"
#include "browser/list/ListLoader.h"
#include "core/RunState.h"
#include "panels/ui/FunctionPanel.h"
#include "support/SourceTree.h"
#include "support/widgets/ExecuteToolbarClicks.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>

namespace {

// The window shown, the first-start notice answered and the folder loaded.
void ShowWithFolder(MainWindowSession& session, const std::filesystem::path& folder)
{
    MainWindow& window = *session.window;
    window.show();
    ASSERT_TRUE(WaitUntil([&] { return !window.Loader().IsLoading() && !session.host->asked.empty(); }));
    window.Loader().StartLoad({Text::FromFsName(folder.string())}, false);
    ASSERT_TRUE(WaitUntil([&] { return !window.Loader().IsLoading(); }));
}

// A click on the function tree's item at `index`, as the user makes it.
void ClickTreeItem(MainWindow& window, int index)
{
    QTreeWidget* tree = window.FunctionTree();
    QTreeWidgetItemIterator it(tree);
    for (int i = 0; i < index; ++i)
        ++it;
    tree->scrollToItem(*it);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(*it).center());
}

// The 预览 texts of the rows other than "..".
std::vector<Text> PreviewTexts(const FileListModel& model)
{
    std::vector<Text> texts;
    for (int row = 0; row < model.RowCount(); ++row)
        if (model.CellText(row, kColumnName) != Text(".."))
            texts.push_back(model.CellText(row, kColumnPreview));
    return texts;
}

bool AllFilled(const FileListModel& model)
{
    const auto texts = PreviewTexts(model);
    return !texts.empty() &&
           std::none_of(texts.begin(), texts.end(), [](const Text& t) { return t.empty(); });
}

// A copy of the fixture folder-a in the session's folder, loaded into the shown window.
void ShowWithFolderA(MainWindowSession& session)
{
    const std::filesystem::path folder = session.dir / "work";
    std::filesystem::copy(FixturePath("shell/folder-a"), folder);
    ShowWithFolder(session, folder);
}

// The user chooses 常用 and types into its box 编辑框附加内容, key by key; true once the automatic
// preview has filled every file row.
bool PreviewByTyping(MainWindow& window)
{
    ClickTreeItem(window, 1);
    if (!window.Panel() || !window.Panel()->CurrentPanel())
        return false;
    auto* edit = window.Panel()->CurrentPanel()->findChild<QLineEdit*>(QStringLiteral("编辑框附加内容"));
    if (!edit)
        return false;
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("-"));
    return WaitUntil([&] { return AllFilled(window.ListModel()); });
}

}  // namespace

TEST(PreviewColumn, AfterALoadTheAutomaticPreviewFillsTheColumnAndShowsIt)
{
    MainWindowSession session;
    ShowWithFolderA(session);
    MainWindow& window = *session.window;
    QHeaderView* header = window.FileList()->horizontalHeader();
    EXPECT_TRUE(header->isSectionHidden(kColumnPreview)) << "no preview yet: the column is hidden";

    ASSERT_TRUE(PreviewByTyping(window));
    EXPECT_FALSE(header->isSectionHidden(kColumnPreview));
    EXPECT_GT(header->sectionSize(kColumnPreview), 30);
    EXPECT_LT(header->sectionViewportPosition(kColumnPreview), window.FileList()->viewport()->width());
}

TEST(PreviewColumn, WhileTheUserTypesTheColumnShowsEveryTextAndFitsThemOnceTypingSettles)
{
    MainWindowSession session;
    ShowWithFolderA(session);
    MainWindow& window = *session.window;
    ASSERT_TRUE(PreviewByTyping(window));
    const FileListModel& model = window.ListModel();
    QHeaderView* header = window.FileList()->horizontalHeader();
    QLineEdit* edit = window.Panel()->CurrentPanel()->findChild<QLineEdit*>(QStringLiteral("编辑框附加内容"));
    const auto exactWidth = [&] {
        const int half = std::max(150, window.FileList()->viewport()->width() / 2);
        return std::min(model.ComputeColumnWidths(0, kColumnPreview)[kColumnPreview], half);
    };
    // The appended text goes at the end of the main name: the previews grow key by key.
    const auto typedInto = [&](const std::string& typed) {
        return WaitUntil([&] {
            const auto texts = PreviewTexts(model);
            return std::all_of(texts.begin(), texts.end(), [&](const Text& t) {
                return t.ToUtf8().find("-" + typed) != std::string::npos;
            });
        });
    };

    edit->setCursorPosition(edit->text().size());
    std::string typed;
    for (int key = 0; key < 6; ++key) {
        QTest::keyClick(edit, Qt::Key_W);
        typed += "w";
        ASSERT_TRUE(typedInto(typed));
        EXPECT_GE(header->sectionSize(kColumnPreview), exactWidth()) << "every text fits while typing";
    }
    for (int key = 0; key < 6; ++key)
        QTest::keyClick(edit, Qt::Key_Backspace);
    ASSERT_TRUE(WaitUntil([&] {
        const auto texts = PreviewTexts(model);
        return std::none_of(texts.begin(), texts.end(),
                            [](const Text& t) { return t.ToUtf8().find('w') != std::string::npos; });
    }));
    EXPECT_GE(header->sectionSize(kColumnPreview), exactWidth());
    EXPECT_TRUE(WaitUntil([&] { return header->sectionSize(kColumnPreview) == exactWidth(); }))
        << "settled: " << header->sectionSize(kColumnPreview) << " against " << exactWidth();
    if (const char* screenshot = std::getenv("ZB_SCREENSHOT")) {
        window.resize(960, 640);
        QApplication::processEvents();
        window.grab().save(QString::fromLocal8Bit(screenshot));
    }
}

TEST(PreviewColumn, ALongNameIsCutAtHalfTheListAndItsTipShowsItWhole)
{
    MainWindowSession session;
    const std::filesystem::path folder = session.dir / "long";
    std::filesystem::create_directories(folder);
    const std::string longName = std::string(250, 'n') + ".txt";
    WriteFileBytes(folder / longName, "x");
    ShowWithFolder(session, folder);
    MainWindow& window = *session.window;
    ASSERT_TRUE(PreviewByTyping(window));

    QTableView* list = window.FileList();
    QHeaderView* header = list->horizontalHeader();
    const int half = list->viewport()->width() / 2;
    EXPECT_LE(header->sectionSize(kColumnName), half);
    EXPECT_LE(header->sectionSize(kColumnPreview), half);
    EXPECT_LT(header->sectionViewportPosition(kColumnPreview) + 20, list->viewport()->width())
        << "预览 stays in sight";
    const FileListModel& model = window.ListModel();
    int row = 0;
    while (row < model.RowCount() && model.CellText(row, kColumnName).ToUtf8() != longName)
        ++row;
    ASSERT_LT(row, model.RowCount());
    EXPECT_EQ(model.data(model.index(row, kColumnName), Qt::ToolTipRole).toString().toStdString(), longName);
}

TEST(PreviewColumn, ASelectionGetsItsOwnPreviewAndOtherRowsLoseTheirs)
{
    MainWindowSession session;
    ShowWithFolderA(session);
    MainWindow& window = *session.window;
    ASSERT_TRUE(PreviewByTyping(window));
    const FileListModel& model = window.ListModel();

    int row = 0;
    while (model.CellText(row, kColumnName) != Text("b.txt"))
        ++row;
    QTableView* list = window.FileList();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(model.index(row, 0)).center());
    ASSERT_TRUE(WaitUntil([&] {
        int filled = 0;
        for (int r = 0; r < model.RowCount(); ++r)
            filled += !model.CellText(r, kColumnPreview).empty();
        return filled == 1 && !model.CellText(row, kColumnPreview).empty();
    })) << "only the selected row keeps a preview";

    // While a folder loads, a click on a row must not stop the load for a preview.
    session.services->Run().taskRunning = true;
    session.services->Run().taskIdle = false;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualRect(model.index((row + 1) % model.RowCount(), 0)).center());
    QApplication::processEvents();
    EXPECT_TRUE(window.Panel()->PreviewWorker().WaitUntilIdle(std::chrono::seconds(5)));
    EXPECT_TRUE(session.services->Run().taskRunning.load()) << "the load goes on";
    session.services->Run().taskRunning = false;
    session.services->Run().taskIdle = true;
}

TEST(PreviewColumn, TheStatusPanesFollowTheList)
{
    MainWindowSession session;
    const std::filesystem::path first = session.dir / "a";
    const std::filesystem::path second = session.dir / "b";
    std::filesystem::copy(FixturePath("shell/folder-a"), first);
    std::filesystem::copy(FixturePath("shell/folder-b"), second);
    ShowWithFolder(session, first);
    MainWindow& window = *session.window;
    const FileListModel& model = window.ListModel();
    QTableView* list = window.FileList();
    const int rows = model.RowCount();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualRect(model.index(rows - 1, 0)).center());
    EXPECT_EQ(window.StatusPane(0)->text().toStdString(), std::to_string(rows) + ":" + std::to_string(rows));

    window.Loader().StartLoad({Text::FromFsName(second.string())}, false);
    ASSERT_TRUE(WaitUntil([&] { return !window.Loader().IsLoading() && model.RowCount() != rows; }));
    const std::string expected = "0:" + std::to_string(model.RowCount());
    EXPECT_TRUE(WaitUntil([&] { return window.StatusPane(0)->text().toStdString() == expected; }))
        << window.StatusPane(0)->text().toStdString();
    EXPECT_EQ(window.StatusPane(1)->text(), QStringLiteral("0"));
}
