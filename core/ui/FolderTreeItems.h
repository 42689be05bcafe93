#pragma once
// The items of the folder dialog's tree (core/ui/FolderDialog.h) and how a folder's items are
// read: each item is named by its path's bytes, so a name in GBK (or in no encoding) keeps them,
// and shows as the list shows it. A folder is read again each time it is asked for, and its
// items are made what is on disk now: those that went are removed, new ones added, those still
// there keep their own items and their expansion.
//
// A folder may hold 100,000 items: the icons are the reader's two, shared by every item; an item
// keeps its path's bytes and caption, its shown path is made when asked for; the items are sorted
// once, by keys made once per name; the items kept on a new reading are found by their paths in a
// hash.

#include "core/text/FsNameText.h"

#include <QIcon>
#include <QTreeWidgetItem>

#include <functional>
#include <string>
#include <vector>

class FolderTreeItem : public QTreeWidgetItem {
public:
    // An empty `shownPath` is its folder's and the caption. `icon`, when given, is shown and not
    // copied: it outlives the item (the reader's icons do); else the item shows the icon set on it.
    FolderTreeItem(const QString& caption, std::string fsPath, QString shownPath, bool isFolder,
                   const QIcon* icon = nullptr);

    const std::string& FsPath() const { return fsPath_; }
    // The path as it shows (what the box shows and a user types).
    QString ShownPath() const;
    bool IsFolder() const { return isFolder_; }
    // Whether its folder was read at least once.
    bool Filled() const { return filled_; }
    // Its item of that name (the name's bytes) as it was read last; null when it has none.
    FolderTreeItem* ChildNamed(const std::string& name) const;

    // A renamed item: its caption, bytes and shown path; its items are read again when asked for.
    void Rename(const QString& caption, std::string fsPath, QString shownPath);

    // Whether the user (or the dialog) unfolded it last, told by the tree's signals: asking the
    // tree looks the item up among its folder's items, too slow for each of 100,000.
    void NoteExpanded(bool expanded) { expanded_ = expanded; }
    bool WasExpanded() const { return expanded_; }

    // Folders first, then files, each by their captions without regard to case.
    bool operator<(const QTreeWidgetItem& other) const override;
    QVariant data(int column, int role) const override;

private:
    friend class FolderTreeReader;
    std::string fsPath_;
    QString shownPath_;  // empty: its folder's and the caption
    const QIcon* icon_ = nullptr;
    bool isFolder_ = true;
    bool filled_ = false;
    bool expanded_ = false;
    FolderNaming naming_ = FolderNaming::Utf8;  // how its items' names read, when it was read last
};

// Whether `fsPath` is `folder` or lies below it (bytes of whole paths).
bool IsFsPathAtOrBelow(const std::string& fsPath, const std::string& folder);

inline FolderTreeItem* AsFolderTreeItem(QTreeWidgetItem* item)
{
    return static_cast<FolderTreeItem*>(item);
}

// Reads folders into their items by the dialog's current choices.
class FolderTreeReader {
public:
    FolderTreeReader();

    bool includeFiles = false;
    bool showHidden = false;
    std::function<bool(const QString& caption)> listsFile;  // none: every file

    // The one icon of every folder and of every file the reader makes.
    const QIcon& FolderIcon() const { return folderIcon_; }
    const QIcon& FileIcon() const { return fileIcon_; }

    // A hidden item on the way to `fsPath`, or `fsPath` itself, is listed while hidden items are
    // not: a folder the dialog was asked to select shows where it lies.
    void Reveal(const std::string& fsPath);
    // Whether the folder's item of that name is listed, as far as its being hidden goes.
    bool Lists(const std::string& fsFolder, const std::string& name) const;

    // Reads the folder once (nothing when it was read before).
    void Fill(FolderTreeItem* folder) const;
    // Reads it again and makes its items what is there now; the errno when it cannot be read
    // (it then shows no items), else 0.
    int Reread(FolderTreeItem* folder) const;
    // Reads again every folder below `top` (itself too) that was read before.
    void RereadFilled(FolderTreeItem* top) const;

private:
    QIcon folderIcon_;
    QIcon fileIcon_;
    std::vector<std::string> revealed_;
};
