// The main road end to end in one window: load a folder, choose 常用, type a template, the
// automatic preview fills 预览, execute renames the files, undo restores every name; the ini
// holds the main settings after exit and a restart restores view, layout and column.

#include "MainWindowSession.h"
#include "support/widgets/ChooseFunctionItem.h"

#include "browser/list/FileListModel.h"
#include "browser/list/ListLoader.h"
#include "core/RunState.h"
#include "panels/ui/FunctionPanel.h"
#include "shell/ui/controllers/BatchAreaController.h"
#include "shell/ui/controllers/LayoutController.h"
#include "support/SourceTree.h"
#include "support/widgets/ExecuteToolbarClicks.h"

#include <QAction>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QToolBar>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

namespace {

std::set<std::string> NamesIn(const std::filesystem::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// Rows other than "..", as name -> preview.
std::vector<std::pair<std::string, std::string>> FileRows(const FileListModel& model)
{
    std::vector<std::pair<std::string, std::string>> rows;
    for (int row = 0; row < model.RowCount(); ++row) {
        const Text name = model.CellText(row, kColumnName);
        if (name != Text(".."))
            rows.emplace_back(name.ToUtf8(), model.CellText(row, kColumnPreview).ToUtf8());
    }
    return rows;
}

}  // namespace

TEST(MainRoad, LoadPreviewExecuteUndoAndRestart)
{
    MainWindowSession session;
    const std::filesystem::path folder = session.dir / "work";
    std::filesystem::copy(FixturePath("shell/folder-a"), folder);
    const std::set<std::string> original = NamesIn(folder);

    MainWindow& window = *session.window;
    window.show();
    ASSERT_TRUE(WaitUntil([&] { return !window.Loader().IsLoading() && !session.host->asked.empty(); }));
    EXPECT_EQ(session.host->asked.front().text.find("1、本软件"_t), 0u) << "the first-start notice";

    window.Loader().StartLoad({Text::FromFsName(folder.string())}, false);
    ASSERT_TRUE(WaitUntil([&] { return !window.Loader().IsLoading(); }));
    ASSERT_EQ(FileRows(window.ListModel()).size(), 3u);

    // Choose another column first, then 常用, as a user clicking the tree.
    ChooseTreeItem(window, 3);
    ASSERT_NE(window.Panel(), nullptr);
    EXPECT_EQ(window.Panel()->CurrentPanel()->Column(), ColumnId::Replace);
    ChooseTreeItem(window, 1);
    FunctionPanel& panel = *window.Panel();
    ASSERT_EQ(panel.CurrentPanel()->Column(), ColumnId::Common);
    EXPECT_TRUE(panel.isVisible());

    auto* mode = panel.CurrentPanel()->findChild<QComboBox*>(QStringLiteral("组合框主名"));
    auto* name = panel.CurrentPanel()->findChild<QPlainTextEdit*>(QStringLiteral("编辑框新主名"));
    ASSERT_TRUE(mode && name);
    mode->setCurrentIndex(1);  // template + number
    name->setPlainText(QStringLiteral("照片"));
    ASSERT_TRUE(WaitUntil([&] {
        const auto rows = FileRows(window.ListModel());
        return std::all_of(rows.begin(), rows.end(),
                           [](const auto& row) { return row.second.find("照片") != std::string::npos; });
    })) << "the automatic preview fills 预览";
    std::set<std::string> previewed;
    for (const auto& row : FileRows(window.ListModel()))
        previewed.insert(row.second);
    ASSERT_EQ(previewed.size(), 3u);

    ClickToolbarButton(panel, "动作执行");
    ASSERT_TRUE(WaitUntil([&] { return !window.Loader().Run().batchRunning; }));
    EXPECT_EQ(NamesIn(folder), previewed) << "execute renames the files on disk as previewed";

    ClickToolbarButton(panel, "动作撤销");
    ASSERT_TRUE(WaitUntil([&] { return !window.Loader().Run().batchRunning; }));
    EXPECT_EQ(NamesIn(folder), original) << "undo restores every name";

    // View, layout and column, changed by the user and kept across a restart.
    window.Action("属性列")->trigger();
    window.Action("工具栏")->trigger();
    window.LayoutControl().OnTopSplitterMoved(Child<QWidget>(window, "客户区")->width() - 404);
    ChooseTreeItem(window, 18);  // 图片
    session.Exit();

    EXPECT_EQ(session.IniValue("显示"_t, "属性列"_t), "真"_t);
    EXPECT_EQ(session.IniValue("显示"_t, "工具栏"_t), "假"_t);
    EXPECT_EQ(session.IniValue("布局"_t, "区1.右边宽"_t), Text("400"));
    EXPECT_EQ(session.IniValue("布局"_t, "功能树现行项"_t), Text("18"));
    EXPECT_EQ(session.IniValue("过滤"_t, "过滤文本历史"_t), Text("*.txt[/n]*.exe[/n]*.rar[/n]*.html"));
    EXPECT_NE(session.IniValue("主窗口状态.尺寸"_t, "宽度"_t), Text("<missing>"));

    session.Restart();
    MainWindow& again = *session.window;
    EXPECT_TRUE(again.Action("属性列")->isChecked());
    EXPECT_FALSE(again.Action("工具栏")->isChecked());
    EXPECT_EQ(again.LayoutControl().Sizes().filterWidth, 400);
    EXPECT_EQ(again.BatchAreaControl().CurrentFunctionItem(), 18);
    again.show();
    EXPECT_FALSE(Child<QToolBar>(again, "工具条")->isVisible());
}
