#pragma once
// What a directory tree node is, as the node model (DirectoryTreeNodes.h) records it, and the
// picture each kind shows in the tree control.

#include "core/text/FsNameText.h"

#include <cstdint>
#include <string>

enum class TreeNodeKind : uint8_t {
    None,           // no node (a bad item number)
    Folder,         // a local folder
    RemoteFolder,   // a folder of an FTP site
    Placeholder,    // the child "?" of a node whose children are not read yet
    Desktop,        // root 桌面
    Home,           // root 我的文档
    Computer,       // root 我的电脑
    Drive,          // a mounted volume
    SystemDrive,    // the volume mounted at "/"
    SystemRoot,     // root 系统夹
    SpecialFolder,  // an entry of 系统夹
    VirtualRoot,    // root 虚拟夹
    VirtualFolder,  // an entry of 虚拟夹
    FtpRoot,        // root 远程夹
    Site,           // an FTP site
};

// One node: its kind, its name by its bytes (a local folder's name as it is on disk, which need
// not be valid UTF-8; the caption of every other node) and, for a drive, an entry of 系统夹 or
// 虚拟夹 and a site, the 1-based index of its record in the tree's lists (0 for other kinds).
struct TreeNodeRecord {
    TreeNodeKind kind = TreeNodeKind::None;
    std::string name;
    int entry = 0;
    // A local folder: how the names of the folder that holds it read (core/text/FsNameText.h).
    FolderNaming naming = FolderNaming::Utf8;
};

// The nodes whose path is the path of their parent plus their name.
inline bool IsFolderKind(TreeNodeKind kind)
{
    return kind == TreeNodeKind::Folder || kind == TreeNodeKind::RemoteFolder ||
           kind == TreeNodeKind::Placeholder;
}

inline bool IsDriveKind(TreeNodeKind kind)
{
    return kind == TreeNodeKind::Drive || kind == TreeNodeKind::SystemDrive;
}

// The roots that only group other nodes; they can never stay ticked.
inline bool IsGroupingRootKind(TreeNodeKind kind)
{
    return kind == TreeNodeKind::Computer || kind == TreeNodeKind::SystemRoot ||
           kind == TreeNodeKind::VirtualRoot || kind == TreeNodeKind::FtpRoot;
}

// The image indexes of the tree control's pictures (TreeImages.h).
namespace tree_image {

inline constexpr int kFolder = 0;  // a folder (closed)
inline constexpr int kFolderOpen =
    1;  // the selected picture of remote folders and of folders added one at a time
inline constexpr int kDesktop = 2;
inline constexpr int kComputer = 3;
inline constexpr int kDrive = 4;
inline constexpr int kSystemRoot = 5;
inline constexpr int kVirtualRoot = 6;
inline constexpr int kEntry = 7;  // an entry of 系统夹 or 虚拟夹
inline constexpr int kFtpRoot = 8;
inline constexpr int kSite = 9;
inline constexpr int kSystemDrive = 10;
inline constexpr int kHome = 11;
inline constexpr int kCount = 12;

}  // namespace tree_image

// The picture a node of the kind shows.
inline int ImageOfKind(TreeNodeKind kind)
{
    using namespace tree_image;
    switch (kind) {
        case TreeNodeKind::None:
        case TreeNodeKind::Folder:
        case TreeNodeKind::RemoteFolder:
        case TreeNodeKind::Placeholder:
            return kFolder;
        case TreeNodeKind::Desktop:
            return kDesktop;
        case TreeNodeKind::Home:
            return kHome;
        case TreeNodeKind::Computer:
            return kComputer;
        case TreeNodeKind::Drive:
            return kDrive;
        case TreeNodeKind::SystemDrive:
            return kSystemDrive;
        case TreeNodeKind::SystemRoot:
            return kSystemRoot;
        case TreeNodeKind::SpecialFolder:
        case TreeNodeKind::VirtualFolder:
            return kEntry;
        case TreeNodeKind::VirtualRoot:
            return kVirtualRoot;
        case TreeNodeKind::FtpRoot:
            return kFtpRoot;
        case TreeNodeKind::Site:
            return kSite;
    }
    return kFolder;
}
