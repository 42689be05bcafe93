#include "core/ui/FolderPicker.h"

#include "core/ui/FolderDialog.h"

#include <QApplication>

std::string BrowseForFolder(const std::string& initialFsFolder, const std::optional<Text>& title,
                            bool includeFiles, const std::string& listFsFolder)
{
    // Owned by the window the user asked from, so the window manager keeps it above that window.
    FolderDialog dialog(QApplication::activeWindow(), title ? *title : "请选择一个文件夹"_t, includeFiles);
    dialog.SetListFolder(listFsFolder);
    dialog.SelectFsPath(initialFsFolder);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.ChosenFsPath();
}
