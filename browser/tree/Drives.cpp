#include "browser/tree/Drives.h"

#include "core/files/FolderNaming.h"
#include "platform/MountTable.h"

#include <sys/stat.h>

#include <algorithm>
#include <set>
#include <string_view>

namespace {

bool IsPseudoFileSystem(const std::string& type)
{
    static const std::set<std::string, std::less<>> kPseudo = {
        "autofs",  "binfmt_misc", "bpf",      "cgroup",      "cgroup2",        "configfs", "debugfs",
        "devpts",  "devtmpfs",    "efivarfs", "fusectl",     "hugetlbfs",      "mqueue",   "nsfs",
        "proc",    "pstore",      "ramfs",    "rpc_pipefs",  "securityfs",     "squashfs", "sysfs",
        "tracefs", "tmpfs",       "overlay",  "fuse.portal", "fuse.gvfsd-fuse"};
    return kPseudo.count(type) > 0;
}

bool StartsWith(const std::string& text, std::string_view prefix)
{
    return text.compare(0, prefix.size(), prefix) == 0;
}

Text KindWord(const platform::MountEntry& volume)
{
    if (volume.fileSystemType == "iso9660" || volume.fileSystemType == "udf")
        return "光盘"_t;
    if (StartsWith(volume.mountPoint, "/media/") || StartsWith(volume.mountPoint, "/run/media/"))
        return "移动盘"_t;
    if (StartsWith(volume.device, "/dev/"))
        return "硬盘"_t;
    return "其他盘"_t;
}

bool IsFolder(const std::string& fsPath)
{
    struct stat st {};
    return stat(fsPath.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The mount point by its bytes; its Text is how the tree and the list show it (a mount point named
// in GBK shows as GBK and is found again by core/files/TypedPathBytes.h).
DriveInfo InfoOf(const platform::MountEntry& volume)
{
    DriveInfo drive;
    drive.fsRoot = volume.mountPoint;
    drive.root = volume.mountPoint == "/" ? Text("/") : FsPathTextInFolders(volume.mountPoint);
    drive.label = Text::FromUtf8(platform::VolumeLabelOfDevice(volume.device));
    drive.kindWord = KindWord(volume);
    if (const std::optional<platform::VolumeSpace> space = platform::SpaceOfVolume(volume.mountPoint)) {
        drive.totalBytes = space->totalBytes;
        drive.freeBytes = space->availableBytes;
    }
    return drive;
}

// System mounts (/boot, /proc/..., /sys/..., /run/...) are no places for user files.
bool IsSystemMount(const std::string& root)
{
    return StartsWith(root, "/boot") || StartsWith(root, "/proc") || StartsWith(root, "/sys") ||
           StartsWith(root, "/dev") || (StartsWith(root, "/run/") && !StartsWith(root, "/run/media/")) ||
           StartsWith(root, "/snap/");
}

}  // namespace

std::vector<DriveInfo> ListLogicalDrives()
{
    const std::vector<platform::MountEntry> mounts = platform::MountedVolumes();
    std::vector<DriveInfo> drives;
    const std::optional<platform::MountEntry> root = platform::MountAt("/", mounts);
    drives.push_back(InfoOf(root.value_or(platform::MountEntry{"/", "", ""})));
    std::set<std::string> seen = {"/"};
    for (const platform::MountEntry& listed : mounts) {
        if (!seen.insert(listed.mountPoint).second)
            continue;
        // The last mount on a point is the one in view; a mount of a single file is no drive.
        const platform::MountEntry volume = *platform::MountAt(listed.mountPoint, mounts);
        if (IsPseudoFileSystem(volume.fileSystemType) || IsSystemMount(volume.mountPoint) ||
            !IsFolder(volume.mountPoint) || !platform::SpaceOfVolume(volume.mountPoint))
            continue;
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
