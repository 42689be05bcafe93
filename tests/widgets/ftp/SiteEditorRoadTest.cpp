// FTP sites made in the site editor and remote folders made, renamed and deleted from the tree,
// against a pyftpdlib server on 127.0.0.1. The password lives in the secret store only.

#include "batch/run/BatchServices.h"
#include "browser/tree/DirectoryTreeData.h"
#include "browser/tree/TreeFtpSites.h"
#include "browser/tree/TreeNodeKind.h"
#include "browser/ui/tree/DirectoryTreeWindow.h"
#include "browser/ui/tree/TreeNodeMenus.h"
#include "browser/ui/tree/TreeViewDriver.h"
#include "core/config/ConfigStore.h"
#include "core/secrets/SecretStore.h"
#include "core/services/Threads.h"
#include "net/ftp/FtpSession.h"
#include "net/ftp/NetworkFtpBackend.h"
#include "net/servers/ServerProcess.h"
#include "shell/ui/MainWindow.h"
#include "shell/ui/PathBar.h"
#include "support/FakeKeyrings.h"
#include "support/TempDir.h"
#include "support/widgets/ListTestKit.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;

const char kEditorPassword[] = "Pw-editor-9917";

std::string FileBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class SiteEditorRoad : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!ServerProcess::HasModule("pyftpdlib"))
            GTEST_SKIP() << "python3-pyftpdlib is not installed";
        fs::create_directories(served_.path() / "远程甲");
        server_ = std::make_unique<ServerProcess>(
            "ftp_server.py",
            QStringList{QStringLiteral("--root"), QString::fromStdString(served_.path().string()),
                        QStringLiteral("--user"), QStringLiteral("editor"), QStringLiteral("--password"),
                        QString::fromLatin1(kEditorPassword)});
        ASSERT_NE(server_->port(), 0);
        fs::create_directories(home_.path() / "home/Desktop");
        savedXdgData_ = qgetenv("XDG_DATA_HOME");
        savedHome_ = qgetenv("HOME");
        qputenv("XDG_DATA_HOME", QByteArray::fromStdString((home_.path() / "home/.local/share").string()));
        qputenv("HOME", QByteArray::fromStdString((home_.path() / "home").string()));
        InstallSecretStore(LastingTestStore(keyring_));
        ClearSites();
        CloseFtpConnection();
        Start();
    }

    void TearDown() override
    {
        if (!server_)
            return;
        Stop();
        CloseFtpConnection();
        ClearSites();
        QCoreApplication::processEvents();
        InstallSecretStore(nullptr);
        qputenv("XDG_DATA_HOME", savedXdgData_);
        qputenv("HOME", savedHome_);
    }

    static void ClearSites()
    {
        std::lock_guard lock(TreeData().sitesMutex);
        TreeData().ftpSites.clear();
        TreeData().iniPasswords.clear();
    }

    void Start()
    {
        store_ = std::make_unique<ConfigStore>();
        store_->Open(Text::FromFsName((home_.path() / "z.ini").string()), 0);
        services_ = std::make_unique<BatchServices>(std::make_unique<NetworkFtpBackend>(ftpSites_));
        window_ = std::make_unique<MainWindow>(*store_, *services_);
        window_->resize(1100, 700);
    }

    void Stop()
    {
        window_.reset();  // the tree writes its sites into the ini
        services_.reset();
        store_.reset();
    }

    DirectoryTreeWindow& Tree() { return *window_->DirectoryTree(); }
    TreeViewDriver& Driver() { return Tree().Driver(); }
    int FtpRoot() { return Tree().Model().FindRootNode(TreeNodeKind::FtpRoot); }

    std::vector<int> SiteNodes(const char* caption)
    {
        std::vector<int> nodes;
        for (const int child : Driver().GetChildItems(FtpRoot()))
            if (Driver().GetItemText(child) == Text::FromUtf8(caption))
                nodes.push_back(child);
        return nodes;
    }

    // The menu item of the node's menu, as a right click on the node shows it.
    void RunMenuItem(int node, const char* name)
    {
        QTreeWidget* tree = Tree().TreeControl();
        tree->scrollToItem(Driver().ItemOf(node));
        const QPoint at = tree->visualItemRect(Driver().ItemOf(node)).center();
        QTest::mousePress(tree->viewport(), Qt::RightButton, Qt::NoModifier, at);
        QTest::mouseRelease(tree->viewport(), Qt::RightButton, Qt::NoModifier, at);
        QMenu* shown = nullptr;
        for (QMenu* menu : Tree().findChildren<QMenu*>())
            if (menu->isVisible())
                shown = menu;
        ASSERT_NE(shown, nullptr) << name;
        QAction* item = shown->findChild<QAction*>(QString::fromUtf8(name));
        ASSERT_NE(item, nullptr) << name;
        shown->close();
        item->trigger();
    }

    QWidget* Editor()
    {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->isVisible() &&
                std::strcmp(widget->metaObject()->className(), "SiteEditorWindow") == 0)
                return widget;
        return nullptr;
    }

    template <typename T>
    static T* Control(QWidget* window, const char* name)
    {
        return window->findChild<T*>(QString::fromUtf8(name));
    }

    QLineEdit* OpenLabelEditor() { return Tree().TreeControl()->viewport()->findChild<QLineEdit*>(); }

    void CommitLabel(const char* text)
    {
        QLineEdit* editor = OpenLabelEditor();
        ASSERT_NE(editor, nullptr);
        editor->setText(QString::fromUtf8(text));
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(editor, &enter);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    listtest::RecordingHost host_;
    TempDir served_;
    TempDir home_;
    std::unique_ptr<ServerProcess> server_;
    std::shared_ptr<AnsweringKeyring> keyring_ = std::make_shared<AnsweringKeyring>();
    std::unique_ptr<ConfigStore> store_;
    TreeFtpSites ftpSites_{TreeData()};  // the tree's sites, as the program gives them to the network
    std::unique_ptr<BatchServices> services_;
    std::unique_ptr<MainWindow> window_;
    QByteArray savedXdgData_, savedHome_;
};

}  // namespace

