#include "core/ui/FolderTreeItems.h"

#include "platform/FsPath.h"

#include <QFileIconProvider>
#include <QSignalBlocker>
#include <QTreeWidget>

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace {

// Up to this many items made or gone, they are put in or taken out one by one (each costs a
// look through the folder's items); beyond it, the folder's items are laid down anew at once.
constexpr std::size_t kFewChanges = 64;

struct Entry {
    std::string name;
    bool isFolder = false;
};

// An item to show, with its sort key made once.
struct Listed {
    std::string name;
    bool isFolder = false;
    QString caption;
    std::string key;  // the caption without regard to case, in UTF-8 (its bytes sort as its letters)
};

bool ListedBefore(const Listed* a, const Listed* b)
{
    if (a->isFolder != b->isFolder)
        return a->isFolder;
    if (const int order = a->key.compare(b->key))
        return order < 0;
    return a->name < b->name;
}

bool IsAscii(const std::string& name)
{
    return std::all_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The caption without regard to case: an ASCII one in lower case, which is its case folding.
std::string SortKeyOf(const std::string& name, const QString& caption)
{
    if (!IsAscii(name))
        return caption.toCaseFolded().toStdString();
    std::string key = name;
    for (char& c : key)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return key;
}

bool FollowsToFolder(const std::string& fsPath)
{
    struct stat info {};
    return ::stat(fsPath.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The folder's items that `lists` lets through, and the folder's naming from all of its names.
std::vector<Entry> ReadEntries(const std::string& fsFolder, bool includeFiles,
                               const std::function<bool(const std::string&)>& lists, FolderNaming& naming,
                               int& error)
{
    std::vector<Entry> entries;
    DIR* folder = ::opendir(fsFolder.c_str());
    error = folder ? 0 : errno;
    if (!folder)
        return entries;
    FolderNamingScan scan;
    while (const dirent* entry = ::readdir(folder)) {
        std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        scan.Add(name);
        if (!lists(name))
            continue;
        const bool isFolder =
            entry->d_type == DT_DIR || ((entry->d_type == DT_UNKNOWN || entry->d_type == DT_LNK) &&
                                        FollowsToFolder(JoinFsPath(fsFolder, name)));
        if (isFolder || includeFiles)
            entries.push_back({std::move(name), isFolder});
    }
    ::closedir(folder);
    naming = scan.Result();
    return entries;
}

// How the name shows: an ASCII name reads the same in every naming, and needs no conversion.
QString CaptionOf(const std::string& name, FolderNaming naming)
{
    if (IsAscii(name))
        return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
    return FsNameText(name, nullptr, naming).toQString();
}

QString JoinShown(const QString& parent, const QString& caption)
{
    return parent.endsWith(QLatin1Char('/')) ? parent + caption : parent + QLatin1Char('/') + caption;
}

// `item` and the items below it that were unfolded, each before those below it.
void CollectExpanded(FolderTreeItem* item, std::vector<QTreeWidgetItem*>& expanded)
{
    if (item->WasExpanded())
        expanded.push_back(item);
    for (int i = 0; i < item->childCount(); ++i)
        CollectExpanded(AsFolderTreeItem(item->child(i)), expanded);
}

// Whether the folder's items, leaving out `gone`, are the items of `wanted` that it holds, in
// the same order.
bool KeepsOrder(const QTreeWidgetItem* folder, const std::vector<FolderTreeItem*>& wanted,
                const std::unordered_set<const QTreeWidgetItem*>& gone)
{
    std::size_t at = 0;
    for (int i = 0; i < folder->childCount(); ++i) {
        const QTreeWidgetItem* child = folder->child(i);
        if (gone.contains(child))
            continue;
        while (at < wanted.size() && wanted[at]->parent() != folder)
            ++at;
        if (at == wanted.size() || wanted[at] != child)
            return false;
        ++at;
    }
    return true;
}

// Lays down the folder's items anew, in the order of `wanted`: what was expanded below the items
// kept is expanded again, which is no unfolding by the user (the tree's signals stay quiet).
void LayDownAnew(QTreeWidgetItem* folder, const std::vector<FolderTreeItem*>& wanted,
                 const std::unordered_set<const QTreeWidgetItem*>& gone)
{
    std::vector<QTreeWidgetItem*> expanded;
    if (folder->isExpanded())
        expanded.push_back(folder);  // a view may fold an item whose items all went
    for (int i = 0; i < folder->childCount(); ++i)
        if (!gone.contains(folder->child(i)))
            CollectExpanded(AsFolderTreeItem(folder->child(i)), expanded);
    const QList<QTreeWidgetItem*> taken = folder->takeChildren();
    for (QTreeWidgetItem* item : taken)
        if (gone.contains(item))
            delete item;
    folder->addChildren(QList<QTreeWidgetItem*>(wanted.begin(), wanted.end()));
    const QSignalBlocker quiet(folder->treeWidget());
    for (QTreeWidgetItem* item : expanded)
        item->setExpanded(true);
}

}  // namespace

bool IsFsPathAtOrBelow(const std::string& fsPath, const std::string& folder)
{
    if (folder == "/")
        return fsPath.starts_with("/");
    return fsPath == folder || (fsPath.starts_with(folder) && fsPath[folder.size()] == '/');
}

FolderTreeItem::FolderTreeItem(const QString& caption, std::string fsPath, QString shownPath, bool isFolder,
                               const QIcon* icon)
    : QTreeWidgetItem(QTreeWidgetItem::UserType),
      fsPath_(std::move(fsPath)),
      shownPath_(std::move(shownPath)),
      icon_(icon),
      isFolder_(isFolder)
{
    setText(0, caption);
    if (isFolder)
        setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
}

QString FolderTreeItem::ShownPath() const
{
    if (!shownPath_.isEmpty() || !parent())
        return shownPath_;
    return JoinShown(static_cast<const FolderTreeItem*>(parent())->ShownPath(), text(0));
}

QVariant FolderTreeItem::data(int column, int role) const
{
    if (icon_ && column == 0 && role == Qt::DecorationRole)
        return QVariant::fromValue(*icon_);
    return QTreeWidgetItem::data(column, role);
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

FolderTreeItem* FolderTreeItem::ChildNamed(const std::string& name) const
{
    // The items are in the reader's order, folders first: each part is searched by the name's sort
    // key. Items in another order (one renamed in place and sorted by its caption) are looked
    // through one by one.
    const std::string fsPath = JoinFsPath(fsPath_, name);
    const QString caption = CaptionOf(name, naming_);
    const std::string key = SortKeyOf(name, caption);
    const auto keyOf = [](const FolderTreeItem* item) {
        const std::string itemName = item->fsPath_.substr(item->fsPath_.rfind('/') + 1);
        return std::make_pair(SortKeyOf(itemName, item->text(0)), itemName);
    };
    const int count = childCount();
    const auto itemAt = [this](int i) { return static_cast<const FolderTreeItem*>(child(i)); };
    int folders = 0;  // the items that are folders come first
    for (int low = 0, high = count; low < high;) {
        const int middle = low + (high - low) / 2;
        if (itemAt(middle)->isFolder_)
            folders = low = middle + 1;
        else
            high = middle;
    }
    for (const auto& [begin, end] : {std::pair{0, folders}, std::pair{folders, count}}) {
        int low = begin, high = end;
        while (low < high) {
            const int middle = low + (high - low) / 2;
            if (keyOf(itemAt(middle)) < std::make_pair(key, name))
                low = middle + 1;
            else
                high = middle;
        }
        if (low < end && itemAt(low)->fsPath_ == fsPath)
            return AsFolderTreeItem(child(low));
    }
    for (int i = 0; i < count; ++i)
        if (itemAt(i)->fsPath_ == fsPath)
            return AsFolderTreeItem(child(i));
    return nullptr;
}

FolderTreeReader::FolderTreeReader()
{
    // One provider, one icon of each kind: an icon per item costs its pictures per item.
    const QFileIconProvider icons;
    folderIcon_ = icons.icon(QAbstractFileIconProvider::Folder);
    fileIcon_ = icons.icon(QAbstractFileIconProvider::File);
}

void FolderTreeReader::Reveal(const std::string& fsPath)
{
    if (!fsPath.empty() && std::find(revealed_.begin(), revealed_.end(), fsPath) == revealed_.end())
        revealed_.push_back(fsPath);
}

bool FolderTreeReader::Lists(const std::string& fsFolder, const std::string& name) const
{
    if (showHidden || !name.starts_with("."))
        return true;
    const std::string fsPath = JoinFsPath(fsFolder, name);
    return std::any_of(revealed_.begin(), revealed_.end(),
                       [&](const std::string& revealed) { return IsFsPathAtOrBelow(revealed, fsPath); });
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
    std::vector<Entry> entries = ReadEntries(
        folder->fsPath_, includeFiles, [&](const std::string& name) { return Lists(folder->fsPath_, name); },
        naming, error);
    folder->naming_ = naming;

    std::vector<Listed> listed;
    listed.reserve(entries.size());
    for (Entry& entry : entries) {
        QString caption = CaptionOf(entry.name, naming);
        if (!entry.isFolder && listsFile && !listsFile(caption))
            continue;
        std::string key = SortKeyOf(entry.name, caption);
        listed.push_back({std::move(entry.name), entry.isFolder, std::move(caption), std::move(key)});
    }
    std::vector<const Listed*> order;
    order.reserve(listed.size());
    for (const Listed& entry : listed)
        order.push_back(&entry);
    std::sort(order.begin(), order.end(), ListedBefore);

    // The items there now, by their paths; those found again are kept, with what is below them.
    std::unordered_map<std::string_view, FolderTreeItem*> present;
    present.reserve(static_cast<std::size_t>(folder->childCount()));
    for (int i = 0; i < folder->childCount(); ++i) {
        auto* child = AsFolderTreeItem(folder->child(i));
        present.emplace(child->fsPath_, child);
    }
    std::vector<FolderTreeItem*> wanted;
    wanted.reserve(order.size());
    std::size_t added = 0;
    for (const Listed* entry : order) {
        std::string fsPath = JoinFsPath(folder->fsPath_, entry->name);
        const auto kept = present.empty() ? present.end() : present.find(fsPath);
        if (kept != present.end() && kept->second->isFolder_ == entry->isFolder) {
            FolderTreeItem* item = kept->second;
            present.erase(kept);
            // A name reads anew when the folder's naming changed: what showed below it goes.
            if (item->text(0) != entry->caption)
                item->Rename(entry->caption, std::move(fsPath), QString());
            wanted.push_back(item);
            continue;
        }
        wanted.push_back(new FolderTreeItem(entry->caption, std::move(fsPath), QString(), entry->isFolder,
                                            entry->isFolder ? &folderIcon_ : &fileIcon_));
        ++added;
    }
    std::unordered_set<const QTreeWidgetItem*> gone;
    gone.reserve(present.size());
    for (const auto& [path, item] : present)
        gone.insert(item);

    folder->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
    const bool inOrder = KeepsOrder(folder, wanted, gone);
    if (added == 0 && gone.empty() && inOrder)
        return error;
    if (!inOrder || added + gone.size() > kFewChanges) {
        LayDownAnew(folder, wanted, gone);
        return error;
    }
    for (const QTreeWidgetItem* item : gone)
        delete item;
    for (std::size_t i = 0; i < wanted.size(); ++i)
        if (wanted[i]->parent() != folder)
            folder->insertChild(static_cast<int>(i), wanted[i]);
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
