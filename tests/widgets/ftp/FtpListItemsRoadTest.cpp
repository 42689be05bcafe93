// New folders and deletions from the file list over FTP, as a user does them in the main window:
// with a site as the tree's current folder, 新建文件夹 (menu and Ctrl+J) and 新建文件 make
// folders on the server and list them; 删除 removes the selected remote files and an empty
// remote folder with their rows, while a folder the server refuses to remove keeps its row and
// the message says which one and why. The site's password shows up nowhere.

#include "FtpRoadKit.h"

#include "browser/list/FileListModel.h"
#include "browser/list/ListLoader.h"
#include "browser/tree/TreeNodeKind.h"
#include "browser/ui/list/FileListMenus.h"
#include "browser/ui/tree/DirectoryTreeWindow.h"
#include "browser/ui/tree/TreeViewDriver.h"
#include "core/RunState.h"
#include "shell/ui/controllers/ListCommandsController.h"
#include "support/widgets/ListTestKit.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

using namespace ftproad;
namespace fs = std::filesystem;

namespace {

class FtpListItemsRoad : public FtpRoadFixture {
protected:
    void SetUp() override
    {
        StartRoad({});
        if (IsSkipped())
            return;
        fs::create_directory(served_->path() / "空夹");
        window_->show();
        ASSERT_TRUE(WaitFor([&] { return !window_->Loader().IsLoading() && !host_->Messages().empty(); }))
            << "the first-start notice";
    }

    FileListModel& Model() { return window_->ListModel(); }
    QTableView* View() { return window_->FileList(); }

    // Makes the site the tree's current node and lists its folder.
    void OpenSite()
    {
        DirectoryTreeWindow& tree = *window_->DirectoryTree();
        const int root = tree.Model().FindRootNode(TreeNodeKind::FtpRoot);
        ASSERT_GE(root, 0);
        tree.Model().LoadNodeIfUnexpanded(root);
        int site = -1;
        for (const int child : tree.Driver().GetChildItems(root))
            if (tree.Driver().GetItemText(child) == "测试站"_t)
                site = child;
        ASSERT_GE(site, 0);
        tree.Driver().SelectItem(site);
        window_->Loader().StartLoad({SiteRoot()}, false);
        ASSERT_TRUE(
            WaitFor([&] { return !window_->Loader().IsLoading() && window_->Loader().Run().taskIdle; }));
        ASSERT_GE(RowOf("a.txt"), 0);
    }

    int RowOf(const char* name)
    {
        for (int row = 0; row < Model().RowCount(); ++row)
            if (Model().CellText(row, kColumnName) == Text::FromUtf8(name))
                return row;
        return -1;
    }
    QPoint RowCenter(int row) { return View()->visualRect(Model().index(row, kColumnName)).center(); }

    // The served root's entries whose names begin with the prefix.
    std::vector<std::string> ServedNamesStartingWith(const std::string& prefix)
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(served_->path()))
            if (entry.path().filename().string().starts_with(prefix))
                names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    QLineEdit* OpenNameEditor() { return listtest::OpenNameEditor(*View()); }

    void ClickUnselectedMenuItem(const char* name)
    {
        const QPoint at(5, View()->viewport()->height() - 3);
        ASSERT_FALSE(View()->indexAt(at).isValid());
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, View()->viewport()->mapToGlobal(at));
        QApplication::sendEvent(View()->viewport(), &event);
        QMenu* menu = window_->ListCommandControl().Menus().UnselectedMenu();
        ASSERT_TRUE(menu->isVisible());
        auto* action = menu->findChild<QAction*>(QString::fromUtf8(name));
        ASSERT_NE(action, nullptr) << name;
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
    }

    // Selects the rows of these names as clicks and Ctrl+clicks do.
    void SelectRows(std::initializer_list<const char*> names)
    {
        Qt::KeyboardModifiers modifiers;
        for (const char* name : names) {
            const int row = RowOf(name);
            ASSERT_GE(row, 0) << name;
            QTest::mouseClick(View()->viewport(), Qt::LeftButton, modifiers, RowCenter(row));
            modifiers = Qt::ControlModifier;
        }
        ASSERT_EQ(View()->selectionModel()->selectedRows().size(), static_cast<int>(names.size()));
    }

    void ExpectNoPassword(const std::vector<Text>& texts, const char* where)
    {
        for (const Text& text : texts)
            EXPECT_EQ(text.find(kPassword), Text::npos) << where << ": " << text.ToUtf8();
    }
};

