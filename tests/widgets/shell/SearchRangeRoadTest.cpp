// The search range of the search by names, set in its window from 功能 > 导入文本文件, kept
// across 帮助 > 退出 and a new start, and used by the search of that start.

#include "ListRoadFixture.h"

#include "browser/ui/list/PathListCommands.h"
#include "shell/ui/controllers/ListCommandsController.h"

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QPushButton>

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

class SearchRangeRoad : public ListRoadFixture {
protected:
    // 功能 > 导入文本文件 > 设置文件名搜索范围.., clicked in the menu bar; the window it opens.
    QWidget* OpenRangeWindow()
    {
        auto* functions = window().findChild<QMenu*>(QStringLiteral("功能"));
        auto* textFiles = window().findChild<QMenu*>(QStringLiteral("导入文本文件"));
        EXPECT_TRUE(functions && textFiles);
        if (!functions || !textFiles || !OpenMenuBarMenu(window(), "功能") ||
            !ClickMenuItem(functions, textFiles->menuAction()) ||
            !WaitUntil([&] { return textFiles->isVisible(); }))
            return nullptr;
        EXPECT_TRUE(ClickMenuItem(textFiles, window().Action("设置文件名搜索范围")));
        QLineEdit* left = nullptr;
        WaitUntil([&] {
            left = window().findChild<QLineEdit*>(QStringLiteral("编辑框左"));
            return left && left->isVisible();
        });
        return left ? left->window() : nullptr;
    }

    static void Retype(QLineEdit* edit, const char* text)
    {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        TypeText(edit, QString::fromUtf8(text));
    }

    void QuitThroughHelpMenu()
    {
        auto* help = window().findChild<QMenu*>(QStringLiteral("帮助"));
        ASSERT_TRUE(OpenMenuBarMenu(window(), "帮助"));
        ASSERT_TRUE(ClickMenuItem(help, window().Action("退出")));
        ASSERT_TRUE(WaitUntil([&] { return !window().isVisible(); }));
    }
};

TEST_F(SearchRangeRoad, TheRangeSetInItsWindowIsThereAfterQuittingAndStartingAgain)
{
    QWidget* rangeWindow = OpenRangeWindow();
    ASSERT_NE(rangeWindow, nullptr);
    auto* left = rangeWindow->findChild<QLineEdit*>(QStringLiteral("编辑框左"));
    auto* right = rangeWindow->findChild<QLineEdit*>(QStringLiteral("编辑框右"));
    EXPECT_EQ(left->text(), QStringLiteral("*"));
    EXPECT_EQ(right->text(), QStringLiteral("*"));
    Retype(left, "");
    Retype(right, ".*");
    // A right click on 完成 keeps the range and closes the window without a file dialog.
    QPointer<QWidget> closing(rangeWindow);
    QTest::mouseClick(rangeWindow->findChild<QPushButton*>(QStringLiteral("按钮完成")), Qt::RightButton);
    ASSERT_TRUE(WaitUntil([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return closing.isNull();
    }));

    QuitThroughHelpMenu();
    session.Restart();
    ASSERT_TRUE(ShowActive(window()));
    EXPECT_EQ(session.IniValue("导入导出及其他"_t, "导入.左域"_t).ToUtf8(), "");
    EXPECT_EQ(session.IniValue("导入导出及其他"_t, "导入.右域"_t).ToUtf8(), ".*");

    rangeWindow = OpenRangeWindow();
    ASSERT_NE(rangeWindow, nullptr);
    EXPECT_EQ(rangeWindow->findChild<QLineEdit*>(QStringLiteral("编辑框左"))->text(), QString());
    EXPECT_EQ(rangeWindow->findChild<QLineEdit*>(QStringLiteral("编辑框右"))->text(), QStringLiteral(".*"));
    if (const char* screenshot = std::getenv("ZB_SCREENSHOT"))
        rangeWindow->grab().save(QString::fromLocal8Bit(screenshot));
    rangeWindow->close();

    // The search of this start uses it: abc finds abc.txt, not xabcx.doc.
    const fs::path folder = session.dir / "names";
    fs::create_directories(folder);
    for (const char* name : {"abc.txt", "xabcx.doc"})
        WriteFileBytes(folder / name, "");
    GoTo(folder);
    session.host->answers.push_back(kButtonNo);  // the not-found box
    window().ListCommandControl().PathLists().SearchFoldersForNames({"abc"_t});
    ASSERT_EQ(model().RowCount(), 1);
    EXPECT_EQ(model().CellText(0, kColumnName).ToUtf8(), "abc.txt");
}

}  // namespace
