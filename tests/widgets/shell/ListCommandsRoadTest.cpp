// The file list's commands through the controls a user uses: the popup menu 选定 and its
// sub-menus clicked with the mouse, keys pressed in the list, and the in-place rename typed into
// the 名称 cell.

#include "ListRoadFixture.h"

#include "browser/list/FileListModel.h"
#include "browser/list/ListLoader.h"
#include "browser/ui/list/FileListMenus.h"
#include "core/RunState.h"
#include "core/ui/FileDialogs.h"
#include "core/ui/KeyState.h"
#include "platform/ShellLinkWriter.h"
#include "platform/ShellOpen.h"
#include "shell/ui/controllers/ListCommandsController.h"
#include "shell/ui/controllers/ListViewController.h"
#include "support/ItemFacts.h"
#include "support/NoPermissionOverride.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>

namespace fs = std::filesystem;

namespace {

class ListCommandsRoad : public ListRoadFixture {
protected:
    void SetUp() override
    {
        ListRoadFixture::SetUp();
        QApplication::clipboard()->setText(QStringLiteral("<untouched>"));
    }

    // Files with their contents in a folder of the session, listed in this order.
    fs::path ListFiles(const std::string& folderName,
                       const std::vector<std::pair<std::string, std::string>>& files)
    {
        const fs::path folder = session.dir / folderName;
        fs::create_directories(folder);
        std::vector<Text> paths;
        for (const auto& [name, content] : files) {
            WriteFileBytes(folder / name, content);
            paths.push_back(Text::FromFsName((folder / name).string()));
        }
        window().ListViewControl().AddPathsToList(paths, false, true);
        return folder;
    }
    // Clicks the rows with Ctrl held, as a user picks several rows.
    void SelectRows(const std::vector<std::string>& names)
    {
        view()->clearSelection();
        for (const std::string& name : names) {
            const int row = RowOf(name);
            ASSERT_GE(row, 0) << name;
            QTest::mouseClick(view()->viewport(), Qt::LeftButton, Qt::ControlModifier, RowCenter(row));
        }
        // The user lets go of Ctrl (a list filled while it is held keeps its rows). No wait
        // follows: the preview these clicks start gives way to the command clicked next.
        QTest::keyRelease(view(), Qt::Key_Control);
        ASSERT_FALSE(IsKeyDown(kVirtualKeyControl));
        ASSERT_EQ(model().SelectedRows().size(), names.size());
    }
    // Right-clicks the row and clicks the item of the popup menu (sub-menu items by their
    // menu's name: "复制更多_名称").
    void ClickMenuItem(int row, const char* item)
    {
        const QPoint at = RowCenter(row);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, view()->viewport()->mapToGlobal(at));
        QApplication::sendEvent(view()->viewport(), &event);
        auto* action = window().findChild<QAction*>(QString::fromUtf8(item));
        ASSERT_NE(action, nullptr) << item;
        QMenu* top = window().ListCommandControl().Menus().SelectedMenu();
        ASSERT_TRUE(top->isVisible());
        for (QAction* entry : top->actions()) {
            QMenu* sub = entry->menu();
            if (!sub || !sub->actions().contains(action))
                continue;
            QTest::mouseClick(top, Qt::LeftButton, {}, top->actionGeometry(entry).center());
            ASSERT_TRUE(WaitUntil([&] { return sub->isVisible(); }));
            QTest::mouseClick(sub, Qt::LeftButton, {}, sub->actionGeometry(action).center());
            return;
        }
        QTest::mouseClick(top, Qt::LeftButton, {}, top->actionGeometry(action).center());
    }
    std::string Clipboard() { return QApplication::clipboard()->text().toStdString(); }
};

