// The label of a drive, edited in place: the editor holds the bare label (the caption without
// " (mount point)"), an empty label stands for the drive's kind word, and the disk service writes
// it on a worker so that its authorisation dialog never holds up the window. Until it answers
// the node keeps its caption; a label that was written becomes the caption, a refusal is told.
#include "browser/tree/DriveLabelFailure.h"
#include "browser/tree/TreeNodeKind.h"
#include "browser/ui/tree/DirectoryTreeWindow.h"
#include "browser/ui/tree/TreeViewDriver.h"
#include "core/files/TypedPathBytes.h"
#include "core/services/Messages.h"
#include "core/services/Threads.h"
#include "platform/MountTable.h"

#include <QCoreApplication>
#include <QPointer>

namespace {

// " (" + root + ")", the end of a drive node's caption.
Text DriveSuffix(const Text& root)
{
    return Text(" (") + root + Text(")");
}

}  // namespace

bool DirectoryTreeWindow::BeginDriveLabelEdit(int item)
{
    const Text caption = nodes_->CaptionOf(item);
    const Text root = model_->DriveRootOfNode(item);
    const Text suffix = DriveSuffix(root);
    if (root.empty() || !caption.endsWith(suffix))
        return false;
    driveEdit_ = {item, root, caption.substr(0, caption.size() - suffix.size())};
    return true;
}

std::optional<Text> DirectoryTreeWindow::DriveLabelEditText(int item) const
{
    if (driveEdit_.item < 0 || driveEdit_.item != item)
        return std::nullopt;
    return driveEdit_.bareLabel;
}

void DirectoryTreeWindow::EndTreeLabelEdit()
{
    driveEdit_ = {};
}

void DirectoryTreeWindow::WriteDriveLabel(int item, const Text& edited)
{
    const Text root = model_->DriveRootOfNode(item);
    const Text label = edited.empty() ? model_->DriveKindWordOfNode(item) : edited;
    if (root.empty() || label.empty())
        return;
    // The mount point shows as the tree reads its bytes (one named in GBK as GBK); the mount is
    // found by those bytes.
    const std::string mountPoint = TypedPathBytes(root);
    const std::optional<platform::MountEntry> mount =
        platform::MountAt(mountPoint, platform::MountedVolumes());
    const std::string device = mount ? mount->device : std::string();
    QPointer<DirectoryTreeWindow> window(this);
    StartThread([window, root, label, mountPoint, device](std::intptr_t) {
        const platform::VolumeLabelResult result =
            platform::WriteVolumeLabel(mountPoint, device, label.ToUtf8());
        QCoreApplication* app = QCoreApplication::instance();
        if (!app)
            return;
        QMetaObject::invokeMethod(
            app,
            [window, root, label, result] {
                if (window)
                    window->FinishDriveLabel(root, label, result);
            },
            Qt::QueuedConnection);
    });
}

void DirectoryTreeWindow::FinishDriveLabel(const Text& root, const Text& label,
                                           const platform::VolumeLabelResult& result)
{
    if (result.outcome != platform::VolumeLabelOutcome::Written) {
        ShowMessage(DriveLabelFailureText(result, root));
        return;
    }
    // The node of that drive now; the tree may have been rebuilt meanwhile.
    const int computer = model_->FindRootNode(TreeNodeKind::Computer);
    for (const int node : nodes_->ChildrenOf(computer))
        if (IsDriveKind(nodes_->KindOf(node)) && model_->DriveRootOfNode(node) == root)
            nodes_->Rename(node, (label + DriveSuffix(root)).bytes());
}
