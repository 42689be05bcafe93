#pragma once
// The kinds of directory tree nodes. A node's kind is its image index, so the tree itself is the
// only record of what a node is.

namespace tree_image {

inline constexpr int kFolder = 0;  // a local or remote folder (closed)
inline constexpr int kFolderOpen =
    1;                               // a folder added one at a time, and the selected image of remote folders
inline constexpr int kDesktop = 2;   // root 桌面
inline constexpr int kComputer = 3;  // root 我的电脑
inline constexpr int kDrive = 4;     // a mounted volume
inline constexpr int kSystemRoot = 5;    // root 系统夹
inline constexpr int kVirtualRoot = 6;   // root 虚拟夹
inline constexpr int kEntry = 7;         // a special-folder entry or a virtual-folder entry
inline constexpr int kFtpRoot = 8;       // root 远程夹
inline constexpr int kSite = 9;          // an FTP site
inline constexpr int kSystemDrive = 10;  // the volume mounted at "/"
inline constexpr int kHome = 11;         // root 我的文档
inline constexpr int kCount = 12;

}  // namespace tree_image

inline bool IsFolderImage(int image)
{
    return image < tree_image::kDesktop || image > tree_image::kHome;
}

inline bool IsDriveImage(int image)
{
    return image == tree_image::kDrive || image == tree_image::kSystemDrive;
}

// The roots that only group other nodes; they can never stay ticked.
inline bool IsGroupingRootImage(int image)
{
    return image == tree_image::kComputer || image == tree_image::kSystemRoot ||
           image == tree_image::kVirtualRoot || image == tree_image::kFtpRoot;
}
