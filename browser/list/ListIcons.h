#pragma once
// The icons of the file list: the folder icon, and for files the icon of their type, looked up
// once per lower-case extension from the icon theme (a generic icon where it has none). Icon files (".ico")
// show themselves, so they are not cached. Used on the UI thread only.

#include "browser/list/FileRow.h"
#include "browser/list/ListOptions.h"

#include <QHash>
#include <QIcon>
#include <QString>

#include <functional>

class ListIcons {
public:
    // ListImageList: a new mode empties the cache of extension icons.
    void SetMode(ListIconMode mode);
    ListIconMode Mode() const { return mode_; }
    // The pixel size of the list's icons (16, 24 or 32).
    int IconSize() const;

    QIcon IconFor(const FileRow& row) const;

    // Where the icon theme has no icon (a desktop without a full icon theme): the generic file
    // or folder icon of the window layer (Qt's file icon provider).
    using FallbackSource = std::function<QIcon(bool isFolder)>;
    void SetFallback(FallbackSource source);

private:
    QIcon FolderIcon() const;
    QIcon FileIcon(const QString& extension) const;

    ListIconMode mode_ = ListIconMode::System16;
    mutable QHash<QString, QIcon> byExtension_;
    mutable QIcon folder_;
    FallbackSource fallback_;
};
