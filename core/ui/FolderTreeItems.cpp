#include "core/ui/FolderTreeItems.h"

#include "platform/FsPath.h"

#include <QFileIconProvider>

#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>
#include <map>
#include <vector>

namespace {

struct Entry {
    std::string name;
    bool isFolder = false;
};

bool FollowsToFolder(const std::string& fsPath)
{
    struct stat info {};
    return ::stat(fsPath.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The folder's items (hidden ones only when shown), and the folder's naming from all of its names.
std::vector<Entry> ReadEntries(const std::string& fsFolder, bool includeFiles, bool showHidden,
                               FolderNaming& naming, int& error)
{
    std::vector<Entry> entries;
    DIR* folder = ::opendir(fsFolder.c_str());
    error = folder ? 0 : errno;
    if (!folder)
        return entries;
    FolderNamingScan scan;
    while (const dirent* entry = ::readdir(folder)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        scan.Add(name);
        if (name.starts_with(".") && !showHidden)
            continue;
        const bool isFolder =
            entry->d_type == DT_DIR || ((entry->d_type == DT_UNKNOWN || entry->d_type == DT_LNK) &&
                                        FollowsToFolder(JoinFsPath(fsFolder, name)));
        if (isFolder || includeFiles)
            entries.push_back({name, isFolder});
    }
    ::closedir(folder);
    naming = scan.Result();
    return entries;
}

QString JoinShown(const QString& parent, const QString& caption)
{
    return parent.endsWith(QLatin1Char('/')) ? parent + caption : parent + QLatin1Char('/') + caption;
}

}  // namespace

FolderTreeItem::FolderTreeItem(const QString& caption, std::string fsPath, QString shownPath, bool isFolder)
    : QTreeWidgetItem(QStringList{caption}, QTreeWidgetItem::UserType),
      fsPath_(std::move(fsPath)),
      shownPath_(std::move(shownPath)),
      isFolder_(isFolder)
{
    setIcon(0, QFileIconProvider().icon(isFolder ? QAbstractFileIconProvider::Folder
                                                 : QAbstractFileIconProvider::File));
    if (isFolder)
        setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
}

void FolderTreeItem::Rename(const QString& caption, std::string fsPath, QString shownPath)
{
    fsPath_ = std::move(fsPath);
    shownPath_ = std::move(shownPath);
    setText(0, caption);
    qDeleteAll(takeChildren());
    filled_ = false;
    if (isFolder_)
        setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
}

bool FolderTreeItem::operator<(const QTreeWidgetItem& other) const
{
    const auto& item = static_cast<const FolderTreeItem&>(other);
    if (isFolder_ != item.isFolder_)
        return isFolder_;
    return QString::compare(text(0), item.text(0), Qt::CaseInsensitive) < 0;
}

void FolderTreeReader::Fill(FolderTreeItem* folder) const
{
    if (!folder->filled_)
        Reread(folder);
}

int FolderTreeReader::Reread(FolderTreeItem* folder) const
{
    folder->filled_ = true;
    FolderNaming naming = FolderNaming::Utf8;
    int error = 0;
    const std::vector<Entry> entries = ReadEntries(folder->fsPath_, includeFiles, showHidden, naming, error);

    std::map<std::string, FolderTreeItem*> present;
    for (int i = 0; i < folder->childCount(); ++i) {
        auto* child = AsFolderTreeItem(folder->child(i));
        present.emplace(child->fsPath_, child);
    }
    QList<QTreeWidgetItem*> added;
    for (const Entry& entry : entries) {
        const QString caption = FsNameText(entry.name, nullptr, naming).toQString();
        if (!entry.isFolder && listsFile && !listsFile(caption))
            continue;
        std::string fsPath = JoinFsPath(folder->fsPath_, entry.name);
        const auto kept = present.find(fsPath);
        if (kept != present.end() && kept->second->isFolder_ == entry.isFolder) {
            // A name reads anew when the folder's naming changed: what showed below it goes.
            if (kept->second->text(0) != caption)
                kept->second->Rename(caption, fsPath, JoinShown(folder->shownPath_, caption));
            present.erase(kept);
            continue;
        }
        added.push_back(new FolderTreeItem(caption, std::move(fsPath), JoinShown(folder->shownPath_, caption),
                                           entry.isFolder));
    }
    for (const auto& [path, gone] : present)
        delete gone;
    folder->addChildren(added);
    folder->sortChildren(0, Qt::AscendingOrder);
    folder->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
    return error;
}

void FolderTreeReader::RereadFilled(FolderTreeItem* top) const
{
    if (!top->filled_)
        return;
    Reread(top);
    for (int i = 0; i < top->childCount(); ++i)
        RereadFilled(AsFolderTreeItem(top->child(i)));
}
