// The directory tree window on fixture folders: roots, loading, going to a typed path, renames,
// settings across a restart, ticks of the grouping roots and hover tips.
#include "TreeWindowKit.h"

#include "core/text/TextSearch.h"
#include "net/ftp/FtpSession.h"
#include "net/servers/ServerProcess.h"

#include <QKeyEvent>
#include <QLineEdit>

#include <gtest/gtest.h>

using namespace treetest;

namespace {

std::vector<std::string> Captions(TreeViewDriver& driver, const std::vector<int>& items)
{
    std::vector<std::string> captions;
    for (const int item : items)
        captions.push_back(driver.GetItemText(item).ToUtf8());
    return captions;
}

int ChildByCaption(TreeViewDriver& driver, int parent, const char* caption)
{
    for (const int child : driver.GetChildItems(parent))
        if (driver.GetItemText(child) == Text::FromUtf8(caption))
            return child;
    return -1;
}

// Edits the caption in place as a user does: F2's editor, the text, Enter.
void EditCaption(DirectoryTreeWindow& window, int item, const char* text)
{
    QTreeWidget* tree = window.TreeControl();
    tree->editItem(window.Driver().ItemOf(item), 0);
    auto* editor = tree->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->setText(QString::fromUtf8(text));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(editor, &enter);
    QCoreApplication::processEvents();  // the delegate commits in a queued call
    // The closed editor goes away for good before the next edit looks for one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace

TEST(DirectoryTreeWindow, FreshIniShowsTheRootsAndAClickedFolderFillsTheList)
{
    TreeWindowFixture f;
    fs::create_directories(f.home / "music/live");
    WriteFileBytes(f.home / "music/a.mp3", "x");
    WriteFileBytes(f.home / "music/b.mp3", "y");
    DirectoryTreeWindow& window = f.Open();
    TreeViewDriver& driver = f.Driver();

    const std::vector<int> roots = driver.GetChildItems(-1);
    EXPECT_EQ(Captions(driver, roots),
              (std::vector<std::string>{"桌面", "我的文档", "我的电脑", "系统夹", "虚拟夹", "远程夹"}));
    EXPECT_EQ(driver.GetItemImage(roots[1]), tree_image::kHome);
    // 我的电脑 is open and lists "/" first, the system drive.
    const std::vector<int> drives = driver.GetChildItems(roots[2]);
    ASSERT_FALSE(drives.empty());
    EXPECT_TRUE(driver.IsExpanded(roots[2]));
    EXPECT_EQ(driver.GetItemImage(drives[0]), tree_image::kSystemDrive);
    EXPECT_EQ(f.Model().TreeNodePath(drives[0]), Text("/"));

    // 虚拟夹 of a fresh ini holds the program's folder; 远程夹 has no site.
    driver.Expand(driver.GetChildItems(-1)[4]);
    const int virtualRoot = driver.GetChildItems(-1)[4];
    const std::vector<int> entries = driver.GetChildItems(virtualRoot);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(driver.GetItemText(entries[0]), "本程序所在目录"_t);
    EXPECT_EQ(f.Model().TreeNodePath(entries[0]), PathText(f.program));
    driver.Expand(driver.GetChildItems(-1)[5]);
    EXPECT_TRUE(driver.GetChildItems(driver.GetChildItems(-1)[5]).empty());

    // A click on a folder ticks it alone and loads it through the list loader.
    const int music = f.NodeOf(f.home / "music");
    ASSERT_GE(music, 0);
    driver.SelectItem(roots[0]);
    driver.SetChecked(entries[0] < music ? entries[0] : music, true);
    f.Click(music);
    EXPECT_EQ(driver.GetCheckedItems(), std::vector<int>{music + 1});
    ASSERT_EQ(f.loadedPaths.size(), 1u);
    EXPECT_EQ(f.loadedPaths[0], std::vector<Text>{PathText(f.home / "music")});
    ASSERT_TRUE(listtest::WaitUntil([&] { return !f.loader.IsLoading() && f.model.RowCount() >= 3; }));
    const std::vector<std::string> names = f.ListNames();
    EXPECT_TRUE(std::find(names.begin(), names.end(), "a.mp3") != names.end());
    EXPECT_TRUE(std::find(names.begin(), names.end(), "b.mp3") != names.end());

    // 读目录树 loads the ticked folders as they stand.
    window.LoadTickedFolders();
    EXPECT_EQ(f.loadedPaths.size(), 2u);
    listtest::WaitUntil([&] { return !f.loader.IsLoading(); });
}

TEST(DirectoryTreeWindow, TypedDeepPathIsExpandedSelectedTickedAndLoaded)
{
    TreeWindowFixture f;
    fs::create_directories(f.home / "a/b/c/d");
    fs::create_directories(f.home / "a/sibling/inner");
    fs::create_directories(f.home / "a/b/.hidden/x");
    WriteFileBytes(f.home / "a/b/c/d/file.txt", "x");
    DirectoryTreeWindow& window = f.Open();
    TreeViewDriver& driver = f.Driver();

    // Typed with "\" as the separator and a trailing one.
    const Text typed = ReplaceText(PathText(f.home / "a/b/c/d"), Text("/"), Text("\\")) + Text("\\");
    const std::optional<Text> shown = window.GoToTypedPath(typed);
    EXPECT_EQ(shown, PathText(f.home / "a/b/c/d"));
    const int selected = driver.GetSelectedItem();
    EXPECT_EQ(f.Model().TreeNodePath(selected), PathText(f.home / "a/b/c/d"));
    EXPECT_EQ(driver.GetCheckedItems(), std::vector<int>{selected + 1});
    EXPECT_TRUE(driver.IsExpanded(driver.GetParentItem(selected)));
    ASSERT_EQ(f.loadedPaths.size(), 1u);
    EXPECT_EQ(f.loadedPaths[0][0], PathText(f.home / "a/b/c/d"));
    ASSERT_TRUE(listtest::WaitUntil([&] { return !f.loader.IsLoading() && f.model.RowCount() >= 1; }));

    // Only the nodes on the way down were read: the sibling keeps its placeholder.
    const int sibling = f.Model().FindChildByCaption(
        driver.GetParentItem(driver.GetParentItem(driver.GetParentItem(selected))), Text("sibling"));
    ASSERT_GE(sibling, 0);
    EXPECT_TRUE(f.Model().FirstChildIsPlaceholder(sibling));

    // The parent of the selected node: found by walking up.
    EXPECT_TRUE(f.Model().ExpandTreeToPath(PathText(f.home / "a/b")));
    EXPECT_EQ(f.Model().SelectedPath(), PathText(f.home / "a/b"));

    // A hidden folder is shown for the typed path and reported.
    EXPECT_TRUE(f.Model().ExpandTreeToPath(PathText(f.home / "a/b/.hidden/x")));
    EXPECT_EQ(f.Model().SelectedPath(), PathText(f.home / "a/b/.hidden/x"));
    const auto statuses = f.host.Statuses();
    EXPECT_TRUE(std::any_of(statuses.begin(), statuses.end(), [&](const std::string& s) {
        return s == "此路径被设置不可见，兹临时显示：" + (f.home / "a/b/.hidden").string();
    }));

    // A mistyped last part stops at the deepest existing folder.
    EXPECT_TRUE(f.Model().ExpandTreeToPath(PathText(f.home / "a/b/c/nothing")));
    EXPECT_EQ(f.Model().SelectedPath(), PathText(f.home / "a/b/c"));

    // FTP paths change nothing.
    EXPECT_FALSE(f.Model().ExpandTreeToPath(Text("ftp://anna@host/x")));
    EXPECT_EQ(f.Model().SelectedPath(), PathText(f.home / "a/b/c"));
    listtest::WaitUntil([&] { return !f.loader.IsLoading(); });
}

// A typed path that names no folder (a typo, a file, a remote or relative path) neither moves the
// tree nor reads anything: the status line says why. The path already selected, typed again, is
// read again.
TEST(DirectoryTreeWindow, TypedPathThatNamesNoFolderChangesNothingAndTheSamePathReadsAgain)
{
    TreeWindowFixture f;
    fs::create_directories(f.home / "文档/UTF8");
    WriteFileBytes(f.home / "文档/说明.txt", "x");
    DirectoryTreeWindow& window = f.Open();
    TreeViewDriver& driver = f.Driver();
    ASSERT_TRUE(window.GoToTypedPath(Text::FromUtf8("~/文档")).has_value());
    ASSERT_TRUE(listtest::WaitUntil([&] { return !f.loader.IsLoading() && f.ListNames().size() >= 2; }));
    const std::vector<std::string> listed = f.ListNames();
    const int selected = driver.GetSelectedItem();
    const std::vector<int> ticked = driver.GetCheckedItems();
    const size_t loads = f.loadedPaths.size();

    const std::string home = f.home.string();
    const struct {
        const char* typed;
        std::string says;
    } cases[] = {
        {"~/素/档/UTF8", "文件夹不存在：" + home + "/素/档/UTF8"},
        {"~/文档/UTF9", "文件夹不存在：" + home + "/文档/UTF9"},
        {"~/文档/说明.txt/x", "文件夹不存在：" + home + "/文档/说明.txt/x"},
        {"~/文档/说明.txt", "这不是文件夹：" + home + "/文档/说明.txt"},
        {"ftp://anna@host/x", "目录树中找不到此路径：ftp://anna@host/x"},
        {"文档", "目录树中找不到此路径：文档"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(window.GoToTypedPath(Text::FromUtf8(c.typed)), std::nullopt);
        const std::vector<std::string> statuses = f.host.Statuses();
        ASSERT_FALSE(statuses.empty());
        EXPECT_EQ(statuses.back(), c.says);
        EXPECT_EQ(driver.GetSelectedItem(), selected);
        EXPECT_EQ(driver.GetCheckedItems(), ticked);
        EXPECT_EQ(f.loadedPaths.size(), loads) << "nothing read";
        EXPECT_EQ(f.ListNames(), listed);
    }

    // Typed again, the selected folder is read again and shows what came since.
    WriteFileBytes(f.home / "文档/新来的.txt", "y");
    EXPECT_EQ(window.GoToTypedPath(Text::FromUtf8("~/文档/")), PathText(f.home / "文档"));
    EXPECT_EQ(f.loadedPaths.size(), loads + 1);
    ASSERT_TRUE(listtest::WaitUntil([&] {
        const std::vector<std::string> names = f.ListNames();
        return !f.loader.IsLoading() && std::find(names.begin(), names.end(), "新来的.txt") != names.end();
    }));
}

// A GBK-named folder (not valid UTF-8) beside a stranger literally named like its caption: its
// node, its children's nodes and an in-place rename reach the real folder by its bytes.
TEST(DirectoryTreeWindow, AFolderNameThatIsNotUtf8IsReachedByItsBytes)
{
    TreeWindowFixture f;
    const std::string gbk = "\xce\xc4\xbc\xfe";  // "文件" in GBK
    const std::string stranger = Text::FromFsName(gbk).ToFsName();
    fs::create_directories(f.home / "g" / gbk / "inner");
    fs::create_directories(f.home / "g" / stranger / "decoy");
    DirectoryTreeWindow& window = f.Open();
    TreeViewDriver& driver = f.Driver();

    const int parent = f.NodeOf(f.home / "g");
    ASSERT_GE(parent, 0);
    driver.Expand(parent);
    const std::vector<int> children = driver.GetChildItems(parent);
    ASSERT_EQ(children.size(), 2u);
    DirectoryTreeNodes& nodes = window.Nodes();
    const int node = nodes.NameOf(children[0]) == gbk ? children[0] : children[1];
    ASSERT_EQ(nodes.NameOf(node), gbk);
    EXPECT_EQ(f.Model().TreeNodeFsPath(node), (f.home / "g" / gbk).string());
    driver.Expand(node);
    const std::vector<int> inner = driver.GetChildItems(node);
    ASSERT_EQ(inner.size(), 1u);
    EXPECT_EQ(driver.GetItemText(inner[0]), Text("inner")) << "the children of the real folder";
    EXPECT_EQ(f.Model().TreeNodeFsPath(inner[0]), (f.home / "g" / gbk / "inner").string());

    EditCaption(window, node, "renamed");
    EXPECT_TRUE(fs::is_directory(f.home / "g" / "renamed" / "inner"));
    EXPECT_FALSE(fs::exists(f.home / "g" / gbk));
    EXPECT_TRUE(fs::is_directory(f.home / "g" / stranger / "decoy")) << "the stranger is untouched";
    EXPECT_EQ(f.Model().TreeNodeFsPath(node), (f.home / "g" / "renamed").string());
}

// Folder names in GBK bytes show as the list shows them: decoded, one that reads as UTF-8 too
// (未知 reads "δ֪") decoded as GBK anywhere, one the reading rule leaves open (坦蕩 reads "̹ʎ")
// decoded as GBK where a sibling is GBK and not UTF-8; café is café beside GBK names too.
TEST(DirectoryTreeWindow, GbkFolderNamesShowDecoded)
{
    TreeWindowFixture f;
    const std::string unknownGbk = "\xCE\xB4\xD6\xAA";  // 未知
    const std::string fileGbk = "\xce\xc4\xbc\xfe";     // 文件, not UTF-8
    fs::create_directories(f.home / "g" / unknownGbk);
    const std::string openGbk = "\xCC\xB9\xCA\x8E";  // 坦蕩
    fs::create_directories(f.home / "g" / fileGbk);
    fs::create_directories(f.home / "g" / openGbk);
    fs::create_directories(f.home / "g" / "café");
    fs::create_directories(f.home / "u" / unknownGbk);
    fs::create_directories(f.home / "u" / openGbk);
    fs::create_directories(f.home / "u" / "café");
    f.Open();
    TreeViewDriver& driver = f.Driver();

    struct Case {
        const char* folder;
        std::vector<std::string> captions;  // sorted
    };
    const Case cases[] = {
        {"g", {"café", "坦蕩", "文件", "未知"}},
        {"u", {"café", "̹ʎ", "未知"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        const int parent = f.NodeOf(f.home / c.folder);
        ASSERT_GE(parent, 0);
        driver.Expand(parent);
        std::vector<std::string> captions = Captions(driver, driver.GetChildItems(parent));
        std::sort(captions.begin(), captions.end());
        EXPECT_EQ(captions, c.captions);
        for (const int child : driver.GetChildItems(parent))
            EXPECT_TRUE(fs::is_directory(f.Model().TreeNodeFsPath(child))) << "reached by its bytes";
    }
}

TEST(DirectoryTreeWindow, RenamingAFolderNodeRenamesItOnDiskButNeverOntoASibling)
{
    TreeWindowFixture f;
    fs::create_directories(f.home / "r/old/child");
    fs::create_directories(f.home / "r/taken");
    WriteFileBytes(f.home / "r/taken/keep.txt", "keep");
    DirectoryTreeWindow& window = f.Open();
    TreeViewDriver& driver = f.Driver();

    int old = f.NodeOf(f.home / "r/old");
    ASSERT_GE(old, 0);
    EditCaption(window, old, "new");
    EXPECT_TRUE(fs::is_directory(f.home / "r/new/child"));
    EXPECT_FALSE(fs::exists(f.home / "r/old"));
    const int renamed = f.NodeOf(f.home / "r/new");
    ASSERT_GE(renamed, 0);
    EXPECT_EQ(driver.GetItemText(renamed), Text("new"));

    EditCaption(window, renamed, "taken");
    EXPECT_TRUE(fs::is_directory(f.home / "r/new/child"));
    EXPECT_EQ(ReadFileBytes(f.home / "r/taken/keep.txt"), "keep");
    EXPECT_EQ(driver.GetItemText(renamed), Text("new"));

    for (const char* bad : {"", "x/y", ".."}) {
        EditCaption(window, renamed, bad);
        EXPECT_EQ(driver.GetItemText(renamed), Text("new")) << bad;
    }
    EXPECT_TRUE(fs::is_directory(f.home / "r/new/child"));

    // Roots are not edited in place.
    QTreeWidget* tree = window.TreeControl();
    tree->editItem(driver.ItemOf(driver.GetChildItems(-1)[0]), 0);
    EXPECT_EQ(tree->viewport()->findChild<QLineEdit*>(), nullptr);
}

TEST(DirectoryTreeWindow, VirtualFoldersAndSitesSurviveARestartWithoutPasswordInTheIni)
{
    TreeWindowFixture f;
    fs::create_directories(f.home / "work/sub");
    f.Open();
    DirectoryTreeData& data = TreeData();
    data.virtualFolders.push_back({PathText(f.home / "work"), "工作"_t});
    FtpSite site;
    site.address = Text("ftp.example.org");
    site.user = Text("anna");
    site.passive = true;
    {
        std::lock_guard lock(data.sitesMutex);
        data.ftpSites.push_back(site);
    }
    SecretStoreObject().Write(FtpSiteKey(site), Text("pa55word"));
    f.Close();

    const std::string ini = ReadFileBytes(f.ini);
    EXPECT_EQ(ini.find("pa55word"), std::string::npos);
    EXPECT_EQ(ini.find(Text::FromUtf8("密码").bytes()), std::string::npos);

    DirectoryTreeWindow& window = f.Open();
    TreeViewDriver& driver = f.Driver();
    const int virtualRoot = f.Model().FindRootNode(TreeNodeKind::VirtualRoot);
    driver.Expand(virtualRoot);
    const int work = ChildByCaption(driver, virtualRoot, "工作");
    ASSERT_GE(work, 0);
    EXPECT_EQ(f.Model().TreeNodePath(work), PathText(f.home / "work"));
    EXPECT_TRUE(f.Model().FirstChildIsPlaceholder(work));

    const int ftpRoot = f.Model().FindRootNode(TreeNodeKind::FtpRoot);
    driver.Expand(ftpRoot);
    const int siteNode =
        ChildByCaption(driver, ftpRoot, "anna@ftp.example.org");  // an empty name shows user@address
    ASSERT_GE(siteNode, 0);
    EXPECT_EQ(f.Model().TreeNodePath(siteNode), Text("FTP://ftp.example.org"));
    EXPECT_EQ(f.Model().TreeNodePath(siteNode, true), Text("FTP://anna@ftp.example.org"));
    EXPECT_TRUE(f.Model().SiteOfTreeNode(siteNode).passive);
    EXPECT_EQ(SecretStoreObject().Read(Text("anna@ftp.example.org")), Text("pa55word"));
    const Text tip = f.Model().HoverText(siteNode);
    EXPECT_NE(tip.bytes().find("密码：******"_t.bytes()), std::string::npos);
    EXPECT_EQ(tip.bytes().find("pa55word"), std::string::npos);

    // Renames of a site and a virtual folder; an empty text brings back the default.
    EditCaption(window, siteNode, "站点甲");
    EXPECT_EQ(TreeData().ftpSites[0].name, "站点甲"_t);
    EditCaption(window, siteNode, "");
    EXPECT_EQ(driver.GetItemText(siteNode), Text("anna@ftp.example.org"));
    EditCaption(window, work, "");
    EXPECT_EQ(driver.GetItemText(work), Text("work"));
    EditCaption(window, work, "收藏");
    f.Close();
    f.Open();
    EXPECT_EQ(TreeData().virtualFolders.back().name, "收藏"_t);
}

TEST(DirectoryTreeWindow, GroupingRootsNeverStayTickedAndPlaceholdersOnlyWhereFoldersAre)
{
    TreeWindowFixture f;
    fs::create_directories(f.home / "withSub/inner");
    fs::create_directories(f.home / "empty");
    WriteFileBytes(f.home / "empty/file.txt", "x");
    f.Open();
    TreeViewDriver& driver = f.Driver();
    const int withSub = f.NodeOf(f.home / "withSub");
    f.Model().TickSingleTreeNode(withSub);
    const int computer = f.Model().FindRootNode(TreeNodeKind::Computer);
    driver.SetChecked(computer, true);  // as the check box's click does
    EXPECT_FALSE(driver.IsChecked(computer));
    f.Model().TickSingleTreeNode(f.Model().FindRootNode(TreeNodeKind::SystemRoot));
    EXPECT_EQ(driver.GetCheckedItems(), std::vector<int>{withSub + 1});

    EXPECT_TRUE(f.Model().FirstChildIsPlaceholder(withSub));
    const int empty = f.NodeOf(f.home / "empty");
    EXPECT_EQ(driver.ItemHasChildren(empty), 0);

    // 系统夹 lists the special folders that exist; the tip tells before it was read.
    const int systemRoot = f.Model().FindRootNode(TreeNodeKind::SystemRoot);
    EXPECT_EQ(f.Model().HoverText(systemRoot),
              "系统文件夹(System Folder)，尚未初始化子列表，点击加号展开即可初始化，由系统定义"_t);
    driver.Expand(systemRoot);
    const int homeEntry = ChildByCaption(driver, systemRoot, "当前用户(Home)");
    ASSERT_GE(homeEntry, 0);
    EXPECT_EQ(f.Model().TreeNodePath(homeEntry), PathText(f.home));
}

TEST(DirectoryTreeWindow, RememberedFolderIsSelectedUnlessTheCommandLineGavePaths)
{
    TreeWindowFixture f;
    fs::create_directories(f.home / "last/one");
    f.Open();
    f.NodeOf(f.home / "last/one");
    f.Close();

    f.Open();
    EXPECT_EQ(f.Model().SelectedPath(), PathText(f.home / "last/one"));
    EXPECT_TRUE(f.loadedPaths.empty());  // selected and ticked, not loaded
    EXPECT_EQ(f.Driver().GetCheckedItems().size(), 1u);
    f.Close();

    f.Open(/*commandLineHasPaths=*/true);
    EXPECT_EQ(f.Driver().GetSelectedItem(), -1);
}

TEST(DirectoryTreeWindow, SiteNodeListsItsRemoteFoldersWithThePasswordFromTheSecretStore)
{
    if (!ServerProcess::HasModule("pyftpdlib"))
        GTEST_SKIP() << "python3-pyftpdlib is not installed";
    TreeWindowFixture f;
    const fs::path served = f.dir / "served";
    fs::create_directories(served / "远程目录/更深");
    fs::create_directories(served / "empty");
    WriteFileBytes(served / "file.txt", "x");
    ServerProcess server("ftp_server.py", {QStringLiteral("--root"), QString::fromStdString(served.string()),
                                           QStringLiteral("--user"), QStringLiteral("tester"),
                                           QStringLiteral("--password"), QStringLiteral("pw-of-tree")});
    ASSERT_NE(server.port(), 0);
    CloseFtpConnection();

    f.Open();
    FtpSite site;
    site.name = "测试站"_t;
    site.address = Text("127.0.0.1");
    site.user = Text("tester");
    site.port = server.port();
    site.passive = true;
    {
        std::lock_guard lock(TreeData().sitesMutex);
        TreeData().ftpSites = {site};
    }
    SecretStoreObject().Write(FtpSiteKey(site), Text("pw-of-tree"));
    f.host.run.taskRunning = true;

    TreeViewDriver& driver = f.Driver();
    const int ftpRoot = f.Model().FindRootNode(TreeNodeKind::FtpRoot);
    f.Model().RefreshTreeNode(ftpRoot);
    const int siteNode = ChildByCaption(driver, ftpRoot, "测试站");
    ASSERT_GE(siteNode, 0);
    EXPECT_TRUE(f.Model().FirstChildIsPlaceholder(siteNode));
    driver.Expand(siteNode);
    const int remote = ChildByCaption(driver, siteNode, "远程目录");
    ASSERT_GE(remote, 0) << "the site's folders were not listed";
    EXPECT_GE(ChildByCaption(driver, siteNode, "empty"), 0);
    EXPECT_EQ(ChildByCaption(driver, siteNode, "file.txt"), -1);
    EXPECT_EQ(f.Model().TreeNodePath(remote, true),
              Text::FromBytes("FTP://tester@127.0.0.1:" + std::to_string(server.port())) + "/远程目录"_t);
    driver.Expand(remote);
    EXPECT_GE(ChildByCaption(driver, remote, "更深"), 0);
    const auto statuses = f.host.Statuses();
    EXPECT_TRUE(std::any_of(statuses.begin(), statuses.end(),
                            [](const std::string& s) { return s == "FTP 列表完成... 1 个子目录"; }));
    for (const std::string& status : statuses)
        EXPECT_EQ(status.find("pw-of-tree"), std::string::npos);
    f.host.run.taskRunning = false;
    CloseFtpConnection();
}
