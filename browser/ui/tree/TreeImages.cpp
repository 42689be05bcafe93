#include "browser/ui/tree/TreeImages.h"

#include "browser/tree/TreeNodeKind.h"

#include <QStyle>

std::vector<QIcon> DirectoryTreeImages(const QStyle* style)
{
    std::vector<QIcon> images(tree_image::kCount);
    auto icon = [style](QStyle::StandardPixmap pixmap) { return style->standardIcon(pixmap); };
    images[tree_image::kFolder] = icon(QStyle::SP_DirClosedIcon);
    images[tree_image::kFolderOpen] = icon(QStyle::SP_DirOpenIcon);
    images[tree_image::kDesktop] = icon(QStyle::SP_DesktopIcon);
    images[tree_image::kComputer] = icon(QStyle::SP_ComputerIcon);
    images[tree_image::kDrive] = icon(QStyle::SP_DriveHDIcon);
    images[tree_image::kSystemRoot] = icon(QStyle::SP_DirLinkIcon);
    images[tree_image::kVirtualRoot] = icon(QStyle::SP_FileDialogListView);
    images[tree_image::kEntry] = icon(QStyle::SP_DirLinkIcon);
    images[tree_image::kFtpRoot] = icon(QStyle::SP_DriveNetIcon);
    images[tree_image::kSite] = icon(QStyle::SP_DriveNetIcon);
    images[tree_image::kSystemDrive] = icon(QStyle::SP_DriveHDIcon);
    images[tree_image::kHome] = icon(QStyle::SP_DirHomeIcon);
    return images;
}