TEST_F(SiteEditorRoad, ASiteMadeInTheEditorKeepsItsPasswordInTheSecretStoreOnly)
{
    RunMenuItem(FtpRoot(), "新建 FTP 站点..");
    QWidget* editor = Editor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("新建站点"));
    EXPECT_FALSE(Tree().isEnabled()) << "the tree waits while the editor is open";
    Control<QLineEdit>(editor, "编辑框站点")->setText(QStringLiteral("编辑站"));
    QTest::keyClicks(Control<QLineEdit>(editor, "编辑框服务器"), QStringLiteral("127.0.0.1"));
    QLineEdit* port = Control<QLineEdit>(editor, "编辑框端口号");
    port->clear();
    QTest::keyClicks(port, QString::number(server_->port()));
    QTest::mouseClick(Control<QCheckBox>(editor, "选择框被动语义"), Qt::LeftButton);
    QTest::keyClicks(Control<QLineEdit>(editor, "编辑框用户名"), QStringLiteral("editor"));
    QTest::keyClicks(Control<QLineEdit>(editor, "编辑框密码"), QString::fromLatin1(kEditorPassword));
    EXPECT_EQ(Control<QLineEdit>(editor, "编辑框密码")->echoMode(), QLineEdit::Password);

    // 应用 twice: one site, changed by the second.
    QTest::mouseClick(Control<QPushButton>(editor, "按钮应用"), Qt::LeftButton);
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("修改站点"));
    QTest::mouseClick(Control<QPushButton>(editor, "按钮应用"), Qt::LeftButton);
    EXPECT_EQ(SiteNodes("编辑站").size(), 1u);
    ASSERT_EQ(CopyFtpSites(TreeData()).size(), 1u);
    QTest::mouseClick(Control<QPushButton>(editor, "按钮确定"), Qt::LeftButton);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Editor(), nullptr);
    EXPECT_TRUE(Tree().isEnabled());

    const FtpSite site = CopyFtpSites(TreeData()).front();
    EXPECT_EQ(site.name, "编辑站"_t);
    EXPECT_EQ(site.port, server_->port());
    EXPECT_TRUE(site.passive);
    EXPECT_EQ(SecretStoreObject().Read(FtpSiteKey(site)), Text::FromBytes(kEditorPassword));

    // The site connects with that password: its folders are listed.
    const int node = SiteNodes("编辑站").at(0);
    Driver().Expand(node);
    bool listed = false;
    for (const int child : Driver().GetChildItems(SiteNodes("编辑站").at(0)))
        listed |= Driver().GetItemText(child) == "远程甲"_t;
    EXPECT_TRUE(listed);

    // After a restart the site is there again; the ini and its byte values hold no password.
    Stop();
    ClearSites();
    Start();
    Tree().Model().LoadNodeIfUnexpanded(FtpRoot());
    EXPECT_EQ(SiteNodes("编辑站").size(), 1u);
    EXPECT_EQ(FileBytes(home_.path() / "z.ini").find(kEditorPassword), std::string::npos);
    if (fs::exists(home_.path() / "inibin")) {
        for (const auto& entry : fs::recursive_directory_iterator(home_.path() / "inibin")) {
            EXPECT_EQ(FileBytes(entry.path()).find(kEditorPassword), std::string::npos) << entry.path();
        }
    }
    EXPECT_EQ(keyring_->Entries().count(FtpSiteKey(site)), 1u) << "kept in the keyring";
}

