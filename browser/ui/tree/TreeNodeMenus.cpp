#include "browser/ui/tree/TreeNodeMenus.h"

#include "browser/tree/TreeNodeKind.h"
#include "browser/ui/tree/DirectoryTreeWindow.h"
#include "browser/ui/tree/TreeNodeCommands.h"
#include "browser/ui/tree/TreeViewDriver.h"

#include <QCursor>
#include <QMenu>

#include <functional>

namespace {

// Adds an item with its shortcut text; `name` is its object name (the caption without the key).
QAction* AddItem(QMenu* menu, const char* name, const char* key, QObject* context,
                 const std::function<void()>& command)
{
    QString caption = QString::fromUtf8(name);
    if (key && *key)
        caption += QLatin1Char('\t') + QString::fromUtf8(key);
    QAction* action = menu->addAction(caption);
    action->setObjectName(QString::fromUtf8(name));
    QObject::connect(action, &QAction::triggered, context, command);
    return action;
}

QMenu* AddSubMenu(QMenu* menu, const char* name)
{
    QMenu* sub = menu->addMenu(QString::fromUtf8(name));
    sub->setObjectName(QString::fromUtf8(name));
    return sub;
}

}  // namespace

TreeNodeMenus::TreeNodeMenus(DirectoryTreeWindow& window, TreeNodeCommands& commands, QMenu* treeMenu)
    : QObject(&window), window_(window), commands_(commands), treeMenu_(treeMenu)
{
    BuildLocalMenu();
    BuildRemoteMenu();
    BuildRootMenu();
    ExtendTreeMenu(treeMenu);
}

void TreeNodeMenus::BuildLocalMenu()
{
    local_ = new QMenu(&window_);
    local_->setObjectName(QStringLiteral("本地"));
    TreeNodeCommands* c = &commands_;
    AddItem(local_, "读入", "F5", this, [this] { window_.LoadTickedFolders(); });
    local_->addSeparator();
    AddItem(local_, "打开", "F4", this, [c] { c->OpenLocalNode(); });
    AddItem(local_, "定位", "F3", this, [c] { c->LocateLocalNode(); });
    local_->addSeparator();
    AddItem(local_, "改名", "F2", this, [c] { c->BeginRename(); });
    AddItem(local_, "新建", "F1", this, [c] { c->CreateLocalFolder(); });
    AddItem(local_, "删除", "Del", this, [c] { c->DeleteLocalFolder(); });
    AddItem(local_, "移除", "Ins", this, [c] { c->RemoveVirtualFolder(); });
    local_->addSeparator();
    AddItem(local_, "复制名称", "F6", this, [c] { c->CopyNodeName(); });
    AddItem(local_, "复制路径", "F7", this, [c] { c->CopyNodePath(); });
    local_->addSeparator();
    AddItem(local_, "刷新", "F8", this, [c] { c->RefreshNode(); });
    AddItem(local_, "批量打勾", "", this, [c] { c->TickChildNodes(); });
    local_->addSeparator();
    AddItem(local_, "加入虚拟夹", "F9", this, [c] { c->AddToVirtualFolders(); });
}

void TreeNodeMenus::BuildRemoteMenu()
{
    remote_ = new QMenu(&window_);
    remote_->setObjectName(QStringLiteral("远程"));
    TreeNodeCommands* c = &commands_;
    AddItem(remote_, "读入", "F5", this, [this] { window_.LoadTickedFolders(); });
    remote_->addSeparator();
    AddItem(remote_, "打开", "F4", this, [c] { c->OpenRemoteNode(); });
    AddItem(remote_, "改名", "F2", this, [c] { c->BeginRename(); });
    AddItem(remote_, "新建", "F1", this, [c] { c->CreateRemoteFolder(); });
    AddItem(remote_, "删除", "Del", this, [c] { c->DeleteRemoteFolder(); });
    remote_->addSeparator();
    QMenu* copy = AddSubMenu(remote_, "复制");
    AddItem(copy, "路径", "F6", this, [c] { c->CopyRemotePath(false); });
    AddItem(copy, "路径(带验证)", "F7", this, [c] { c->CopyRemotePath(true); });
    AddItem(copy, "连接信息", "F3", this, [c] { c->CopyConnectionText(); });
    QMenu* site = AddSubMenu(remote_, "站点");
    AddItem(site, "新建...", "F9", this, [c] { c->OpenSiteEditor(1); });
    AddItem(site, "修改...", "F10", this, [c] { c->OpenSiteEditor(2); });
    AddItem(site, "删除..", "Del", this, [c] { c->DeleteFtpSite(); });
    site->addSeparator();
    AddItem(site, "管理...", "F11", this, [c] { c->OpenSiteEditor(0); });
    site->menuAction()->setVisible(false);
    AddItem(remote_, "刷新", "F8", this, [c] { c->RefreshNode(); });
    AddItem(remote_, "批量打勾", "", this, [c] { c->TickChildNodes(); });
}

