#pragma once
// The items of the folder dialog's tree (core/ui/FolderDialog.h) and how a folder's items are
// read: each item is named by its path's bytes, so a name in GBK (or in no encoding) keeps them,
// and shows as the list shows it. A folder is read again each time it is asked for, and its
// items are made what is on disk now: those that went are removed, new ones added, those still
// there keep their own items and their expansion.

#include "core/text/FsNameText.h"

#include <QTreeWidgetItem>

#include <functional>
#include <string>

class FolderTreeItem : public QTreeWidgetItem {
public:
    FolderTreeItem(const QString& caption, std::string fsPath, QString shownPath, bool isFolder);

    const std::string& FsPath() const { return fsPath_; }
    // The path as it shows (what the box shows and a user types).
    const QString& ShownPath() const { return shownPath_; }
    bool IsFolder() const { return isFolder_; }
    // Whether its folder was read at least once.
    bool Filled() const { return filled_; }

    // A renamed item: its caption, bytes and shown path; its items are read again when asked for.
    void Rename(const QString& caption, std::string fsPath, QString shownPath);

    // Folders first, then files, each by their captions without regard to case.
    bool operator<(const QTreeWidgetItem& other) const override;

private:
    friend class FolderTreeReader;
    std::string fsPath_;
    QString shownPath_;
    bool isFolder_ = true;
    bool filled_ = false;
};

inline FolderTreeItem* AsFolderTreeItem(QTreeWidgetItem* item)
{
    return static_cast<FolderTreeItem*>(item);
}

// Reads folders into their items by the dialog's current choices.
class FolderTreeReader {
public:
    bool includeFiles = false;
    bool showHidden = false;
    std::function<bool(const QString& caption)> listsFile;  // none: every file

    // Reads the folder once (nothing when it was read before).
    void Fill(FolderTreeItem* folder) const;
    // Reads it again and makes its items what is there now; the errno when it cannot be read
    // (it then shows no items), else 0.
    int Reread(FolderTreeItem* folder) const;
    // Reads again every folder below `top` (itself too) that was read before.
    void RereadFilled(FolderTreeItem* top) const;
};
