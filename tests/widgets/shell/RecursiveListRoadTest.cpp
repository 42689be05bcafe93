// A list read with its sub-folders (遍历子目录, as the first-start notice suggests), used through the
// main window: 常用 with the panel as it starts renames every row of a twelve-level tree as
// previewed and 撤销 gives the tree back exactly; 文本 then leaves each rewritten row showing its
// file's new size and times.

#include "MainWindowSession.h"
#include "support/widgets/ChooseFunctionItem.h"

#include "browser/list/FileListModel.h"
#include "browser/list/ListLoader.h"
#include "core/RunState.h"
#include "panels/ui/FunctionPanel.h"
#include "support/BatchTestKit.h"

#include <QAction>
#include <QCheckBox>
#include <QItemSelectionModel>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>

namespace fs = std::filesystem;
using batchtest::TreePicture;

namespace {

constexpr int kTreeCommonItem = 1;  // 常用
constexpr int kTreeTextItem = 13;   // 文本

// 第1层/…/第12层 under `root`, three files in each level: 12 folders and 36 files.
void WriteTwelveLevels(const fs::path& root)
{
    fs::path folder = root;
    for (int level = 1; level <= 12; ++level) {
        folder /= "第" + std::to_string(level) + "层";
        for (int file = 1; file <= 3; ++file)
            batchtest::Write(folder / ("文件" + std::to_string(level) + "-" + std::to_string(file) + ".txt"),
                             "第" + std::to_string(level) + "层的文件");
    }
}

// The rows but "..": real path -> the 预览 cell.
std::map<std::string, std::string> PreviewsByPath(const FileListModel& model)
{
    std::map<std::string, std::string> rows;
    for (int row = 0; row < model.RowCount(); ++row)
        if (model.CellText(row, kColumnName) != Text(".."))
            rows[model.RowFsPath(row)] = model.CellText(row, kColumnPreview).ToUtf8();
    return rows;
}

}  // namespace

TEST(RecursiveListRoad, CommonRenamesTheWholeTreeAsPreviewedUndoGivesItBackAndTextRowsShowTheirFiles)
{
    MainWindowSession session;
    MainWindow& window = *session.window;
    ASSERT_TRUE(ShowActive(window));
    ASSERT_TRUE(WaitUntil([&] { return !window.Loader().IsLoading() && !session.host->asked.empty(); }));
    session.host->asked.clear();  // the first-start notice
    const fs::path tree = session.dir / "树";
    WriteTwelveLevels(tree);
    const auto before = TreePicture(tree);
    window.Action("遍历子目录")->setChecked(true);
    window.Loader().StartLoad({Text::FromFsName(tree.string())}, false);
    ASSERT_TRUE(WaitUntil(
        [&] { return !window.Loader().IsLoading() && PreviewsByPath(window.ListModel()).size() == 48; }));

    ChooseTreeItem(window, kTreeCommonItem);
    ClickToolbarAndWait(window, "动作预览");
    const std::map<std::string, std::string> previewed = PreviewsByPath(window.ListModel());
    std::multiset<std::string> newNames;
    for (const auto& [path, name] : previewed) {
        ASSERT_FALSE(name.empty()) << path;
        newNames.insert(name);
    }

    ClickToolbarAndWait(window, "动作执行");
    const FileListModel& model = window.ListModel();
    std::multiset<std::string> onDisk;
    for (const auto& entry : fs::recursive_directory_iterator(tree))
        onDisk.insert(entry.path().filename().string());
    EXPECT_EQ(onDisk, newNames) << "every item has the name its row previewed";
    for (const auto& [path, mark] : PreviewsByPath(model)) {
        EXPECT_EQ(mark, "√") << path;
        EXPECT_TRUE(fs::exists(path)) << "the row names its item where it is: " << path;
    }
    EXPECT_TRUE(session.host->asked.empty()) << "no message, no failure summary";

    ClickToolbarAndWait(window, "动作撤销");
    EXPECT_EQ(TreePicture(tree), before) << "undo gives the tree back exactly";

    // 文本 over the rows as undo listed them: "文件" becomes a longer text in every file.
    ASSERT_EQ(PreviewsByPath(model).size(), 48u);
    ChooseTreeItem(window, kTreeTextItem);
    ColumnPanel* text = window.Panel()->CurrentPanel();
    ASSERT_NE(text, nullptr);
    text->findChild<QTabWidget*>(QStringLiteral("选择夹"))->setCurrentIndex(2);
    auto* regex = text->findChild<QCheckBox*>(QStringLiteral("选择框正则"));
    if (regex->isChecked())
        QTest::mouseClick(regex, Qt::LeftButton, {}, QPoint(6, regex->height() / 2));
    for (const auto& [box, typed] :
         {std::pair{"编辑框匹配式", "文件"}, std::pair{"编辑框替换式", "改过的文件内容"}}) {
        auto* edit = text->findChild<QPlainTextEdit*>(QString::fromUtf8(box));
        edit->setFocus();
        edit->selectAll();
        TypeText(edit, QString::fromUtf8(typed));
    }
    // The files alone: a folder is no text file and would fail.
    QItemSelectionModel* selection = window.FileList()->selectionModel();
    selection->clearSelection();
    for (int row = 0; row < model.RowCount(); ++row)
        if (!model.RowIsFolder(row) && model.CellText(row, kColumnName) != Text(".."))
            selection->select(model.index(row, kColumnName),
                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
    ClickToolbarAndWait(window, "动作执行");

    int rewritten = 0;
    for (int row = 0; row < model.RowCount(); ++row) {
        if (model.RowIsFolder(row) || model.CellText(row, kColumnName) == Text(".."))
            continue;
        ++rewritten;
        EXPECT_EQ(model.CellText(row, kColumnPreview).ToUtf8(), "√") << model.RowFsPath(row);
        FileListModel fresh;  // what a new read of the file shows, in the columns the window shows
        fresh.SetColumnFlags(model.ColumnFlags());
        fresh.AddLocalRow(model.RowFsPath(row));
        for (const ListColumn column : {kColumnSize, kColumnCreated, kColumnModified, kColumnAccessed}) {
            EXPECT_EQ(model.CellText(row, column).ToUtf8(), fresh.CellText(0, column).ToUtf8())
                << model.RowFsPath(row) << ", column " << column;
        }
    }
    EXPECT_EQ(rewritten, 36);
}