void TreeNodeMenus::BuildRootMenu()
{
    roots_ = new QMenu(&window_);
    roots_->setObjectName(QStringLiteral("特殊夹"));
    TreeNodeCommands* c = &commands_;
    AddItem(roots_, "新建 FTP 站点..", "", this, [c] { c->OpenSiteEditor(1); });
    AddItem(roots_, "管理 FTP 站点..", "", this, [c] { c->OpenSiteEditor(0); });
    AddItem(roots_, "清空", "Del", this, [c] { c->ClearRootEntries(); });
    AddItem(roots_, "刷新", "F8", this, [c] { c->RefreshNode(); });
    roots_->addSeparator();
    AddItem(roots_, "关于", "F1", this, [c] { c->ShowRootHelp(); });
}

void TreeNodeMenus::ExtendTreeMenu(QMenu* treeMenu)
{
    TreeNodeCommands* c = &commands_;
    const QList<QAction*> settings = treeMenu->actions();
    QAction* rebuild = new QAction(QStringLiteral("重建目录树\tF12"), treeMenu);
    rebuild->setObjectName(QStringLiteral("重建目录树"));
    connect(rebuild, &QAction::triggered, this, [c] { c->RebuildTree(); });
    treeMenu->insertAction(settings.isEmpty() ? nullptr : settings.front(), rebuild);
    treeMenu->addSeparator();
    AddItem(treeMenu, "关于目录树..", "", this, [c] { c->ShowTreeAbout(); });
    AddItem(treeMenu, "协助完善目录树..", "", this, [c] { c->ShowTreeLimits(); });
}

QAction* TreeNodeMenus::Item(QMenu* menu, const char* name) const
{
    return menu->findChild<QAction*>(QString::fromUtf8(name));
}

void TreeNodeMenus::UpdateLocalTreeMenu(int node)
{
    const TreeNodeKind kind = window_.Nodes().KindOf(node);
    const bool specialEntry = kind == TreeNodeKind::SpecialFolder;
    const bool virtualEntry = kind == TreeNodeKind::VirtualFolder;
    const bool fixedRoot = kind == TreeNodeKind::Desktop || kind == TreeNodeKind::Home;
    Item(local_, "删除")->setEnabled(!fixedRoot && !IsDriveKind(kind) && !specialEntry);
    // On a drive 改名 edits its label.
    Item(local_, "改名")->setEnabled(!fixedRoot && !specialEntry);
    Item(local_, "移除")->setVisible(virtualEntry);
    Item(local_, "加入虚拟夹")->setEnabled(!virtualEntry);
}

void TreeNodeMenus::UpdateRemoteTreeMenu(int node)
{
    const bool site = window_.Nodes().KindOf(node) == TreeNodeKind::Site;
    remote_->findChild<QMenu*>(QStringLiteral("站点"))->menuAction()->setVisible(site);
    Item(remote_, "删除")->setVisible(!site);
}

