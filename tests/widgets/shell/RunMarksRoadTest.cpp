// What the main window shows after its 执行 and 撤销 buttons are clicked: a rule that fails marks
// every row × and the summary counts them with the reason; rows that execute leaves alone are
// previewed as they stay and not marked; undo lists the restored items in the order of the run and
// gives items that 覆盖 replaced back as themselves.

#include "MainWindowSession.h"
#include "core/ui/FolderDialog.h"
#include "support/widgets/ChooseFunctionItem.h"

#include "browser/list/FileListModel.h"
#include "browser/list/ListLoader.h"
#include "core/RunState.h"
#include "panels/ui/FunctionPanel.h"
#include "support/ItemFacts.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

namespace fs = std::filesystem;

namespace {

std::set<std::string> NamesIn(const fs::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// Each row's 名称 and 预览 cells in the list's order, the ".." row left out.
std::vector<std::pair<std::string, std::string>> Rows(const FileListModel& model)
{
    std::vector<std::pair<std::string, std::string>> rows;
    for (int row = 0; row < model.RowCount(); ++row) {
        const std::string name = model.CellText(row, kColumnName).ToUtf8();
        if (name != "..")
            rows.emplace_back(name, model.CellText(row, kColumnPreview).ToUtf8());
    }
    return rows;
}

class RunMarksRoad : public testing::Test {
protected:
    void SetUp() override
    {
        folder = session.dir / "work";
        fs::create_directory(folder);
        for (const char* name : {"a1.txt", "b2.txt", "c3.txt"})
            std::ofstream(folder / name) << name;
        window().show();
        ASSERT_TRUE(
            WaitUntil([&] { return !window().Loader().IsLoading() && !session.host->asked.empty(); }));
        window().Loader().StartLoad({Text::FromFsName(folder.string())}, false);
        ASSERT_TRUE(WaitUntil([&] { return !window().Loader().IsLoading() && Rows(model()).size() == 3; }));
    }

    MainWindow& window() { return *session.window; }
    const FileListModel& model() { return window().ListModel(); }
    FunctionPanel& panel() { return *window().Panel(); }
    template <typename T>
    T* Control(const char* name)
    {
        return panel().CurrentPanel()->findChild<T*>(QString::fromUtf8(name));
    }

    // Waits until the automatic preview shows `cell` (from the row's name) in every row.
    void WaitForPreview(const std::function<std::string(const std::string&)>& cell)
    {
        ASSERT_TRUE(WaitUntil([&] {
            if (!window().Loader().Run().taskIdle)
                return false;
            for (const auto& [name, preview] : Rows(model()))
                if (preview != cell(name))
                    return false;
            return true;
        })) << "the automatic preview";
    }

    void ClickToolbar(const char* action) { ClickToolbarAndWait(window(), action); }

    MainWindowSession session;
    fs::path folder;
};

}  // namespace

TEST_F(RunMarksRoad, RuleThatFailsMarksEveryRowAndTheSummaryCountsThemWithTheReason)
{
    ChooseTreeItem(window(), 3);  // 替换
    ASSERT_EQ(panel().CurrentPanel()->Column(), ColumnId::Replace);
    Control<QCheckBox>("选择框使用正则")->setChecked(true);
    Control<QLineEdit>("编辑框欲替换")->setText(QStringLiteral("(\\d"));
    ASSERT_NO_FATAL_FAILURE(WaitForPreview([](const std::string& name) { return name; }));

    std::string summary;
    WhenModalOpens([&](QWidget* dialog) {
        summary = DialogTexts(dialog);
        dialog->close();
    });
    ASSERT_NO_FATAL_FAILURE(ClickToolbar("动作执行"));
    EXPECT_EQ(NamesIn(folder), (std::set<std::string>{"a1.txt", "b2.txt", "c3.txt"}));
    for (const auto& [name, mark] : Rows(model()))
        EXPECT_EQ(mark, "×") << name;
    EXPECT_NE(summary.find("总共 3 个文件，失败 3 个"), std::string::npos) << summary;
    for (const char* name : {"a1.txt", "b2.txt", "c3.txt"})
        EXPECT_NE(summary.find((folder / name).string() + "（正则表达式有误"), std::string::npos) << summary;
}

TEST_F(RunMarksRoad, RowsLeftAloneAreNotMarkedAndUndoListsTheRunInItsOrder)
{
    ChooseTreeItem(window(), 1);  // 常用
    ASSERT_EQ(panel().CurrentPanel()->Column(), ColumnId::Common);
    Control<QCheckBox>("选择框改主名")->setChecked(true);
    Control<QComboBox>("组合框主名")->setCurrentIndex(2);  // 新主名自定义
    Control<QPlainTextEdit>("编辑框新主名")->setPlainText(QStringLiteral("x"));
    ASSERT_NO_FATAL_FAILURE(WaitForPreview([](const std::string&) { return "x.txt"; }));
    // An empty main name: every new name would begin with ".", so every item stays as it is.
    Control<QPlainTextEdit>("编辑框新主名")->clear();
    ASSERT_NO_FATAL_FAILURE(WaitForPreview([](const std::string& name) { return name; }));
    ASSERT_NO_FATAL_FAILURE(ClickToolbar("动作执行"));
    EXPECT_EQ(NamesIn(folder), (std::set<std::string>{"a1.txt", "b2.txt", "c3.txt"}));
    for (const auto& [name, mark] : Rows(model()))
        EXPECT_EQ(mark, "") << name;

    // A real rename of every row in the list's order, then undo.
    Control<QComboBox>("组合框主名")->setCurrentIndex(1);  // 新主名＋编号
    Control<QPlainTextEdit>("编辑框新主名")->setPlainText(QStringLiteral("照片"));
    ASSERT_TRUE(WaitUntil([&] {
        return window().Loader().Run().taskIdle && Rows(model())[0].second.find("照片") != std::string::npos;
    }));
    std::vector<std::string> runOrder;
    for (const auto& [name, preview] : Rows(model()))
        runOrder.push_back(name);
    ASSERT_NO_FATAL_FAILURE(ClickToolbar("动作执行"));
    for (const auto& [name, mark] : Rows(model()))
        EXPECT_EQ(mark, "√") << name;
    ASSERT_NE(NamesIn(folder), (std::set<std::string>(runOrder.begin(), runOrder.end())));

    ASSERT_NO_FATAL_FAILURE(ClickToolbar("动作撤销"));
    EXPECT_EQ(NamesIn(folder), (std::set<std::string>(runOrder.begin(), runOrder.end())));
    std::vector<std::string> listed;
    for (const auto& [name, preview] : Rows(model()))
        listed.push_back(name);
    EXPECT_EQ(listed, runOrder) << "the restored items in the order of the run";
}

// Copies into a target folder where two of the names are taken (a file of its own mode and time,
// and a symbolic link), answered 覆盖 in the duplicate prompt; 撤销 gives both back as they were
// and leaves nothing else in the folder.
TEST_F(RunMarksRoad, OverwriteInATargetFolderAndUndoGiveTheReplacedItemsBack)
{
    const fs::path out = session.dir / "out";
    fs::create_directory(out);
    std::ofstream(out / "b2.txt") << "old";
    AgeFile(out / "b2.txt", 0640);
    fs::create_symlink("elsewhere", out / "c3.txt");
    const auto before = FolderFacts(out);

    ChooseTreeItem(window(), 1);  // 常用
    ASSERT_EQ(panel().CurrentPanel()->Column(), ColumnId::Common);
    Control<QCheckBox>("选择框改主名")->setChecked(false);  // each item is copied as it is named
    WhenModalOpens([&](QWidget* dialog) {
        auto* picker = qobject_cast<FolderDialog*>(dialog);
        ASSERT_NE(picker, nullptr);
        picker->SelectFsPath(out.string());
        QMetaObject::invokeMethod(picker, "accept");
    });
    ASSERT_NO_FATAL_FAILURE(ClickToolbar("动作转移"));  // the folder picker opens on first use
    ASSERT_NO_FATAL_FAILURE(WaitForPreview([&](const std::string& name) { return (out / name).string(); }));

    // Every duplicate prompt is answered 覆盖 with its button; any other box is kept and closed.
    int overwrites = 0;
    std::string otherBoxes;
    QTimer answering;
    answering.setInterval(5);
    QObject::connect(&answering, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        if (auto* overwrite = modal->findChild<QPushButton*>(QStringLiteral("按钮覆盖"))) {
            ++overwrites;
            overwrite->click();
        } else {
            otherBoxes += DialogTexts(modal);
            modal->close();
        }
    });
    answering.start();
    ASSERT_NO_FATAL_FAILURE(ClickToolbar("动作执行"));
    EXPECT_EQ(overwrites, 2);
    for (const auto& [name, mark] : Rows(model()))
        EXPECT_EQ(mark, "√") << name;
    for (const char* name : {"a1.txt", "b2.txt", "c3.txt"})
        EXPECT_EQ(ReadFileBytes(out / name), name);

    ASSERT_NO_FATAL_FAILURE(ClickToolbar("动作撤销"));
    answering.stop();
    EXPECT_EQ(FolderFacts(out), before);
    EXPECT_EQ(otherBoxes, "");
    EXPECT_EQ(NamesIn(folder), (std::set<std::string>{"a1.txt", "b2.txt", "c3.txt"}));
}
