#pragma once
// The folder dialog: a tree of the local folders from the root, read by their bytes, so that a
// folder whose name is not UTF-8 (a name in GBK) is listed too and shows decoded as the list and
// the tree show it (core/text/FsNameText.h); a box for typing a path; 确定 and 取消. The answer
// is the chosen item's real bytes. Hidden items (a name starting with ".") are left out.

#include "core/text/Text.h"

#include <QDialog>

#include <memory>
#include <string>

class QTreeWidgetItem;

namespace Ui {
class FolderDialog;
}

class FolderDialog : public QDialog {
    Q_OBJECT
public:
    // `includeFiles` lists the files of each folder as well, and lets one be chosen.
    FolderDialog(QWidget* owner, const Text& title, bool includeFiles);
    ~FolderDialog() override;

    // Opens the folders on the way to the item (its bytes) and selects it; the nearest folder
    // above it that exists when it does not.
    void SelectFsPath(const std::string& fsPath);
    // The bytes of the item chosen, once the dialog is accepted.
    const std::string& ChosenFsPath() const { return chosen_; }

    void accept() override;

private:
    QTreeWidgetItem* ChildNamed(QTreeWidgetItem* folder, const std::string& name);
    void FillFolder(QTreeWidgetItem* folder);
    void ShowSelectedPath();

    std::unique_ptr<Ui::FolderDialog> ui;
    bool includeFiles_ = false;
    std::string chosen_;
};