void TreeNodeMenus::UpdateRootMenu(int node)
{
    const TreeNodeKind kind = window_.Nodes().KindOf(node);
    const char* about = kind == TreeNodeKind::Computer      ? "关于 我的电脑"
                        : kind == TreeNodeKind::SystemRoot  ? "关于 系统夹"
                        : kind == TreeNodeKind::VirtualRoot ? "关于 虚拟夹"
                                                            : "关于 远程夹";
    Item(roots_, "关于")->setText(QString::fromUtf8(about) + QStringLiteral("\tF1"));
    const bool ftp = kind == TreeNodeKind::FtpRoot;
    Item(roots_, "清空")->setVisible(ftp || kind == TreeNodeKind::VirtualRoot);
    Item(roots_, "新建 FTP 站点..")->setVisible(ftp);
    Item(roots_, "管理 FTP 站点..")->setVisible(ftp);
}

QMenu* TreeNodeMenus::PrepareMenu(int node)
{
    if (node < 0)
        return nullptr;
    if (IsGroupingRootKind(window_.Nodes().KindOf(node))) {
        UpdateRootMenu(node);
        return roots_;
    }
    if (!window_.Model().TreeNodePath(node).startsWith(Text("FTP"))) {
        UpdateLocalTreeMenu(node);
        return local_;
    }
    UpdateRemoteTreeMenu(node);
    return remote_;
}

void TreeNodeMenus::ShowTreeItemMenu(int node)
{
    if (QMenu* menu = PrepareMenu(node))
        menu->popup(QCursor::pos() + QPoint(0, 20));
}

void TreeNodeMenus::ShowTreeMenu()
{
    treeMenu_->popup(QCursor::pos() + QPoint(0, 20));
}

bool TreeNodeMenus::RunIfOffered(QAction* action)
{
    if (!action || !action->isVisible() || !action->isEnabled())
        return false;
    action->trigger();
    return true;
}

bool TreeNodeMenus::OnTreeKeyDown(int key)
{
    if (key == Qt::Key_F12) {
        commands_.RebuildTree();
        return true;
    }
    const int node = window_.Driver().GetSelectedItem();
    QMenu* menu = PrepareMenu(node);
    if (!menu)
        return false;
    struct Binding {
        int key;
        const char* item;
    };
    static const Binding kRoot[] = {{Qt::Key_F1, "关于"}, {Qt::Key_F8, "刷新"}, {Qt::Key_Delete, "清空"}};
    static const Binding kLocal[] = {
        {Qt::Key_F1, "新建"},       {Qt::Key_F2, "改名"},     {Qt::Key_F3, "定位"},     {Qt::Key_F4, "打开"},
        {Qt::Key_F5, "读入"},       {Qt::Key_F6, "复制名称"}, {Qt::Key_F7, "复制路径"}, {Qt::Key_F8, "刷新"},
        {Qt::Key_F9, "加入虚拟夹"}, {Qt::Key_Delete, "删除"}, {Qt::Key_Insert, "移除"}};
    static const Binding kRemote[] = {
        {Qt::Key_F1, "新建"},    {Qt::Key_F2, "改名"},     {Qt::Key_F3, "连接信息"},     {Qt::Key_F4, "打开"},
        {Qt::Key_F5, "读入"},    {Qt::Key_F6, "路径"},     {Qt::Key_F7, "路径(带验证)"}, {Qt::Key_F8, "刷新"},
        {Qt::Key_F9, "新建..."}, {Qt::Key_F10, "修改..."}, {Qt::Key_F11, "管理..."}};
    const bool site = window_.Nodes().KindOf(node) == TreeNodeKind::Site;
    if (menu == remote_ && key == Qt::Key_Delete) {
        if (site)
            commands_.DeleteFtpSite();
        else
            commands_.DeleteRemoteFolder();
        return true;
    }
    const auto run = [&](const auto& bindings) {
        for (const Binding& binding : bindings) {
            if (binding.key != key)
                continue;
            QAction* action = Item(menu, binding.item);
            // The site items are offered on a site node only (their sub-menu is hidden elsewhere).
            if (menu == remote_ && key >= Qt::Key_F9 && key <= Qt::Key_F11 && !site)
                return true;
            RunIfOffered(action);
            return true;
        }
        return false;
    };
    if (menu == roots_)
        return run(kRoot);
    if (menu == local_)
        return run(kLocal);
    return run(kRemote);
}
