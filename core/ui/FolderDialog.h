#pragma once
// The folder and file dialog: a tree of the local folders from the root, read by their bytes, so
// that an item whose name is not UTF-8 (a name in GBK) is listed too and shows decoded as the
// list and the tree show it (core/text/FsNameText.h); a box for typing a path; the file types of
// a file dialog; 确定 and 取消. The answer is the chosen items' real bytes (a dialog that knows
// only QStrings loses a GBK name's bytes). Hidden items (a name starting with ".") are left out.

#include "core/text/Text.h"

#include <QDialog>
#include <QRegularExpression>

#include <memory>
#include <string>
#include <vector>

class QTreeWidgetItem;

namespace Ui {
class FolderDialog;
}

class FolderDialog : public QDialog {
    Q_OBJECT
public:
    // What the dialog chooses.
    enum class Choice {
        Folder,        // an existing folder
        FolderOrFile,  // an existing folder or file
        File,          // an existing file
        Files,         // one or more existing files
        NewFile,       // a file to write: a name in an existing folder; an existing file after asking
    };

    // `includeFiles` lists the files of each folder as well, and lets one be chosen.
    FolderDialog(QWidget* owner, const Text& title, bool includeFiles);
    FolderDialog(QWidget* owner, const Text& title, Choice choice);
    ~FolderDialog() override;

    // The file types offered, in the stored form "文本|*.txt;*.ini|全部文件|*.*", and the 1-based
    // one chosen first (out of range: the first); the files of the chosen type are listed.
    void SetFileTypes(const Text& filter, int index = 1);
    // Added to a new file's name typed without an extension (without the dot).
    void SetDefaultSuffix(const Text& suffix) { defaultSuffix_ = suffix.toQString(); }

    // Opens the folders on the way to the item (its bytes) and selects it; the nearest folder
    // above it that exists when it does not.
    void SelectFsPath(const std::string& fsPath);
    // Puts a name for a new file in the box, below the selected folder (or the selected file's).
    void ProposeName(const Text& name);
    // The bytes of the item chosen, once the dialog is accepted (the first of several).
    const std::string& ChosenFsPath() const;
    const std::vector<std::string>& ChosenFsPaths() const { return chosen_; }

    void accept() override;

private:
    bool ListsFiles() const { return choice_ != Choice::Folder; }
    bool Lists(const QString& caption) const;
    QTreeWidgetItem* ChildNamed(QTreeWidgetItem* folder, const std::string& name);
    void FillFolder(QTreeWidgetItem* folder);
    void Refill();
    void ShowSelectedPath();
    bool AcceptItems(const std::vector<QTreeWidgetItem*>& items);
    bool AcceptTyped(const QString& typed);
    bool MayReplace(const std::string& fsPath);

    std::unique_ptr<Ui::FolderDialog> ui;
    Choice choice_ = Choice::Folder;
    std::vector<QRegularExpression> patterns_;  // of the chosen file type; none: every file
    QString defaultSuffix_;
    std::vector<std::string> chosen_;
};
