#include "browser/ui/tree/FolderDialogSetup.h"

#include "batch/run/FailureReason.h"
#include "browser/tree/DirectoryTree.h"
#include "browser/tree/SpecialFolders.h"
#include "browser/tree/TreeNodeKind.h"
#include "browser/ui/tree/TreeImages.h"
#include "core/files/TypedPathBytes.h"
#include "core/ui/FolderDialogEnvironment.h"

#include <QApplication>

namespace {

std::vector<FolderPlace> DirectoryTreePlaces()
{
    const std::vector<QIcon> images = DirectoryTreeImages(QApplication::style());
    // The tree's root paths are shown texts: one named in GBK is found by its bytes again.
    return {
        {FolderPlace::Kind::Desktop, DesktopCaption(), TypedPathBytes(DesktopFolderPath()),
         images[tree_image::kDesktop]},
        {FolderPlace::Kind::Home, HomeCaption(), TypedPathBytes(MyDocumentsPath()),
         images[tree_image::kHome]},
        {FolderPlace::Kind::Computer, ComputerCaption(), "/", images[tree_image::kComputer]},
    };
}

}  // namespace

void InstallProgramFolderDialogs(ConfigStore& settings)
{
    InstallFolderDialogEnvironment({DirectoryTreePlaces, &settings, FailureReasonOf});
}

void UninstallProgramFolderDialogs()
{
    InstallFolderDialogEnvironment({});
}
