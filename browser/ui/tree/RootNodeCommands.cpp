// The commands of the menu 特殊夹 (the roots 我的电脑, 系统夹, 虚拟夹 and 远程夹) and of 目录树.
#include "browser/tree/TreeNodeKind.h"
#include "browser/ui/tree/DirectoryTreeWindow.h"
#include "browser/ui/tree/TreeNodeCommands.h"
#include "browser/ui/tree/TreeViewDriver.h"
#include "core/services/Messages.h"

void TreeNodeCommands::ClearRootEntries()
{
    const int node = SelectedNode();
    const TreeNodeKind kind = window_.Nodes().KindOf(node);
    if (kind != TreeNodeKind::VirtualRoot && kind != TreeNodeKind::FtpRoot)
        return;
    const Text question =
        "确实要清空（全部删除）下级项目吗？请慎重选择！！\r\n\r\n"
        "当清空后，后悔时，可强制结束本程序进程，如此便不会保存配置，下次重新启动程序即可恢复上次配置。"_t;
    if (ShowMessage(question, kButtonsOkCancel) != kButtonOk)
        return;
    DirectoryTreeData& data = window_.Model().Data();
    if (kind == TreeNodeKind::VirtualRoot) {
        data.virtualFolders.clear();
    } else {
        std::lock_guard lock(data.sitesMutex);
        data.ftpSites.clear();
    }
    window_.Nodes().RemoveChildren(node);
}

void TreeNodeCommands::ShowRootHelp()
{
    Text help;
    switch (window_.Nodes().KindOf(SelectedNode())) {
        case TreeNodeKind::Computer:
            help =
                "********** 关于我的电脑 **********\r\n\r\n"
                "这里列出根目录和所有已挂载的卷（分区、U 盘、光盘、网络共享等），根目录 / "
                "所在的卷带有系统盘图标。\r\n\r\n"
                "节点名称是卷标加挂载点；在驱动器节点上按 F2 可修改卷标（由系统的磁盘管理服务写入），"
                "格式化请用系统的磁盘工具。"_t;
            break;
        case TreeNodeKind::SystemRoot:
            help =
                "********** 关于系统夹 **********\r\n\r\n"
                "这里是系统定义的常用文件夹（桌面、文档、下载、音乐、图片、视频等），不用在磁盘中查找就能直接到达。"_t;
            break;
        case TreeNodeKind::VirtualRoot:
            help =
                "********** 关于虚拟夹 **********\r\n\r\n"
                "虚拟夹就像收藏夹：每一项对应一个文件夹，并把它作为顶层节点打开。\r\n\r\n"
                "在任意非 FTP 文件夹节点上使用【加入虚拟夹】即可添加。"_t;
            break;
        case TreeNodeKind::FtpRoot:
            help =
                "********** 关于 FTP 夹 **********\r\n\r\n"
                "这里是保存的 FTP 站点，展开站点（点 \"+\"）即连接并列出其文件夹。\r\n\r\n"
                "站点包括：地址、用户名和密码、端口、是否被动模式。密码保存在系统的密钥环中，不写入配置文件。"_t;
            break;
        default:
            return;
    }
    ShowMessage(help, kIconInformation);
}

void TreeNodeCommands::RebuildTree()
{
    window_.Model().BuildTreeRoots(false);
}

void TreeNodeCommands::ShowTreeAbout()
{
    ShowMessage(
        "目录树 v 1.1\r\n\r\n"
        "显示桌面、我的文档、各个磁盘卷、系统夹、虚拟夹和 FTP 站点的文件夹，按需读取子文件夹，"
        "可勾选多个节点一起读入文件列表。"_t,
        kIconInformation);
}

void TreeNodeCommands::ShowTreeLimits()
{
    ShowMessage(
        "目录树还有两处有待完善，欢迎提供改进思路：\r\n\r\n"
        "1、同一时间只能有一个 FTP 连接；\r\n"
        "2、为了给每个列出的文件夹加上可展开标记，需要逐一检查它是否有子文件夹，文件夹很多时比较耗时。"_t,
        kIconInformation);
}
