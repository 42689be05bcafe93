// In-place renames in the directory tree: folders on disk (or on the server), FTP sites, virtual
// folders and drive labels (the label's own road is in DriveLabelEdit.cpp).
#include "batch/names/LocalRename.h"
#include "browser/tree/SubFolders.h"
#include "browser/tree/TreeNodeKind.h"
#include "browser/ui/tree/DirectoryTreeWindow.h"
#include "browser/ui/tree/TreeViewDriver.h"
#include "core/RunState.h"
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
    const TreeNodeKind kind = nodes_->KindOf(item);
    if (IsDriveKind(kind))
        return BeginDriveLabelEdit(item);
    if (IsFolderKind(kind) || kind == TreeNodeKind::Site)
        return kind != TreeNodeKind::Placeholder;
    return kind == TreeNodeKind::VirtualFolder;
}

bool DirectoryTreeWindow::RenameTreeNode(int item, const Text& edited)
{
    if (item < 0)
        return false;
    if (TaskHoldsRun()) {
        ShowStatus(TaskHoldsRunMessage());
        return false;
    }
    DirectoryTreeData& data = model_->Data();
    const TreeNodeKind kind = nodes_->KindOf(item);

    // The edited text itself never becomes a drive's caption: the label does, once written.
    if (IsDriveKind(kind)) {
        WriteDriveLabel(item, edited);
        return false;
    }

    if (IsFolderKind(kind)) {
        if (!IsPlainFolderName(edited) || edited == nodes_->CaptionOf(item))
            return false;
        const Text path = model_->TreeNodePath(item);
        if (path.startsWith(Text("FTP"))) {
            if (!model_->Ftp() || !model_->Ftp()->RenameItem(model_->TreeNodePath(item, true), edited))
                return false;
            nodes_->Rename(item, edited.bytes());
            return true;
        }
        // Never replaces: a rename onto an existing name fails and changes nothing. The folder is
        // named by its real bytes, which its caption may not give back.
        const std::string fsPath = model_->TreeNodeFsPath(item);
        if (!RenameLocalItem(fsPath, JoinFsPath(SplitFsPath(fsPath).first, edited.ToFsName())))
            return false;
        nodes_->Rename(item, edited.ToFsName());
        return true;
    }

    if (kind == TreeNodeKind::Site) {
        const int index = model_->SiteIndexOfTreeNode(item);
        if (index < 0)
            return false;
        std::lock_guard lock(data.sitesMutex);
        FtpSite& site = data.ftpSites[index];
        if (!edited.empty()) {
            site.name = edited;
            nodes_->Rename(item, edited.bytes());
            return true;
        }
        nodes_->Rename(item, DefaultSiteName(site).bytes());
        return false;
    }

    if (kind == TreeNodeKind::VirtualFolder) {
        const int value = nodes_->EntryOf(item);
        if (value < 1 || value > static_cast<int>(data.virtualFolders.size()))
            return false;
        VirtualFolder& folder = data.virtualFolders[value - 1];
        if (!edited.empty()) {
            folder.name = edited;
            nodes_->Rename(item, edited.bytes());
            return true;
        }
        folder.name = PathNamePart(folder.path, true);
        nodes_->Rename(item, folder.name.bytes());
        return false;
    }
    return false;
}