TEST_F(FtpListItemsRoad, NewFoldersAreMadeOnTheServerAndListedForNaming)
{
    ASSERT_NO_FATAL_FAILURE(OpenSite());
    const int rowsBefore = Model().RowCount();

    // 新建文件夹 from the menu: a free "新文件夹 N" on the server, its row open for the name.
    ASSERT_NO_FATAL_FAILURE(ClickUnselectedMenuItem("未选定_新建文件夹"));
    std::vector<std::string> made = ServedNamesStartingWith("新文件夹 ");
    ASSERT_EQ(made.size(), 1u) << "the server's folder holds the new folder";
    EXPECT_TRUE(fs::is_directory(served_->path() / made[0]));
    ASSERT_EQ(Model().RowCount(), rowsBefore + 1);
    const int row = RowOf(made[0].c_str());
    ASSERT_GE(row, 0) << "the new folder is listed";
    EXPECT_EQ(Model().CellText(row, kColumnFolder), SiteRoot());
    EXPECT_TRUE(Model().Row(row).isRemote);
    EXPECT_TRUE(Model().RowIsFolder(row));
    QLineEdit* editor = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (editor = OpenNameEditor()) != nullptr; }));
    EXPECT_EQ(editor->text().toStdString(), made[0]);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("named-here"));
    QTest::keyClick(editor, Qt::Key_Return);
    ASSERT_TRUE(WaitFor([&] { return window_->Loader().Run().taskIdle && RowOf("named-here") >= 0; }));
    EXPECT_TRUE(fs::is_directory(served_->path() / "named-here"))
        << "typing the name renames it on the server";
    EXPECT_TRUE(ServedNamesStartingWith("新文件夹 ").empty());

    // Ctrl+J, and Ctrl+H too: on a server both make a folder, never a file.
    const ServedTree before = ReadServedTree(served_->path());
    for (const Qt::Key key : {Qt::Key_J, Qt::Key_H}) {
        QTest::keyClick(View(), key, Qt::ControlModifier);
        ASSERT_TRUE(WaitFor([&] { return OpenNameEditor() != nullptr; })) << key;
        QTest::keyClick(OpenNameEditor(), Qt::Key_Escape);  // the folder keeps its number
        ASSERT_TRUE(WaitFor([&] { return OpenNameEditor() == nullptr; }));
    }
    made = ServedNamesStartingWith("新文件夹 ");
    ASSERT_EQ(made.size(), 2u);
    ServedTree expected = before;
    for (const std::string& name : made) {
        expected[name] = "<folder>";
        EXPECT_GE(RowOf(name.c_str()), 0) << name;
    }
    EXPECT_EQ(ReadServedTree(served_->path()), expected) << "two empty folders, nothing else";

    std::vector<Text> seen = host_->Messages();
    for (const Text& status : host_->Statuses())
        seen.push_back(status);
    ExpectNoPassword(seen, "statuses and messages");
    ExpectNoPassword(TextsOfWidget(window_.get()), "the window");
}

TEST_F(FtpListItemsRoad, DeleteRemovesRemoteItemsAndARefusalKeepsTheRowWithItsReason)
{
    ASSERT_NO_FATAL_FAILURE(OpenSite());
    const ServedTree original = ReadServedTree(served_->path());

    // Two files and an empty folder: gone from the server and from the list.
    ASSERT_NO_FATAL_FAILURE(SelectRows({"a.txt", "说明.txt", "空夹"}));
    const std::size_t asked = host_->Messages().size();
    QTest::keyClick(View(), Qt::Key_Delete);
    ASSERT_TRUE(WaitFor([&] { return window_->Loader().Run().taskIdle.load(); }));
    std::vector<Text> messages = host_->Messages();
    ASSERT_EQ(messages.size(), asked + 2) << "only the question, no failure";
    EXPECT_EQ(messages.back(), "确定要删除选定的 3 个项目吗？"_t);
    ServedTree expected = original;
    for (const char* gone : {"a.txt", "说明.txt", "空夹"})
        expected.erase(gone);
    EXPECT_EQ(ReadServedTree(served_->path()), expected);
    for (const char* gone : {"a.txt", "说明.txt", "空夹"})
        EXPECT_EQ(RowOf(gone), -1) << gone;
    EXPECT_GE(RowOf("目录"), 0);

    // A folder that still holds a file: the server refuses, the row and the file stay, the
    // message names the row and the reason.
    ASSERT_NO_FATAL_FAILURE(SelectRows({"目录"}));
    QTest::keyClick(View(), Qt::Key_Delete);
    ASSERT_TRUE(WaitFor([&] { return window_->Loader().Run().taskIdle.load(); }));
    EXPECT_EQ(ReadServedTree(served_->path()), expected);
    EXPECT_GE(RowOf("目录"), 0);
    messages = host_->Messages();
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(
        messages.back(),
        "有 1 个项目删除失败！请检查磁盘是否可写，或是否拥有权限进行删除操作（尤其是 FTP 项目）\r\n\r\n"_t +
            SiteRoot() + "/目录（服务器拒绝或无法连接）"_t);

    // The rows' full paths on the clipboard name the user, never the password.
    ASSERT_NO_FATAL_FAILURE(SelectRows({"目录"}));
    QTest::keyClick(View(), Qt::Key_L, Qt::ControlModifier);
    const Text copied = Text::FromQString(QApplication::clipboard()->text());
    EXPECT_EQ(copied, SiteRoot() + "/目录"_t);
    std::vector<Text> seen = host_->Messages();
    for (const Text& status : host_->Statuses())
        seen.push_back(status);
    seen.push_back(copied);
    ExpectNoPassword(seen, "statuses, messages and the clipboard");
    ExpectNoPassword(TextsOfWidget(window_.get()), "the window");
}

}  // namespace
