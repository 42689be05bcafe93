// The commands of the menu 远程: remote folders and FTP sites. The server is reached through the
// tree's FTP backend; passwords come from the secret store and go only where the user asks for
// them (the clipboard), never into paths, the path bar or the status line.
#include "browser/tree/SitePasswords.h"
#include "browser/tree/TreeFtpSites.h"
#include "browser/tree/TreeNodeKind.h"
#include "browser/ui/tree/DirectoryTreeWindow.h"
#include "browser/ui/tree/SiteEditorWindow.h"
#include "browser/ui/tree/TreeNodeCommands.h"
#include "browser/ui/tree/TreeViewDriver.h"
#include "core/secrets/SecretStore.h"
#include "core/services/Messages.h"
#include "net/ftp/FtpUrl.h"
#include "platform/ShellOpen.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QRandomGenerator>
#include <QTreeWidget>
#include <QUrl>

#include <set>

namespace {

Text NumberText(int number)
{
    return Text::FromBytes(std::to_string(number));
}

Text JoinRemote(const Text& folder, const Text& name)
{
    return (folder.empty() || folder == Text("/") ? Text("/") : folder + Text("/")) + name;
}

// SiteConnectionText: the six lines of a site's details.
Text SiteConnectionText(const FtpSite& site, const Text& password)
{
    return "站点："_t + site.name + "\r\n用户："_t + site.user + "\r\n密码："_t + password + "\r\n端口："_t +
           NumberText(site.port) + "\r\n被动："_t + (site.passive ? "真"_t : "假"_t) + "\r\n地址："_t +
           site.address;
}

}  // namespace

void TreeNodeCommands::OpenRemoteNode()
{
    const int node = SelectedNode();
    if (node < 0)
        return;
    const FtpSite site = window_.Model().SiteOfTreeNode(node);
    if (site.address.empty())
        return;
    // An address for the desktop's FTP handler, with the user but without the password: the
    // handler asks for it. Opened as an address, never run.
    QUrl url;
    url.setScheme(QStringLiteral("ftp"));
    url.setHost(site.address.toQString());
    if (!site.user.empty())
        url.setUserName(site.user.toQString());
    if (site.port != 0 && site.port != 21)
        url.setPort(site.port);
    url.setPath(FtpUrlPath(window_.Model().TreeNodePath(node)).toQString());
    if (url.isValid())
        platform::ShellOpen(url.toString(QUrl::FullyEncoded).toStdString());
}

void TreeNodeCommands::CreateRemoteFolder()
{
    const int node = SelectedNode();
    DirectoryTree& model = window_.Model();
    if (node < 0 || !model.Ftp() || RefusedWhileRunning())
        return;
    if (model.FirstChildIsPlaceholder(node))
        model.RefreshTreeNode(node);  // lists the folder, and connects
    const Text name = MakeRemoteFolder(node);
    if (!name.empty())
        AddFolderNodeAndEdit(node, name);
}

Text TreeNodeCommands::CreateRemoteFolderForList()
{
    const int node = SelectedNode();
    DirectoryTree& model = window_.Model();
    // The list's command holds the run already (it takes it over from an automatic preview).
    if (node < 0 || !model.Ftp())
        return {};
    const Text name = MakeRemoteFolder(node);
    if (name.empty())
        return {};
    // The list's form of the path: the site's key (user, address, port), as loaded rows carry.
    return FtpPathOf(model.SiteOfTreeNode(node), JoinRemote(FtpUrlPath(model.TreeNodePath(node)), name));
}

Text TreeNodeCommands::MakeRemoteFolder(int node)
{
    DirectoryTree& model = window_.Model();
    const FtpSite site = model.SiteOfTreeNode(node);
    const Text base = FtpUrlPath(model.TreeNodePath(node));
    std::vector<Text> names;
    if (!model.Ftp()->ListSubFolders(site, base, names))
        return {};  // the status line tells why
    std::set<QString> taken;
    for (const Text& name : names)
        taken.insert(name.toQString().toLower());
    Text name;
    do {
        name = "新文件夹 "_t + NumberText(QRandomGenerator::global()->bounded(1, 10000));
        ShowStatus("正在查询文件夹是否存在..."_t + name);
    } while (taken.count(name.toQString().toLower()));
    ShowStatus("正在创建文件夹..."_t + name);
    if (!model.Ftp()->CreateFolder(site, JoinRemote(base, name))) {
        ShowStatus("新建远程文件夹失败，可能权限不够..."_t + name);
        return {};
    }
    ShowStatus("文件夹创建成功..."_t + name);
    return name;
}

void TreeNodeCommands::DeleteRemoteFolder()
{
    const int node = SelectedNode();
    DirectoryTree& model = window_.Model();
    DirectoryTreeNodes& nodes = window_.Nodes();
    if (node < 0 || !model.Ftp() || nodes.KindOf(node) == TreeNodeKind::Site || RefusedWhileRunning())
        return;
    if (ShowMessage("确定要删除远程文件夹<"_t + nodes.CaptionOf(node) + ">吗？"_t, kButtonsOkCancel) !=
        kButtonOk)
        return;
    if (model.Ftp()->RemoveFolder(model.SiteOfTreeNode(node), FtpUrlPath(model.TreeNodePath(node))))
        nodes.Remove(node);
    else
        ShowMessage("删除远程文件夹失败，可能权限不够！"_t);
}

void TreeNodeCommands::CopyRemotePath(bool withCredentials)
{
    const int node = SelectedNode();
    if (node < 0)
        return;
    Text path = window_.Model().TreeNodePath(node);
    if (withCredentials) {
        const FtpSite site = window_.Model().SiteOfTreeNode(node);
        const Text prefix("FTP://");
        const Text password = TreeFtpSites(window_.Model().Data()).PasswordOf(site);
        path = prefix + site.user + Text(":") + password + Text("@") + path.substr(prefix.size());
    }
    QGuiApplication::clipboard()->setText(path.toQString());
}

void TreeNodeCommands::CopyConnectionText()
{
    const int node = SelectedNode();
    if (node < 0)
        return;
    const FtpSite site = window_.Model().SiteOfTreeNode(node);
    const Text password = TreeFtpSites(window_.Model().Data()).PasswordOf(site);
    QGuiApplication::clipboard()->setText(SiteConnectionText(site, password).toQString());
}

void TreeNodeCommands::DeleteFtpSite()
{
    const int node = SelectedNode();
    DirectoryTree& model = window_.Model();
    DirectoryTreeNodes& nodes = window_.Nodes();
    const int index = model.SiteIndexOfTreeNode(node);
    if (index < 0 || nodes.KindOf(node) != TreeNodeKind::Site)
        return;
    if (ShowMessage("您确定要删除当前站点<"_t + nodes.CaptionOf(node) + ">吗？"_t, kButtonsOkCancel) !=
        kButtonOk)
        return;
    DirectoryTreeData& data = model.Data();
    Text key;
    {
        std::lock_guard lock(data.sitesMutex);
        FtpSite& site = data.ftpSites[static_cast<size_t>(index)];
        key = FtpSiteKey(site);
        site.address = Text();  // the next refresh of 远程夹 drops it
    }
    ForgetUnusedSitePassword(data, key);
    nodes.Remove(node);
}

void TreeNodeCommands::OpenSiteEditor(int mode)
{
    OpenSiteEditorWindow(window_, mode);
}
