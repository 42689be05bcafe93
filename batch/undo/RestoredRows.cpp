#include "batch/undo/RestoredRows.h"

#include "platform/FileOps.h"

#include <cstdint>
#include <optional>
#include <type_traits>

namespace {

// The item that a restored change lists again, by its kind; a kind whose undo lists nothing says
// so. A new kind of change does not compile until it has its line here.
struct ItemOfChange {
    using Item = std::optional<FileListAccess::ItemToAdd>;

    // An item changed in place, listed again by its bytes (older entries kept only the text).
    static Item LocalItem(const Text& path, const std::string& fsPath)
    {
        return FileListAccess::ItemToAdd{Text(), std::nullopt, std::nullopt,
                                         fsPath.empty() ? path.ToFsName() : fsPath};
    }

    Item operator()(const RenameUndoEntry& e) const
    {
        if (e.isFtp)
            return FileListAccess::ItemToAdd{
                e.FolderText() + Text("/") + e.OldNameText(), e.isFolder,
                e.remoteSize >= 0 ? std::optional<std::int64_t>(e.remoteSize) : std::nullopt};
        return FileListAccess::ItemToAdd{Text(), e.isFolder, std::nullopt, e.FsOldPath(), e.newName};
    }
    Item operator()(const PathChangeEntry& e) const
    {
        if (e.oldPath.empty())
            return std::nullopt;  // a copy: what it created is gone
        return FileListAccess::ItemToAdd{Text(), std::nullopt, std::nullopt, e.oldPath};
    }
    Item operator()(const ContentUndoEntry& e) const { return LocalItem(e.path, e.fsPath); }
    Item operator()(const TimeUndoEntry& e) const
    {
        return FileListAccess::ItemToAdd{Text(), std::nullopt, std::nullopt, e.fsPath};
    }
    Item operator()(const AttributeUndoEntry& e) const { return LocalItem(e.path, e.fsPath); }
    Item operator()(const ShortcutUndoEntry& e) const { return LocalItem(e.shortcutPath, e.fsPath); }
    // The columns that write files of their own list what is there again (WrittenItemsOf).
    Item operator()(const SplitUndoEntry&) const { return std::nullopt; }
    Item operator()(const MergeUndoEntry&) const { return std::nullopt; }
    Item operator()(const ImageUndoEntry&) const { return std::nullopt; }
    Item operator()(const TagUndoEntry& e) const { return LocalItem(e.path, e.fsPath); }
    Item operator()(const CipherUndoEntry& e) const { return LocalItem(e.path, e.fsPath); }
};

// Whether change `i` lists an item, without building it (the paths of a million renames or time
// changes).
template <typename Changes>
bool ListsItem(const Changes& changes, std::size_t i)
{
    using Entry = typename Changes::value_type;
    if constexpr (std::is_same_v<Entry, RenameUndoEntry> || std::is_same_v<Entry, TimeUndoEntry>)
        return true;
    else if constexpr (std::is_same_v<Entry, PathChangeEntry>)
        // An item that was moved out of a folder the run moved before it went back into that
        // folder at the folder's new place; the folder's own undo took it home with it.
        return !changes[i].oldPath.empty() && platform::ItemExists(changes[i].oldPath);
    else
        return ItemOfChange()(changes[i]).has_value();
}

// The items that a restored split, merge or picture change lists again: its sources, those that
// are there after the undo (a source the run kept lives on beside the files it wrote).
void AddExisting(const std::string& fsPath, std::vector<FileListAccess::ItemToAdd>& items)
{
    if (platform::ItemExists(fsPath))
        items.push_back(FileListAccess::ItemToAdd{Text(), std::nullopt, std::nullopt, fsPath});
}
void WrittenItemsOf(const SplitUndoEntry& e, std::vector<FileListAccess::ItemToAdd>& items)
{
    AddExisting(e.sourcePath, items);
}
void WrittenItemsOf(const MergeUndoEntry& e, std::vector<FileListAccess::ItemToAdd>& items)
{
    for (const std::string& part : e.partPaths)
        AddExisting(part, items);
}
void WrittenItemsOf(const ImageUndoEntry& e, std::vector<FileListAccess::ItemToAdd>& items)
{
    AddExisting(e.path, items);
}

template <typename Entry>
constexpr bool kWritesFiles = std::is_same_v<Entry, SplitUndoEntry> ||
                              std::is_same_v<Entry, MergeUndoEntry> || std::is_same_v<Entry, ImageUndoEntry>;

}  // namespace

void ListRestoredItems(const UndoRecord& record, const std::vector<bool>& restored,
                       const RestoredStatuses& statuses, FileListAccess& list)
{
    record.Visit([&](const auto& changes) {
        using Entry = typename std::decay_t<decltype(changes)>::value_type;
        if constexpr (kWritesFiles<Entry>) {
            std::vector<FileListAccess::ItemToAdd> items;
            for (std::size_t i = 0; i < changes.size(); ++i)
                if (restored[i])
                    WrittenItemsOf(changes[i], items);
            list.AddFileRows(items.size(), [&](std::size_t i) { return items[i]; });
            return;
        }
        std::size_t count = 0;
        for (std::size_t i = 0; i < changes.size(); ++i)
            count += restored[i] && ListsItem(changes, i);
        std::vector<std::uint32_t> listed;
        listed.reserve(count);
        for (std::size_t i = 0; i < changes.size(); ++i)
            if (restored[i] && ListsItem(changes, i))
                listed.push_back(static_cast<std::uint32_t>(i));
        list.AddFileRows(listed.size(), [&](std::size_t i) {
            FileListAccess::ItemToAdd item = *ItemOfChange()(changes[listed[i]]);
            if (listed[i] < statuses.size())
                if (const std::optional<RestoredStatus>& seen = statuses[listed[i]]) {
                    item.status = &seen->status;
                    item.noUserAttributes = seen->noUserAttributes;
                }
            return item;
        });
    });
}
