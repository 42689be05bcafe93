// The items of 功能 > 导入其他, clicked in the menu bar and answered in their dialogs: a typed
// list of paths, a typed list of names looked for in the ticked folders, and files picked in the
// file dialog. Each replaces the rows listed before.

#include "ListRoadFixture.h"

#include "browser/list/FileListModel.h"
#include "core/ui/FolderDialog.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

class ImportOtherMenuRoad : public ListRoadFixture {
protected:
    void SetUp() override
    {
        ListRoadFixture::SetUp();
        folder = session.dir / "import";
        fs::create_directories(folder / "deep");
        for (const char* name : {"abc.txt", "b c.txt", "other.txt", "deep/xabcx.doc"})
            WriteFileBytes(folder / name, "");
    }

    // Opens 功能 in the menu bar, then 导入其他, then clicks the item.
    void ClickImportOtherItem(const char* item)
    {
        if (std::getenv("ZB_SCREENSHOT"))
            window().resize(960, 640);
        auto* functions = window().findChild<QMenu*>(QStringLiteral("功能"));
        auto* other = window().findChild<QMenu*>(QStringLiteral("导入其他"));
        ASSERT_TRUE(functions && other);
        ASSERT_TRUE(OpenMenuBarMenu(window(), "功能"));
        ASSERT_TRUE(ClickMenuItem(functions, other->menuAction()));
        ASSERT_TRUE(WaitUntil([&] { return other->isVisible(); }));
        QAction* action = window().Action(item);
        ASSERT_TRUE(action && other->actions().contains(action)) << item;
        // ZB_SCREENSHOT: a picture of the window with both menus open over it.
        if (const char* screenshot = std::getenv("ZB_SCREENSHOT")) {
            QPixmap picture = window().grab();
            QPainter painter(&picture);
            for (QMenu* menu : {functions, other})
                painter.drawPixmap(window().mapFromGlobal(menu->pos()), menu->grab());
            painter.end();
            picture.save(QString::fromLocal8Bit(screenshot));
        }
        ClickMenuItem(other, action);
    }

    // The input dialog that the next click opens: its heading is kept, the text entered, OK clicked.
    void AnswerInputDialog(const QString& typed)
    {
        WhenModalOpens([this, typed](QWidget* dialog) {
            heading = DialogTexts(dialog);
            auto* body = dialog->findChild<QPlainTextEdit*>(QStringLiteral("编辑框正文"));
            ASSERT_NE(body, nullptr);
            body->setPlainText(typed);
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("按钮确定")), Qt::LeftButton);
        });
    }

    std::vector<std::string> ListedPaths()
    {
        std::vector<std::string> paths;
        for (int row = 0; row < model().RowCount(); ++row)
            paths.push_back(model().RowFsPath(row));
        std::sort(paths.begin(), paths.end());
        return paths;
    }
    std::string At(const char* name) { return (folder / name).string(); }

    fs::path folder;
    std::string heading;
};

TEST_F(ImportOtherMenuRoad, TypedPathsListTheExistingOnes)
{
    ASSERT_NO_FATAL_FAILURE(GoTo(session.dir.path()));  // rows that the typed list replaces
    AnswerInputDialog(QString::fromStdString(At("abc.txt") + "\n" + At("missing.txt") + "\n\n" +
                                             At("b c.txt") + "\n" + At("deep")));
    ASSERT_NO_FATAL_FAILURE(ClickImportOtherItem("输入路径列表"));
    EXPECT_NE(heading.find("请输入文件路径列表，每行一个"), std::string::npos) << heading;
    EXPECT_EQ(ListedPaths(), (std::vector<std::string>{At("abc.txt"), At("b c.txt"), At("deep")}));
    EXPECT_TRUE(window().Loader().Run().taskIdle);
}

TEST_F(ImportOtherMenuRoad, TypedNamesAreLookedForInTheTickedFolder)
{
    ASSERT_NO_FATAL_FAILURE(GoTo(folder));       // selected and ticked in the tree
    session.host->answers.push_back(kButtonNo);  // no file for the names not found
    AnswerInputDialog(QStringLiteral("abc\nxyz"));
    ASSERT_NO_FATAL_FAILURE(ClickImportOtherItem("输入文件名列表"));
    EXPECT_NE(heading.find("扫描打勾的目录并将找到的文件列出来。"), std::string::npos) << heading;
    EXPECT_EQ(ListedPaths(), (std::vector<std::string>{At("abc.txt"), At("deep/xabcx.doc")}));
    ASSERT_EQ(session.host->asked.size(), 1u);
    EXPECT_EQ(session.host->asked[0].text.ToUtf8(), "xyz\r\n\r\n\r\n是否需要写出到 Txt 文件");
}

TEST_F(ImportOtherMenuRoad, FilesPickedInTheDialogAreListed)
{
    ASSERT_NO_FATAL_FAILURE(GoTo(session.dir.path()));
    QString title;
    WhenModalOpens([&](QWidget* dialog) {
        auto* picker = qobject_cast<FolderDialog*>(dialog);
        ASSERT_NE(picker, nullptr);
        title = picker->windowTitle();
        // Two files chosen in the tree.
        picker->SelectFsPath((folder / "abc.txt").string());
        auto* tree = picker->findChild<QTreeWidget*>(QStringLiteral("文件夹树"));
        picker->SelectFsPath((folder / "b c.txt").string());
        ASSERT_EQ(tree->selectedItems().size(), 1);
        QTreeWidgetItem* second = tree->currentItem();
        picker->SelectFsPath((folder / "abc.txt").string());
        second->setSelected(true);
        QMetaObject::invokeMethod(picker, "accept", Qt::QueuedConnection);
    });
    ASSERT_NO_FATAL_FAILURE(ClickImportOtherItem("直接选择多个文件"));
    ASSERT_TRUE(WaitUntil([&] { return model().RowCount() == 2 && window().Loader().Run().taskIdle; }));
    EXPECT_EQ(title, QStringLiteral("选择多个文件路径以将其导入："));
    EXPECT_EQ(ListedPaths(), (std::vector<std::string>{At("abc.txt"), At("b c.txt")}));
}

}  // namespace
