#include "browser/tree/Drives.h"

#include <QFileInfo>
#include <QStorageInfo>

#include <algorithm>
#include <set>

namespace {

bool IsPseudoFileSystem(const QByteArray& type)
{
    static const std::set<QByteArray> kPseudo = {
        "autofs",  "binfmt_misc", "bpf",      "cgroup",      "cgroup2",        "configfs", "debugfs",
        "devpts",  "devtmpfs",    "efivarfs", "fusectl",     "hugetlbfs",      "mqueue",   "nsfs",
        "proc",    "pstore",      "ramfs",    "rpc_pipefs",  "securityfs",     "squashfs", "sysfs",
        "tracefs", "tmpfs",       "overlay",  "fuse.portal", "fuse.gvfsd-fuse"};
    return kPseudo.count(type) > 0;
}

Text KindWord(const QStorageInfo& volume)
{
    const QByteArray type = volume.fileSystemType();
    if (type == "iso9660" || type == "udf")
        return "光盘"_t;
    const QString root = volume.rootPath();
    if (root.startsWith(QStringLiteral("/media/")) || root.startsWith(QStringLiteral("/run/media/")))
        return "移动盘"_t;
    if (volume.device().startsWith("/dev/"))
        return "硬盘"_t;
    return "其他盘"_t;
}

DriveInfo InfoOf(const QStorageInfo& volume)
{
    DriveInfo drive;
    drive.root = Text::FromQString(volume.rootPath());
    drive.label = Text::FromQString(volume.name());
    drive.kindWord = KindWord(volume);
    drive.totalBytes = volume.bytesTotal();
    drive.freeBytes = volume.bytesAvailable();
    return drive;
}

}  // namespace

std::vector<DriveInfo> ListLogicalDrives()
{
    std::vector<DriveInfo> drives;
    drives.push_back(InfoOf(QStorageInfo::root()));
    drives.front().root = Text("/");
    std::set<QString> seen = {QStringLiteral("/")};
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        const QString root = volume.rootPath();
        if (!volume.isValid() || !volume.isReady() || seen.count(root) ||
            IsPseudoFileSystem(volume.fileSystemType()))
            continue;
        if (!QFileInfo(root).isDir())
            continue;
        // System mounts (/boot, /proc/..., /sys/..., /run/...) are no places for user files.
        if (root.startsWith(QStringLiteral("/boot")) || root.startsWith(QStringLiteral("/proc")) ||
            root.startsWith(QStringLiteral("/sys")) || root.startsWith(QStringLiteral("/dev")) ||
            (root.startsWith(QStringLiteral("/run/")) && !root.startsWith(QStringLiteral("/run/media/"))) ||
            root.startsWith(QStringLiteral("/snap/")))
            continue;
        seen.insert(root);
        drives.push_back(InfoOf(volume));
    }
    return drives;
}

Text DriveNodeText(const DriveInfo& drive)
{
    const Text& label = drive.label.empty() ? drive.kindWord : drive.label;
    return label + Text(" (") + drive.root + Text(")");
}

Text DriveOfNodeText(const Text& caption)
{
    const size_t close = caption.bytes().rfind(')');
    if (close == std::string::npos)
        return Text();
    const size_t open = caption.bytes().rfind(" (", close);
    if (open == std::string::npos)
        return Text();
    return caption.substr(open + 2, close - open - 2);
}

bool PathIsOnDrive(const Text& path, const Text& root)
{
    if (root.empty() || !path.startsWith(root))
        return false;
    if (root.bytes().back() == '/' || path.size() == root.size())
        return true;
    return path.at(root.size()) == '/';
}
