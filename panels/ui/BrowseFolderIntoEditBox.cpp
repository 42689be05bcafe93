#include "panels/ui/BrowseFolderIntoEditBox.h"

#include "batch/run/PathText.h"
#include "core/files/FolderNaming.h"
#include "core/files/TypedPathBytes.h"
#include "core/ui/EditBoxText.h"
#include "core/ui/FolderPicker.h"
#include "platform/FsPath.h"

#include <QDir>

#include <sys/stat.h>

namespace {

bool IsFolder(const std::string& fsPath)
{
    struct stat info {};
    return ::stat(fsPath.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// A box's text names an item as it shows: a folder whose name is in GBK is typed decoded.
std::string FsPathOf(const QString& shown)
{
    return TypedPathBytes(Text::FromQString(shown));
}

}  // namespace

std::string FolderPartOfTemplate(const Text& boxText)
{
    QString path = TypedPath(boxText).toQString();
    // A folder whose own name holds "[" is taken whole; otherwise a placeholder ends the folder part.
    if (!IsFolder(FsPathOf(path))) {
        const qsizetype placeholder = path.indexOf(QLatin1Char('['));
        if (placeholder >= 0)
            path.truncate(placeholder);
    }
    if (!path.startsWith(QLatin1Char('/')))
        return HomeFsPath();
    std::string fsPath = FsPathOf(QDir::cleanPath(path));
    while (!IsFolder(fsPath) && fsPath != "/")
        fsPath = FsFolderOf(fsPath);
    return fsPath;
}

void BrowseFolderIntoEditBox(QWidget* editBox, const Text& title, const FolderChooser& choose)
{
    const std::string initial = FolderPartOfTemplate(EditBoxText(editBox));
    const std::string chosen = choose ? choose(initial, title) : BrowseForFolder(initial, title);
    // The box shows the folder as the list and the tree show it; a run finds its bytes again
    // from that text (core/files/TypedPathBytes.h).
    if (!chosen.empty())
        SetEditBoxText(editBox, FsPathTextInFolders(chosen));
}
