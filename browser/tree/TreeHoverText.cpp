// The tool tips of the tree's nodes.
#include "browser/tree/DirectoryTree.h"

#include "browser/tree/TreeNodeKind.h"
#include "core/files/TypedPathBytes.h"
#include "core/text/Sizes.h"
#include "platform/MountTable.h"

#include <optional>
#include <string>

namespace {

Text Number(long long n)
{
    return Text::FromBytes(std::to_string(n));
}

Text SpaceLines(int64_t total, int64_t available)
{
    return "总大小 "_t + FormatSize(total) + "\r\n余大小 "_t + FormatSize(available) + "\r\n耗大小 "_t +
           FormatSize(total - available);
}

// The site's connection details with the password masked (it is never read for a tip).
Text MaskedSiteText(const FtpSite& site)
{
    return "站点："_t + site.name + "\r\n用户："_t + site.user + "\r\n密码：******\r\n端口："_t +
           Number(site.port) + "\r\n被动："_t + (site.passive ? "真"_t : "假"_t) + "\r\n地址："_t +
           site.address;
}

}  // namespace

Text DirectoryTree::HoverText(int item)
{
    if (item < 0)
        return Text();
    switch (nodes_.KindOf(item)) {
        case TreeNodeKind::Desktop:
            return "桌面(Desktop)"_t;
        case TreeNodeKind::Home:
            return "我的文档(My Documents)"_t;
        case TreeNodeKind::Computer: {
            const std::vector<DriveInfo> drives = ListLogicalDrives();
            int64_t total = 0;
            int64_t available = 0;
            for (const DriveInfo& drive : drives) {
                total += drive.totalBytes;
                available += drive.freeBytes;
            }
            return Number(static_cast<long long>(drives.size())) + " 个驱动器\r\n"_t +
                   SpaceLines(total, available);
        }
        case TreeNodeKind::Drive:
        case TreeNodeKind::SystemDrive: {
            const std::optional<platform::VolumeSpace> space =
                platform::SpaceOfVolume(TypedPathBytes(DriveRootOfNode(item)));
            return space ? SpaceLines(space->totalBytes, space->availableBytes) : SpaceLines(0, 0);
        }
        case TreeNodeKind::SystemRoot:
            return "系统文件夹(System Folder)，"_t +
                   (FirstChildIsPlaceholder(item)
                        ? "尚未初始化子列表，点击加号展开即可初始化"_t
                        : Number(static_cast<long long>(data_.specialFolderPaths.size())) + " 个项目"_t) +
                   "，由系统定义"_t;
        case TreeNodeKind::VirtualRoot:
            return "虚拟文件夹(Virtual Folder)，"_t +
                   Number(static_cast<long long>(data_.virtualFolders.size())) + " 个项目，由用户定义"_t;
        case TreeNodeKind::SpecialFolder:
        case TreeNodeKind::VirtualFolder:
            return TreeNodePath(item);
        case TreeNodeKind::FtpRoot:
            return "FTP 远程夹(File Transfer Protocol Folder)，"_t +
                   Number(static_cast<long long>(data_.ftpSites.size())) +
                   " 个站点\r\n连接到支持 FTP 协议并开放会话的远程服务器上进行上传下载等操作"_t;
        case TreeNodeKind::Site:
            return MaskedSiteText(SiteOfTreeNode(item));
        default:
            return TreeNodePath(item);
    }
}
