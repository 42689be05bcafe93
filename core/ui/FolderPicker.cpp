#include "core/ui/FolderPicker.h"

#include <QApplication>
#include <QFileDialog>

Text BrowseForFolder(const Text& initialFolder, const std::optional<Text>& title, bool includeFiles)
{
    const Text shownTitle = title ? *title : "请选择一个文件夹"_t;
    // Owned by the window the user asked from, so the window manager keeps it above that window.
    QFileDialog dialog(QApplication::activeWindow(), shownTitle.toQString(), initialFolder.toQString());
    dialog.setObjectName(QStringLiteral("BrowseForFolderDialog"));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, !includeFiles);
    // Last, so that an empty title given on purpose is not replaced by the dialog's own.
    dialog.setWindowTitle(shownTitle.toQString());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return Text();
    return Text::FromQString(dialog.selectedFiles().first());
}
