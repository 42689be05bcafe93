// The list's actions open their dialogs on the list's folder: 复制 to a folder the first time in a
// session, 直接选择多个文件 and 导出 (which proposes a name), each with the list's folder as a
// place at the top of the dialog's tree.

#include "ListRoadFixture.h"

#include "browser/list/ListItemOperations.h"
#include "browser/ui/list/ExportListWindow.h"
#include "core/ui/FolderDialog.h"
#include "support/widgets/ModalHelpers.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace fs = std::filesystem;

namespace {

// What a dialog showed when it opened.
struct DialogStart {
    QStringList places;
    std::string selected;  // bytes
    QString box;
};

class ListFolderDialogsRoad : public ListRoadFixture {
protected:
    void SetUp() override
    {
        ListRoadFixture::SetUp();
        folder = session.dir / "歌曲";
        fs::create_directories(folder);
        WriteFileBytes(folder / "a.txt", "a");
        ASSERT_NO_FATAL_FAILURE(GoTo(folder));
    }

    // Notes how the next dialog starts, and cancels it.
    void NoteAndCancelNextDialog()
    {
        WhenModalOpens([this](QWidget* modal) {
            auto* tree = modal->findChild<QTreeWidget*>(QStringLiteral("文件夹树"));
            ASSERT_NE(tree, nullptr);
            for (int i = 0; i < tree->topLevelItemCount(); ++i)
                start.places << tree->topLevelItem(i)->text(0);
            start.selected = AsFolderTreeItem(tree->currentItem())->FsPath();
            start.box = modal->findChild<QLineEdit*>(QStringLiteral("编辑框文件夹"))->text();
            static_cast<QDialog*>(modal)->reject();
        });
    }

    fs::path folder;
    DialogStart start;
};

const QString kListPlace = QStringLiteral("列表文件夹 (歌曲)");

TEST_F(ListFolderDialogsRoad, CopyToAFolderStartsAtTheListsFolder)
{
    LastTargetFolder().clear();  // the first copy of a session
    const int row = RowOf("a.txt");
    ASSERT_GE(row, 0);
    view()->selectRow(row);
    NoteAndCancelNextDialog();
    window().Action("按钮复制")->trigger();
    EXPECT_TRUE(start.places.contains(kListPlace)) << start.places.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(start.selected, folder.string());
}

// A folder typed into 复制's dialog that lies in a hidden folder, hidden items not shown: the file
// is copied there, and the next copy's dialog starts there, selected and in the box, so that
// Enter copies there again.
TEST_F(ListFolderDialogsRoad, ACopysFolderInsideAHiddenOneIsWhereTheNextCopyStarts)
{
    LastTargetFolder().clear();
    const fs::path target = session.dir / "home" / ".隐藏目标";
    fs::create_directories(target);
    WriteFileBytes(folder / "b.txt", "b");
    ASSERT_NO_FATAL_FAILURE(GoTo(folder));
    auto copy = [&](const char* name, const std::function<void(QWidget*)>& answer) {
        const int row = RowOf(name);
        ASSERT_GE(row, 0) << name;
        view()->selectRow(row);
        WhenModalOpens(answer);
        window().Action("按钮复制")->trigger();
    };
    auto box = [](QWidget* modal) { return modal->findChild<QLineEdit*>(QStringLiteral("编辑框文件夹")); };
    copy("a.txt", [&](QWidget* modal) {
        box(modal)->selectAll();
        TypeText(box(modal), QStringLiteral("~/.隐藏目标"));
        QTest::keyClick(box(modal), Qt::Key_Return);
    });
    ASSERT_TRUE(WaitUntil([&] { return fs::exists(target / "a.txt"); }));
    copy("b.txt", [&](QWidget* modal) {
        start.selected =
            AsFolderTreeItem(modal->findChild<QTreeWidget*>(QStringLiteral("文件夹树"))->currentItem())
                ->FsPath();
        start.box = box(modal)->text();
        QTest::keyClick(box(modal), Qt::Key_Return);
    });
    EXPECT_EQ(start.selected, target.string());
    EXPECT_EQ(start.box, QString::fromStdString(target.string()));
    EXPECT_TRUE(WaitUntil([&] { return fs::exists(target / "b.txt"); }))
        << "Enter copies into the hidden folder";
    EXPECT_FALSE(fs::exists(session.dir / "home" / "b.txt"));
}

TEST_F(ListFolderDialogsRoad, ExportProposesANameWithTheListsFolderAPlace)
{
    window().Action("导出")->trigger();
    auto* exporter = window().findChild<ExportListWindow*>();
    ASSERT_NE(exporter, nullptr);
    NoteAndCancelNextDialog();
    exporter->findChild<QPushButton*>(QStringLiteral("按钮导出"))->click();
    EXPECT_TRUE(start.places.contains(kListPlace)) << start.places.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(start.box, QStringLiteral("导出列表.txt"));
    exporter->close();
}

TEST_F(ListFolderDialogsRoad, PickingFilesHasTheListsFolderAPlace)
{
    NoteAndCancelNextDialog();
    window().Action("直接选择多个文件")->trigger();
    EXPECT_TRUE(start.places.contains(kListPlace)) << start.places.join(QLatin1Char('|')).toStdString();
}

}  // namespace
