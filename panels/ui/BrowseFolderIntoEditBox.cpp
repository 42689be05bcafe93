#include "panels/ui/BrowseFolderIntoEditBox.h"

#include "batch/run/PathText.h"
#include "core/ui/EditBoxText.h"
#include "core/ui/FolderPicker.h"

#include <QDir>
#include <QFileInfo>

Text FolderPartOfTemplate(const Text& boxText)
{
    QString path = TypedPath(boxText).toQString();
    // A folder whose own name holds "[" is taken whole; otherwise a placeholder ends the folder part.
    if (!QFileInfo(path).isDir()) {
        const qsizetype placeholder = path.indexOf(QLatin1Char('['));
        if (placeholder >= 0)
            path.truncate(placeholder);
    }
    if (!path.startsWith(QLatin1Char('/')))
        return Text::FromQString(QDir::homePath());
    path = QDir::cleanPath(path);
    while (!QFileInfo(path).isDir() && path != QStringLiteral("/"))
        path = QFileInfo(path).path();
    return Text::FromQString(path);
}

void BrowseFolderIntoEditBox(QWidget* editBox, const Text& title, const FolderChooser& choose)
{
    const Text initial = FolderPartOfTemplate(EditBoxText(editBox));
    const Text chosen = choose ? choose(initial, title) : BrowseForFolder(initial, title);
    if (!chosen.empty())
        SetEditBoxText(editBox, chosen);
}
