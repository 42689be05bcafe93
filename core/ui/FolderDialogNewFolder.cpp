// 新建文件夹 in the folder dialog: the folder is made in the selected one at once, selected, and
// named in place; a name is checked before the folder is renamed, and a refused one says why.
#include "core/ui/DialogFolderNames.h"
#include "core/ui/FolderDialog.h"
#include "core/ui/FolderDialogEnvironment.h"
#include "platform/FileOps.h"
#include "platform/FsPath.h"
#include "ui_FolderDialog.h"

#include <QTimer>

#include <sys/stat.h>

#include <cerrno>

void FolderDialog::MakeNewFolder()
{
    ClearProblem();
    FolderTreeItem* folder = CurrentFolder();
    if (!folder)
        return;
    const std::string name = FreeDialogFolderName(folder->FsPath());
    const std::string fsPath = JoinFsPath(folder->FsPath(), name);
    if (::mkdir(fsPath.c_str(), 0777) != 0) {
        ShowProblem("不能在此新建文件夹："_t + FolderDialogFailureReason(errno));
        return;
    }
    reader_.Reread(folder);
    selecting_ = true;
    folder->setExpanded(true);
    selecting_ = false;
    FolderTreeItem* made = ChildNamed(folder, name);
    if (!made)
        return;          // a hidden switch that hides it cannot: its name has no leading "."
    reader_.Fill(made);  // empty: no sign to unfold it
    Tree()->setCurrentItem(made);
    Tree()->scrollToItem(made);
    namingPath_ = made->FsPath();
    namingCaption_ = made->text(0);
    made->setFlags(made->flags() | Qt::ItemIsEditable);
    Tree()->editItem(made);
}

void FolderDialog::NameEdited(QTreeWidgetItem* edited)
{
    auto* item = AsFolderTreeItem(edited);
    if (namingPath_.empty() || item->FsPath() != namingPath_ || !item->parent())
        return;
    const QString typed = item->text(0);
    if (typed == namingCaption_)
        return;
    auto* parent = AsFolderTreeItem(item->parent());
    const Text problem = TypedFolderNameProblem(parent->FsPath(), Text::FromQString(typed));
    int error = 0;
    std::string renamed;
    if (problem.empty()) {
        renamed = JoinFsPath(parent->FsPath(), Text::FromQString(typed).ToFsName());
        error = platform::RenameNoReplace(item->FsPath(), renamed);
    }
    if (!problem.empty() || error != 0) {
        ShowProblem(!problem.empty() ? problem : "不能改名："_t + FolderDialogFailureReason(error));
        item->setText(0, namingCaption_);  // the folder on disk kept its name
        namingAgain_ = true;
        return;
    }
    namingCaption_ = typed;  // before the caption changes, which reports an edit again
    namingPath_ = renamed;
    item->Rename(typed, renamed, QString());
    parent->sortChildren(0, Qt::AscendingOrder);
    Tree()->scrollToItem(item);
    ClearProblem();
    ShowSelectedPath();
}

void FolderDialog::NamingEnded()
{
    if (namingPath_.empty())
        return;
    // The folder being named is the selected item while its name is edited.
    FolderTreeItem* item = Current();
    if (!namingAgain_ || !item || item->FsPath() != namingPath_) {
        namingAgain_ = false;
        namingPath_.clear();
        return;
    }
    // Refused: the user types another name; the reason stays in view.
    namingAgain_ = false;
    QTimer::singleShot(0, this, [this] {
        FolderTreeItem* current = Current();
        if (current && current->FsPath() == namingPath_)
            Tree()->editItem(current);
    });
}
