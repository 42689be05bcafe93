#pragma once
// The folder and file dialog: a tree that starts with the places of the program's directory tree
// (桌面, the home folder, the list's folder, 我的电脑; core/ui/FolderDialogEnvironment.h), each
// folder read by its bytes, so that an item whose name is not UTF-8 (a name in GBK) is listed too
// and shows decoded as the list and the tree show it (core/text/FsNameText.h); a box for typing a
// path ("~" is the home folder); the file types of a file dialog; 新建文件夹, named at once in
// place; a switch for hidden items (Ctrl+H, remembered); F5 reads the folders again; a problem
// shows in a line of the dialog. The answer is the chosen items' real bytes (a dialog that knows
// only QStrings loses a GBK name's bytes).

#include "core/text/Text.h"
#include "core/ui/FolderTreeItems.h"

#include <QDialog>
#include <QRegularExpression>

#include <functional>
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
    // The folder of the list (its bytes) as a place of its own, selected when nothing else is.
    // Call before SelectFsPath.
    void SetListFolder(const std::string& fsFolder);

    // Opens the folders on the way to the item (its bytes) below the place nearest to it, and
    // selects it; the nearest folder above it that exists when it does not. An empty path selects
    // the list's folder, else the home folder. The item and the folders on its way show also
    // where they are hidden and hidden items are not shown.
    void SelectFsPath(const std::string& fsPath);
    // A new file's name: the 文件名 box of a save dialog holds it, below the selected folder
    // (another dialog shows it with the folder's path).
    void ProposeName(const Text& name);
    // The bytes of the item chosen, once the dialog is accepted (the first of several).
    const std::string& ChosenFsPath() const;
    const std::vector<std::string>& ChosenFsPaths() const { return chosen_; }

    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool ListsFiles() const { return choice_ != Choice::Folder; }
    bool ChoosesFiles() const
    {
        return choice_ == Choice::File || choice_ == Choice::Files || choice_ == Choice::NewFile;
    }
    QTreeWidget* Tree() const;
    FolderTreeItem* Current() const;
    // The selected item's folder: itself, or the folder of a file.
    FolderTreeItem* CurrentFolder() const;
    void WireFolderCommands();
    void AddPlaces();
    FolderTreeItem* DefaultPlace() const;
    FolderTreeItem* ChildNamed(FolderTreeItem* folder, const std::string& name);
    // SelectFsPath without revealing: a hidden item that is not revealed is not found.
    void SelectPath(const std::string& fsPath);
    void SetShowHidden(bool shown);
    void RereadAll();
    void KeepSelectionWhile(const std::function<void()>& reread);
    void ShowSelectedPath();
    // Several files picked (Choice::Files): their names, each in quotes, as the box shows them;
    // empty for fewer than two.
    QString PickedNamesText() const;
    void ShowProblem(const Text& problem);
    void ClearProblem();

    // The file types and a new file's name (FolderDialogFileTypes.cpp): the name proposed picks
    // the type it belongs to, another type chosen renames its extension, and a name typed
    // without one gets the chosen type's.
    QString ChosenTypeExtension() const;
    bool TypeTakesName(int index, const QString& name) const;
    void ChooseTypeOfName(const QString& name);
    void FileTypeChosen();
    std::string WithTypeExtension(const std::string& fsPath) const;

    // Answering (FolderDialogAnswer.cpp).
    bool AcceptItems(const std::vector<FolderTreeItem*>& items);
    bool AcceptTyped(const QString& typed);
    bool AcceptQuotedNames(const QString& typed);
    bool AcceptNewFile(std::string fsPath);
    bool MayReplace(const std::string& fsPath);
    bool RefusedAsNoFile(const std::string& fsPath);
    std::string TypedFsPath(const QString& typed);

    // 新建文件夹 and naming it in place (FolderDialogNewFolder.cpp).
    void MakeNewFolder();
    void NameEdited(QTreeWidgetItem* item);
    void NamingEnded();

    std::unique_ptr<Ui::FolderDialog> ui;
    Choice choice_ = Choice::Folder;
    FolderTreeReader reader_;
    std::vector<QRegularExpression> patterns_;  // of the chosen file type; none: every file
    QString defaultSuffix_;
    QString proposedName_;
    std::vector<std::string> chosen_;
    bool selecting_ = false;    // opening folders on the way to a path: read once
    std::string namingPath_;    // the new folder being named in place (its bytes)
    QString namingCaption_;     // its name before the edit
    bool namingAgain_ = false;  // a refused name: the edit opens again
};
