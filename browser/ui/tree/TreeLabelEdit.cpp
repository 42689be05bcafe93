// In-place renames in the directory tree: folders on disk (or on the server), FTP sites, virtual
// folders and drive labels (the label's own road is in DriveLabelEdit.cpp).
#include "batch/names/LocalRename.h"
#include "browser/tree/SubFolders.h"
#include "browser/tree/TreeNodeKind.h"
#include "browser/ui/tree/DirectoryTreeWindow.h"
#include "browser/ui/tree/TreeViewDriver.h"
#include "core/TaskHoldsRun.h"
#include "core/services/Messages.h"
#include "core/text/PathParts.h"
#include "platform/FsPath.h"

namespace {

// A folder name typed into the tree: not empty, no separator, not "." or "..".
bool IsPlainFolderName(const Text& name)
{
    return !name.empty() && name.bytes().find('/') == std::string::npos &&
           name.bytes().find('\0') == std::string::npos && name != Text(".") && name != Text("..");
}

}  // namespace

bool DirectoryTreeWindow::BeginTreeLabelEdit(int item)
{
    if (item < 0)
        return false;
    // A running task may be reading the folder or its rows.
    if (TaskHoldsRun()) {
        ShowStatus(TaskHoldsRunMessage());
        return false;
    }
    const int image = driver_.GetItemImage(item);
    if (IsDriveImage(image))
        return BeginDriveLabelEdit(item);
    if (IsFolderImage(image) || image == tree_image::kSite)
        return driver_.GetItemText(item) != PlaceholderCaption();
    return image == tree_image::kEntry &&
           driver_.GetItemImage(driver_.GetParentItem(item)) == tree_image::kVirtualRoot;
}

bool DirectoryTreeWindow::RenameTreeNode(int item, const Text& edited)
{
    if (item < 0)
        return false;
    if (TaskHoldsRun()) {
        ShowStatus(TaskHoldsRunMessage());
        return false;
    }
    DirectoryTreeData& data = TreeData();
    const int image = driver_.GetItemImage(item);

    // The edited text itself never becomes a drive's caption: the label does, once written.
    if (IsDriveImage(image)) {
        WriteDriveLabel(item, edited);
        return false;
    }

    if (IsFolderImage(image)) {
        if (!IsPlainFolderName(edited) || edited == driver_.GetItemText(item))
            return false;
        const Text path = model_->TreeNodePath(item);
        if (path.startsWith(Text("FTP")))
            return model_->Ftp() && model_->Ftp()->RenameItem(model_->TreeNodePath(item, true), edited);
        // Never replaces: a rename onto an existing name fails and changes nothing. The folder is
        // named by its real bytes, which its caption may not give back.
        const std::string fsPath = model_->TreeNodeFsPath(item);
        if (!RenameLocalItem(fsPath, JoinFsPath(SplitFsPath(fsPath).first, edited.ToFsName())))
            return false;
        driver_.SetItemText(item, edited);
        return true;
    }

    if (image == tree_image::kSite) {
        const int index = model_->SiteIndexOfTreeNode(item);
        if (index < 0)
            return false;
        std::lock_guard lock(data.sitesMutex);
        FtpSite& site = data.ftpSites[index];
        if (!edited.empty()) {
            site.name = edited;
            return true;
        }
        driver_.SetItemText(item, DefaultSiteName(site));
        return false;
    }

    if (image == tree_image::kEntry) {
        const int value = driver_.GetItemData(item);
        if (value < 1 || value > static_cast<int>(data.virtualFolders.size()))
            return false;
        VirtualFolder& folder = data.virtualFolders[value - 1];
        if (!edited.empty()) {
            folder.name = edited;
            return true;
        }
        folder.name = PathNamePart(folder.path, true);
        driver_.SetItemText(item, folder.name);
        return false;
    }
    return false;
}