TEST_F(ListCommandsRoad, DeleteMovesTheSelectedFilesToTheTrashAndRemovesTheirRows)
{
    const fs::path folder =
        ListFiles("d", {{"a.txt", "AAA"}, {"b.txt", "BBB"}, {"c.txt", "CCC"}, {"keep.txt", "K"}});
    ASSERT_NO_FATAL_FAILURE(SelectRows({"a.txt", "b.txt", "c.txt"}));
    ClickMenuItem(RowOf("b.txt"), "选定_删除");

    ASSERT_FALSE(session.host->asked.empty());
    EXPECT_EQ(session.host->asked.front().text.ToUtf8(), "确定要删除选定的 3 个项目吗？");
    EXPECT_EQ(SortedNamesIn(folder), std::vector<std::string>{"keep.txt"});
    const fs::path trash = session.dir / "home/.local/share/Trash";
    EXPECT_EQ(SortedNamesIn(trash / "files"), (std::vector<std::string>{"a.txt", "b.txt", "c.txt"}));
    for (const auto& [name, content] :
         std::map<std::string, std::string>{{"a.txt", "AAA"}, {"b.txt", "BBB"}, {"c.txt", "CCC"}}) {
        EXPECT_EQ(ReadFileBytes(trash / "files" / name), content);
        const std::string info = ReadFileBytes(trash / "info" / (name + ".trashinfo"));
        EXPECT_NE(info.find("Path=" + (folder / name).string()), std::string::npos) << info;
    }
    EXPECT_EQ(model().RowCount(), 1);
    EXPECT_EQ(RowOf("keep.txt"), 0);
    // The delete gave the run back; an automatic preview the clicks on the rows asked for may
    // hold it a moment after.
    EXPECT_TRUE(WaitUntil([&] { return window().Loader().Run().taskIdle.load(); }));
}

TEST_F(ListCommandsRoad, DeleteWithAnUnwritableTrashLeavesTheFilesAndTheirRowsAndSaysWhy)
{
    const fs::path trash = session.dir / "home/.local/share/Trash";
    fs::create_directories(trash / "files");
    fs::create_directories(trash / "info");
    for (const char* part : {"files", "info"})
        ::chmod((trash / part).c_str(), 0500);
    const fs::path folder = ListFiles("d", {{"a.txt", "AAA"}, {"b.txt", "BBB"}, {"c.txt", "CCC"}});
    ASSERT_NO_FATAL_FAILURE(SelectRows({"a.txt", "b.txt", "c.txt"}));
    {
        NoPermissionOverride asUser;
        QTest::keyClick(view(), Qt::Key_Delete);
    }
    EXPECT_EQ(SortedNamesIn(folder), (std::vector<std::string>{"a.txt", "b.txt", "c.txt"}));
    EXPECT_EQ(ReadFileBytes(folder / "a.txt"), "AAA");
    EXPECT_EQ(model().RowCount(), 3);
    ASSERT_EQ(session.host->asked.size(), 2u) << session.host->asked.front().text.ToUtf8();
    const std::string failure = session.host->asked.back().text.ToUtf8();
    EXPECT_EQ(failure.rfind("有 3 个项目删除失败！", 0), 0u) << failure;
    EXPECT_NE(failure.find((folder / "a.txt").string() + "（无法移到回收站）"), std::string::npos) << failure;
    for (const char* part : {"files", "info"})
        ::chmod((trash / part).c_str(), 0700);
}