TEST_F(SiteEditorRoad, ARemoteFolderIsMadeRenamedAndDeletedFromTheTree)
{
    FtpSite site;
    site.name = "远程站"_t;
    site.address = Text("127.0.0.1");
    site.user = Text("editor");
    site.port = server_->port();
    site.passive = true;
    {
        std::lock_guard lock(TreeData().sitesMutex);
        TreeData().ftpSites = {site};
    }
    SecretStoreObject().Write(FtpSiteKey(site), Text::FromBytes(kEditorPassword));
    Tree().Model().RefreshTreeNode(FtpRoot());
    const int node = SiteNodes("远程站").at(0);
    Driver().SelectItem(node);

    // 新建: a folder with a free number, named in place at once.
    RunMenuItem(node, "新建");
    std::vector<std::string> made;
    for (const auto& entry : fs::directory_iterator(served_.path()))
        if (entry.path().filename().string().starts_with("新文件夹 "))
            made.push_back(entry.path().filename().string());
    ASSERT_EQ(made.size(), 1u) << "the served folder holds the new folder";
    CommitLabel("新名");
    EXPECT_TRUE(fs::is_directory(served_.path() / "新名"));
    EXPECT_FALSE(fs::exists(served_.path() / made[0]));

    // The path bar and the tips show the address, never the password.
    for (const QToolButton* button : window_->Path().SegmentButtons())
        EXPECT_EQ(button->text().toStdString().find(kEditorPassword), std::string::npos);
    for (const std::string& status : host_.Statuses())
        EXPECT_EQ(status.find(kEditorPassword), std::string::npos) << status;

    // 删除 asks, then removes the folder on the server and its node.
    const int folder = Driver().GetSelectedItem();
    ASSERT_EQ(Driver().GetItemText(folder), "新名"_t);
    RunMenuItem(folder, "删除");
    EXPECT_FALSE(fs::exists(served_.path() / "新名"));
    EXPECT_TRUE(fs::is_directory(served_.path() / "远程甲"));
    const auto messages = host_.Messages();
    EXPECT_NE(std::find(messages.begin(), messages.end(), std::string("确定要删除远程文件夹<新名>吗？")),
              messages.end());
}
