#pragma once
// What one executed run changed, item by item, so that the run can be reversed later.
//
// A record holds one list per kind of change. Executors keep to one kind per run (a run with a
// target folder first copies each item, its kind is then path changes), and the kind of a record
// is the first of its lists, in the order of UndoKind, that is not empty. The lists hold values:
// appending copies the executor's staging entry, pushing onto the history copies the record.
//
// Music-tag entries join when the tag column is built: they carry the tag engine's records.

#include "core/text/Text.h"

#include <QDateTime>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Local items are named by their real bytes (fs fields), which the texts may not give back;
// FTP items by their texts.
struct RenameUndoEntry {
    Text folder;  // the item's folder; an "ftp:" path for FTP items
    Text oldName;
    Text newName;
    bool isFolder = false;
    // An FTP item's size as its row showed it; undo lists the item again with it, since nothing
    // is read from the server (local items are read from the disk).
    std::optional<std::int64_t> remoteSize = std::nullopt;
    std::string fsFolder = {};  // a local item's real bytes; empty: those of the texts
    std::string fsOldName = {};
    std::string fsNewName = {};

    std::string FsOldPath() const;
    std::string FsNewPath() const;
};

// Local paths by their real bytes.
struct PathChangeEntry {
    std::string oldPath;  // empty for an item that the run created
    std::string newPath;
    // Where the item that was at newPath before the run and that the answer 覆盖 replaced waits
    // for undo, renamed aside under a hidden name in the same folder; empty when nothing was
    // replaced. Undo renames it back; dropping the record removes it (DiscardKeptItems).
    std::string keptPath = {};
    // A folder that a copy created: the files and folders the run put into it, parents before
    // their children. Undo removes these alone, so what came into the folder later stays.
    std::vector<std::string> copiedItems = {};
};

struct ContentUndoEntry {
    Text path;
    std::string bytes;  // the whole content before the change
};

struct TimeUndoEntry {
    Text path;
    QDateTime created;
    QDateTime modified;
    QDateTime accessed;
};

struct AttributeUndoEntry {
    Text path;
    std::uint8_t attributes = 0;  // read-only 1, hidden 2, system 4, archive 32
};

struct ShortcutUndoEntry {
    Text shortcutPath;
    Text target;
    Text arguments;
    Text workingFolder;
    Text iconLocation;
    int windowStyle = 0;
    Text hotKey;
    Text description;
};

struct SplitUndoEntry {
    Text sourcePath;
    std::string sourceBytes;  // the source's content when the split deleted it, else empty
    std::vector<Text> partPaths;
};

struct MergeUndoEntry {
    Text mergedPath;
    std::vector<Text> partPaths;
    std::vector<std::string> partBytes;  // each part's content when the merge deleted them
};

struct ImageUndoEntry {
    Text path;                  // the source picture
    std::string originalBytes;  // its content before it was overwritten or deleted, else empty
    Text newName;               // a new file written beside it, else empty
};

// The kinds of change, in the order in which a record's kind is looked for.
enum class UndoKind {
    Renames,
    PathChanges,
    Contents,
    Times,
    Attributes,
    Shortcuts,
    Splits,
    Merges,
    Images,
    None
};

struct UndoRecord {
    std::vector<RenameUndoEntry> renames;
    std::vector<PathChangeEntry> pathChanges;
    std::vector<ContentUndoEntry> contents;
    std::vector<TimeUndoEntry> times;
    std::vector<AttributeUndoEntry> attributes;
    std::vector<ShortcutUndoEntry> shortcuts;
    std::vector<SplitUndoEntry> splits;
    std::vector<MergeUndoEntry> merges;
    std::vector<ImageUndoEntry> images;
    // True: the run's path changes made copies or new items, so undo deletes the new paths;
    // false: the items were moved, so undo moves them back.
    bool copyMode = false;
    // Folders the run created on the way to new paths (real bytes), parents before their children.
    std::vector<std::string> createdFolders;
};

// The first kind whose list is not empty; None when every list is empty (created folders alone
// do not make a change).
UndoKind KindOf(const UndoRecord& record);

// The number of entries of the record's kind.
std::size_t EntryCountOf(const UndoRecord& record);

// Empties the change lists and the created folders; copyMode keeps its value.
void ClearUndoRecord(UndoRecord& record);

// Removes from the disk the replaced items that path changes keep for undo: called when a record
// leaves the history without being undone, and for the whole history at exit.
void DiscardKeptItems(const std::vector<PathChangeEntry>& changes);