TEST_F(ListCommandsRoad, CopyActionsPutOneValuePerSelectedRowJoinedByCrLf)
{
    const fs::path folder = session.dir / "c";
    platform::ShellLinkFields fields;
    fields.target = "/srv/target.txt";
    const auto link = platform::BuildShellLink(fields, folder.string());
    ASSERT_TRUE(link);
    ListFiles("c", {{"a.txt", "plain"},
                    {"s.url", "[InternetShortcut]\r\nURL=http://example.org/x\r\n"},
                    {"p.html", "<html><head><TITLE>Home</TITLE></head></html>"},
                    {"l.lnk", *link}});
    const std::string dir = folder.string();

    struct Case {
        const char* item;
        std::vector<std::string> rows;
        std::string expected;
    };
    const Case cases[] = {
        {"选定_复制名称", {"a.txt", "s.url"}, "a.txt\r\ns.url"},
        {"选定_复制文件路径", {"a.txt", "p.html"}, dir + "/a.txt\r\n" + dir + "/p.html"},
        {"复制更多_目录", {"a.txt"}, dir},
        {"复制更多_路径", {"l.lnk"}, dir + "/l.lnk"},
        // A row without a value leaves an empty line once something was collected, none before.
        {"复制更多_Url 文件快捷指向", {"a.txt", "s.url", "p.html"}, "http://example.org/x\r\n"},
        {"复制更多_Lnk 文件快捷指向", {"a.txt", "l.lnk"}, "/srv/target.txt"},
        {"复制更多_网页文件<title>标题", {"p.html", "a.txt"}, "Home"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        ASSERT_NO_FATAL_FAILURE(SelectRows(c.rows));
        ClickMenuItem(RowOf(c.rows.front()), c.item);
        EXPECT_EQ(Clipboard(), c.expected);
    }

    // 全部: the shown columns' cells joined by ",": the name first, the folder last.
    ASSERT_NO_FATAL_FAILURE(SelectRows({"a.txt"}));
    ClickMenuItem(RowOf("a.txt"), "复制更多_全部");
    EXPECT_EQ(Clipboard().rfind("a.txt,", 0), 0u) << Clipboard();
    EXPECT_TRUE(QString::fromStdString(Clipboard()).endsWith(QString::fromStdString("," + dir)))
        << Clipboard();

    // The number keys of the main keyboard copy a column at once, with any modifier.
    ASSERT_NO_FATAL_FAILURE(SelectRows({"s.url", "a.txt"}));
    QTest::keyClick(view(), Qt::Key_1);
    EXPECT_EQ(Clipboard(), "a.txt\r\ns.url");  // in the list's order
    QTest::keyClick(view(), Qt::Key_9, Qt::ControlModifier);
    EXPECT_EQ(Clipboard(), dir + "\r\n" + dir);
}

TEST_F(ListCommandsRoad, ListCommandsAreRefusedWhileATaskHoldsTheRun)
{
    ListFiles("r", {{"a.txt", "A"}});
    ASSERT_NO_FATAL_FAILURE(SelectRows({"a.txt"}));
    ASSERT_TRUE(window().Loader().Run().BeginListTask(true));  // a task of the user's holds the run
    QTest::keyClick(view(), Qt::Key_1);
    QTest::keyClick(view(), Qt::Key_Y, Qt::ControlModifier);
    window().Loader().Run().ReleaseTaskClaim();
    EXPECT_EQ(Clipboard(), "<untouched>");
    EXPECT_EQ(model().RowCount(), 1);
    ASSERT_EQ(session.host->asked.size(), 2u);
    EXPECT_EQ(session.host->asked.front().text.ToUtf8(), "有任务在执行，请稍后。。");
}

TEST_F(ListCommandsRoad, RemoveTakesTheSelectedRowsOutOfTheListOnly)
{
    const fs::path folder = ListFiles("m", {{"a.txt", "A"}, {"b.txt", "B"}, {"c.txt", "C"}});
    ASSERT_NO_FATAL_FAILURE(SelectRows({"a.txt", "c.txt"}));
    ClickMenuItem(RowOf("a.txt"), "选定_移除项目");
    EXPECT_EQ(model().RowCount(), 1);
    EXPECT_EQ(RowOf("b.txt"), 0);
    EXPECT_EQ(SortedNamesIn(folder), (std::vector<std::string>{"a.txt", "b.txt", "c.txt"}));
}

// Types into the open name editor, replacing its text, and confirms with Enter.
void TypeIntoNameEditor(QTableView* view, const QString& text)
{
    QLineEdit* editor = nullptr;
    ASSERT_TRUE(WaitUntil([&] {
        editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        return editor && view->viewport()->isAncestorOf(editor);
    }));
    editor->selectAll();
    TypeText(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
}

TEST_F(ListCommandsRoad, RenameOfSeveralRowsNumbersTheTypedNameAndKeepsEachExtension)
{
    const fs::path folder = ListFiles("n", {{"a.txt", "a"}, {"b.jpg", "b"}, {"c", "c"}});
    ASSERT_NO_FATAL_FAILURE(SelectRows({"a.txt", "b.jpg", "c"}));
    QTest::keyClick(view(), Qt::Key_F2);
    ASSERT_NO_FATAL_FAILURE(TypeIntoNameEditor(view(), QStringLiteral("photo.png")));

    EXPECT_EQ(SortedNamesIn(folder), (std::vector<std::string>{"photo_1.txt", "photo_2.jpg", "photo_3"}));
    EXPECT_EQ(ReadFileBytes(folder / "photo_1.txt"), "a");
    EXPECT_EQ(ReadFileBytes(folder / "photo_2.jpg"), "b");
    EXPECT_EQ(ReadFileBytes(folder / "photo_3"), "c");
    for (const char* name : {"photo_1.txt", "photo_2.jpg", "photo_3"})
        EXPECT_GE(RowOf(name), 0) << name;
}

TEST_F(ListCommandsRoad, RenameOntoAnExistingNameMarksTheRowAndReplacesNothing)
{
    const fs::path folder = ListFiles("x", {{"x.txt", "X"}, {"y.txt", "Y"}});
    ASSERT_NO_FATAL_FAILURE(SelectRows({"x.txt"}));
    QTest::keyClick(view(), Qt::Key_F2);
    ASSERT_NO_FATAL_FAILURE(TypeIntoNameEditor(view(), QStringLiteral("y.txt")));

    EXPECT_EQ(ReadFileBytes(folder / "x.txt"), "X");
    EXPECT_EQ(ReadFileBytes(folder / "y.txt"), "Y");
    const int row = RowOf("x.txt");
    ASSERT_GE(row, 0);
    EXPECT_EQ(model().CellText(row, kColumnPreview).ToUtf8(), "×");
}

TEST_F(ListCommandsRoad, SendToHandsEachPathToTheProgramAsOneArgument)
{
    const fs::path folder = ListFiles("s", {{"a\"; touch pwned; \".txt", "A"}});
    const fs::path program = session.dir / "record.sh";
    const fs::path out = session.dir / "args.txt";
    WriteFileBytes(program, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" + out.string() +
                                "\"\nprintf '%s\\n' \"$#\" >> \"" + out.string() + "\"\n");
    fs::permissions(program, fs::perms::owner_all);
    const OpenFilesChooser saved = SetOpenFilesChooser(
        [&](QWidget*, const QString&, const QString&) { return std::vector<std::string>{program.string()}; });
    ASSERT_NO_FATAL_FAILURE(SelectRows({"a\"; touch pwned; \".txt"}));
    ClickMenuItem(0, "更多功能_列表发送到");
    SetOpenFilesChooser(saved);

    ASSERT_TRUE(WaitUntil([&] { return ReadFileBytes(out).ends_with("1\n"); }));
    EXPECT_EQ(ReadFileBytes(out), (folder / "a\"; touch pwned; \".txt").string() + "\n1\n");
    EXPECT_FALSE(fs::exists(folder / "pwned"));
    EXPECT_FALSE(fs::exists(session.dir / "pwned"));
    EXPECT_FALSE(fs::exists(fs::current_path() / "pwned"));
}

}  // namespace

// 打开 and 文件管理器定位 hand the item to the desktop; when the desktop's opener cannot open it
// (no program for the type, no file manager) the user reads which item and why, not only the
// error output.
TEST_F(ListCommandsRoad, OpenAndLocateThatTheDesktopCannotDoSayWhy)
{
    const fs::path folder = ListFiles("o", {{"报告.xyz", "x"}});
    const fs::path bin = session.dir / "bin";
    fs::create_directories(bin);
    WriteFileBytes(bin / "xdg-open",
                   "#!/bin/sh\necho \"xdg-open: no method available for opening '$1'\" >&2\nexit 3\n");
    ::chmod((bin / "xdg-open").c_str(), 0755);
    const std::string oldPath = getenv("PATH");
    setenv("PATH", (bin.string() + ":" + oldPath).c_str(), 1);
    // No file manager answers over D-Bus here: locating opens the folder, which fails alike.
    const platform::DesktopLaunchers saved =
        platform::SetDesktopLaunchers({.showItem = [](const std::string&) { return false; }});
    struct Case {
        const char* item;
        fs::path opened;
    } cases[] = {{"选定_打开", folder / "报告.xyz"}, {"选定_文件管理器定位", folder}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        session.host->asked.clear();
        ASSERT_NO_FATAL_FAILURE(SelectRows({"报告.xyz"}));
        ClickMenuItem(RowOf("报告.xyz"), c.item);
        ASSERT_TRUE(WaitUntil([&] { return !session.host->asked.empty(); }, 10000)) << "a message";
        const std::string message = session.host->asked.back().text.ToUtf8();
        EXPECT_EQ(message, "无法打开：" + c.opened.string() + "\r\n原因：没有能打开这类文件的程序");
    }
    platform::SetDesktopLaunchers(saved);
    setenv("PATH", oldPath.c_str(), 1);
}

// A file whose name is GBK bytes (an archive made on Chinese Windows): 打开 hands the program of
// its type the file's real path, and a failure names the file as the list shows it, decoded.
TEST_F(ListCommandsRoad, OpenPassesTheRealBytesOfAGbkName)
{
    const fs::path folder = session.dir / "g";
    const std::string gbkText = "\xB2\xE2\xCA\xD4.txt";    // 测试.txt in GBK: not UTF-8
    const std::string gbkOther = "\xB2\xE2\xCA\xD4.zzqq";  // a type no program takes
    fs::create_directories(folder);
    WriteFileBytes(folder / gbkText, "plain text\n");
    WriteFileBytes(folder / gbkOther, std::string("\x89\x01\x00\xFF", 4));
    // A desktop of the test's own: plain texts go to a viewer that writes what it got.
    const fs::path desktop = session.dir / "desktop";
    const fs::path got = session.dir / "opened.txt";
    fs::create_directories(desktop / "data" / "applications");
    fs::create_directories(desktop / "config");
    fs::create_directories(desktop / "system");
    fs::create_directory_symlink("/usr/share/mime", desktop / "system" / "mime");
    WriteFileBytes(desktop / "viewer", "#!/bin/sh\nprintf '%s\\n' \"$1\" > '" + got.string() + "'\n");
    ::chmod((desktop / "viewer").c_str(), 0755);
    WriteFileBytes(desktop / "data" / "applications" / "viewer.desktop",
                   "[Desktop Entry]\nType=Application\nName=Viewer\nExec=" + (desktop / "viewer").string() +
                       " %f\nMimeType=text/plain;\n");
    WriteFileBytes(desktop / "config" / "mimeapps.list",
                   "[Default Applications]\ntext/plain=viewer.desktop\n");
    std::vector<std::pair<std::string, std::optional<std::string>>> savedEnv;
    const auto setEnv = [&](const char* name, const std::optional<std::string>& value) {
        const char* old = getenv(name);
        savedEnv.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        value ? setenv(name, value->c_str(), 1) : unsetenv(name);
    };
    setEnv("XDG_DATA_HOME", (desktop / "data").string());
    setEnv("XDG_CONFIG_HOME", (desktop / "config").string());
    setEnv("XDG_DATA_DIRS", (desktop / "system").string());
    setEnv("XDG_CONFIG_DIRS", (desktop / "system").string());
    setEnv("XDG_CURRENT_DESKTOP", std::nullopt);

    ASSERT_NO_FATAL_FAILURE(GoTo(folder));
    ASSERT_NO_FATAL_FAILURE(SelectRows({"测试.txt"}));
    ClickMenuItem(RowOf("测试.txt"), "选定_打开");
    const bool opened = WaitUntil([&] { return fs::exists(got); }, 10000);
    ASSERT_NO_FATAL_FAILURE(SelectRows({"测试.zzqq"}));
    session.host->asked.clear();
    ClickMenuItem(RowOf("测试.zzqq"), "选定_打开");
    const bool told = WaitUntil([&] { return !session.host->asked.empty(); }, 10000);
    for (auto it = savedEnv.rbegin(); it != savedEnv.rend(); ++it)
        it->second ? setenv(it->first.c_str(), it->second->c_str(), 1) : unsetenv(it->first.c_str());

    ASSERT_TRUE(opened) << "the viewer ran";
    EXPECT_EQ(ReadFileBytes(got), (folder / gbkText).string() + "\n");
    ASSERT_TRUE(told) << "a message";
    EXPECT_EQ(session.host->asked.back().text.ToUtf8(),
              "无法打开：" + (folder / "测试.zzqq").string() + "\r\n原因：没有能打开这类文件的程序");
}
