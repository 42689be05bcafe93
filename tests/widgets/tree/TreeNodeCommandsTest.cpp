// The directory tree's node menus and the commands on local nodes: a new folder named in place,
// deletion to the trash, and refusal of both while a task holds the run.
#include "TreeWindowKit.h"

#include "browser/ui/tree/TreeNodeMenus.h"
#include "core/RunState.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

using namespace treetest;

namespace {

// The trash of the test's home.
struct HomeTrash {
    explicit HomeTrash(const fs::path& home) : files(home / ".local/share/Trash/files")
    {
        fs::create_directories(home / ".local/share");
        saved_ = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", QByteArray::fromStdString((home / ".local/share").string()));
    }
    ~HomeTrash() { qputenv("XDG_DATA_HOME", saved_); }
    fs::path files;

private:
    QByteArray saved_;
};

void PressKey(DirectoryTreeWindow& window, Qt::Key key)
{
    QTest::keyClick(window.TreeControl(), key);
}

QLineEdit* OpenEditor(DirectoryTreeWindow& window)
{
    return window.TreeControl()->viewport()->findChild<QLineEdit*>();
}

void Commit(QLineEdit* editor, const char* text)
{
    editor->setText(QString::fromUtf8(text));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(editor, &enter);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void RightClick(DirectoryTreeWindow& window, const QPoint& at)
{
    QWidget* viewport = window.TreeControl()->viewport();
    QTest::mousePress(viewport, Qt::RightButton, Qt::NoModifier, at);
    QTest::mouseRelease(viewport, Qt::RightButton, Qt::NoModifier, at);
}

QMenu* ShownMenu(DirectoryTreeWindow& window, const char* name)
{
    auto* menu = window.findChild<QMenu*>(QString::fromUtf8(name));
    return menu && menu->isVisible() ? menu : nullptr;
}

}  // namespace

TEST(TreeNodeCommands, ANewFolderIsNamedInPlaceAndDeletedToTheTrash)
{
    TreeWindowFixture f;
    HomeTrash trash(f.home);
    const fs::path base = f.home / "工作";
    fs::create_directories(base / "已有");
    DirectoryTreeWindow& window = f.Open();
    ASSERT_GE(f.NodeOf(base), 0);

    PressKey(window, Qt::Key_F1);
    EXPECT_TRUE(fs::is_directory(base / "新文件夹 1"));
    EXPECT_EQ(f.Model().SelectedPath(), PathText(base / "新文件夹 1"));
    QLineEdit* editor = OpenEditor(window);
    ASSERT_NE(editor, nullptr) << "the new folder's name is edited at once";
    Commit(editor, "报告");
    EXPECT_TRUE(fs::is_directory(base / "报告"));
    EXPECT_FALSE(fs::exists(base / "新文件夹 1"));
    EXPECT_EQ(f.Model().SelectedPath(), PathText(base / "报告"));

    PressKey(window, Qt::Key_Delete);
    EXPECT_FALSE(fs::exists(base / "报告"));
    EXPECT_TRUE(fs::is_directory(trash.files / "报告")) << "in the trash, not unlinked";
    ASSERT_FALSE(f.host.Messages().empty());
    EXPECT_EQ(f.host.Messages().back(), "确定要删除文件夹<报告>到回收站吗？");
    EXPECT_EQ(f.Model().SelectedPath().ToUtf8().find("报告"), std::string::npos) << "the node is gone";
    EXPECT_TRUE(fs::is_directory(base / "已有"));
}

TEST(TreeNodeCommands, NothingChangesOnDiskWhileATaskHoldsTheRun)
{
    TreeWindowFixture f;
    HomeTrash trash(f.home);
    const fs::path base = f.home / "工作";
    fs::create_directories(base / "留下");
    DirectoryTreeWindow& window = f.Open();
    ASSERT_GE(f.NodeOf(base / "留下"), 0);

    f.host.run.taskRunning = true;
    f.host.run.taskIdle = false;
    PressKey(window, Qt::Key_F2);
    EXPECT_EQ(OpenEditor(window), nullptr) << "no rename";
    PressKey(window, Qt::Key_Delete);
    EXPECT_TRUE(fs::is_directory(base / "留下")) << "no deletion";
    PressKey(window, Qt::Key_F1);
    EXPECT_FALSE(fs::exists(base / "留下" / "新文件夹 1")) << "no new folder";
    f.host.run.taskRunning = false;
    f.host.run.taskIdle = true;
    EXPECT_FALSE(fs::exists(trash.files / "留下"));
    const auto messages = f.host.Messages();
    EXPECT_EQ(std::count(messages.begin(), messages.end(), std::string("有任务在执行，请稍后。。")), 3);

    // Once the run is given back, F2 edits the name.
    PressKey(window, Qt::Key_F2);
    ASSERT_NE(OpenEditor(window), nullptr);
    Commit(OpenEditor(window), "改过");
    EXPECT_TRUE(fs::is_directory(base / "改过"));
}

TEST(TreeNodeCommands, EachKindOfNodeGetsItsMenu)
{
    TreeWindowFixture f;
    fs::create_directories(f.home / "甲");
    DirectoryTreeWindow& window = f.Open();
    TreeViewDriver& driver = f.Driver();
    TreeNodeMenus& menus = window.NodeMenus();
    const auto item = [](QMenu* menu, const char* name) {
        return menu->findChild<QAction*>(QString::fromUtf8(name));
    };

    struct Row {
        const char* what;
        int node;
        const char* menu;
        bool canDelete;
        bool canRename;
        bool removeShown;
    };
    const int desktop = driver.GetChildItems(-1)[0];
    const int virtualRoot = f.Model().FindRootNode(TreeNodeKind::VirtualRoot);
    driver.Expand(virtualRoot);
    const int virtualEntry = driver.GetChildItems(virtualRoot).at(0);
    const int computer = f.Model().FindRootNode(TreeNodeKind::Computer);
    const int drive = driver.GetChildItems(computer).at(0);
    const Row rows[] = {
        {"folder", f.NodeOf(f.home / "甲"), "本地", true, true, false},
        {"desktop", desktop, "本地", false, false, false},
        {"drive", drive, "本地", false, true, false},  // 改名 edits its label
        {"virtual entry", virtualEntry, "本地", true, true, true},
        {"root", computer, "特殊夹", false, false, false},
    };
    for (const Row& row : rows) {
        QMenu* menu = menus.PrepareMenu(row.node);
        ASSERT_NE(menu, nullptr) << row.what;
        EXPECT_EQ(menu->objectName().toStdString(), row.menu) << row.what;
        if (std::string(row.menu) != "本地")
            continue;
        EXPECT_EQ(item(menu, "删除")->isEnabled(), row.canDelete) << row.what;
        EXPECT_EQ(item(menu, "改名")->isEnabled(), row.canRename) << row.what;
        EXPECT_EQ(item(menu, "移除")->isVisible(), row.removeShown) << row.what;
        EXPECT_EQ(item(menu, "加入虚拟夹")->isEnabled(), !row.removeShown) << row.what;
    }
    QMenu* roots = menus.PrepareMenu(computer);
    EXPECT_FALSE(item(roots, "清空")->isVisible());
    EXPECT_EQ(item(roots, "关于")->text(), QStringLiteral("关于 我的电脑\tF1"));
    roots = menus.PrepareMenu(f.Model().FindRootNode(TreeNodeKind::FtpRoot));
    EXPECT_TRUE(item(roots, "清空")->isVisible());
    EXPECT_TRUE(item(roots, "新建 FTP 站点..")->isVisible());

    // A right click on a node shows its menu only; one on free space shows 目录树.
    const int folder = f.NodeOf(f.home / "甲");
    QTreeWidget* tree = window.TreeControl();
    RightClick(window, tree->visualItemRect(driver.ItemOf(folder)).center());
    QMenu* shown = ShownMenu(window, "本地");
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(ShownMenu(window, "目录树"), nullptr);
    shown->close();
    tree->collapseAll();
    RightClick(window, QPoint(5, tree->viewport()->height() - 3));
    QMenu* treeMenu = ShownMenu(window, "目录树");
    ASSERT_NE(treeMenu, nullptr);
    EXPECT_NE(item(treeMenu, "重建目录树"), nullptr);
    treeMenu->close();
}

TEST(TreeNodeCommands, AddingAVirtualFolderShowsItOnceAndEditsItsName)
{
    TreeWindowFixture f;
    fs::create_directories(f.home / "收藏");
    DirectoryTreeWindow& window = f.Open();
    ASSERT_GE(f.NodeOf(f.home / "收藏"), 0);
    PressKey(window, Qt::Key_F9);
    QLineEdit* editor = OpenEditor(window);
    ASSERT_NE(editor, nullptr);
    Commit(editor, "常用");
    const int root = f.Model().FindRootNode(TreeNodeKind::VirtualRoot);
    int shown = 0;
    for (const int child : f.Driver().GetChildItems(root))
        shown += f.Driver().GetItemText(child) == "常用"_t;
    EXPECT_EQ(shown, 1);
    ASSERT_FALSE(f.Model().Data().virtualFolders.empty());
    EXPECT_EQ(f.Model().Data().virtualFolders.back().path, PathText(f.home / "收藏"));
    EXPECT_EQ(f.Model().Data().virtualFolders.back().name, "常用"_t);
}
