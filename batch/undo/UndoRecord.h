#pragma once
// What one executed run changed, item by item, so that the run can be reversed later.
//
// A record holds the changes of one kind (UndoChanges) as values: appending copies the
// executor's staging entry, pushing onto the history moves the record.
//

#include "batch/undo/LeftState.h"
#include "batch/undo/MetadataLeft.h"
#include "batch/undo/RenameUndoList.h"
#include "batch/undo/TimeUndoList.h"
#include "core/text/Text.h"
#include "platform/FileAttributes.h"
#include "platform/FileTimes.h"
#include "tags/undo/FileSplice.h"

#include <cassert>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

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
    // What the run left at newPath (a copy or a created item), and at each of copiedItems; undo
    // removes only what is still that (RowsLeftRecorder fills them as the row is done).
    LeftState left = {};
    std::vector<LeftState> copiedLeft = {};
};

struct ContentUndoEntry {
    Text path;
    std::string bytes;                                         // the whole content before the change
    std::string fsPath = {};                                   // the file by its real bytes
    std::optional<platform::ExactFileTimes> timesBefore = {};  // given back with the bytes
    LeftState left = {};                                       // the file as the run left it
    ItemIdentity before = {};                                  // the file the run found
};

struct AttributeUndoEntry {
    Text path;
    std::uint8_t attributes = 0;          // read-only 1, hidden 2, system 4, archive 32
    std::string fsPath = {};              // the item by its real bytes
    platform::AttributeState state = {};  // its mode and DOS attribute value before the change
    AttributeLeft left = {};              // what the change left
};

struct ShortcutUndoEntry {
    Text shortcutPath;
    std::string bytes;        // the whole shortcut file before the change
    std::string fsPath = {};  // the file by its real bytes
    std::optional<platform::ExactFileTimes> timesBefore = {};
    LeftState left = {};
    ItemIdentity before = {};  // the file the run found
};

// A file that a column wrote: where it went, and the item that the answer 覆盖 put aside for it
// (empty when nothing was replaced); undo removes the file and puts that item back.
struct WrittenFile {
    std::string path;
    std::string keptPath = {};
    LeftState left = {};  // the file as the run left it
};

// Local paths by their real bytes. A source or part that the column deleted is renamed aside
// under a hidden name in its folder instead (as 覆盖 keeps what it replaces), so that undo gives
// it back whole: bytes, mode, times, extended attributes, a link as a link.
struct SplitUndoEntry {
    std::string sourcePath;
    std::string keptSource = {};          // where the deleted source waits; empty when the split kept it
    std::vector<WrittenFile> parts = {};  // in the order written
};

struct MergeUndoEntry {
    WrittenFile merged;
    std::vector<std::string> partPaths;
    // For each part: where it waits when the merge deleted it, else empty.
    std::vector<std::string> keptParts = {};
};

struct ImageUndoEntry {
    std::string path;             // the source picture
    std::string originalBytes;    // its content before it was overwritten in place, else empty
    bool keptOriginal = false;    // originalBytes holds the content (an empty picture file too)
    WrittenFile newFile;          // a new file written beside it; empty path when it was overwritten
    std::string keptSource = {};  // where the deleted source waits; empty when it stayed
    std::optional<platform::ExactFileTimes> timesBefore = {};  // of an overwritten source
    LeftState left = {};                                       // the overwritten source as the run left it
    ItemIdentity before = {};                                  // the source the run found
};

// A tag write of one file: what each rewrite of the file replaced, so that undo gives the file
// back byte for byte and removes a tag the file did not have.
struct TagUndoEntry {
    Text path;
    std::string fsPath;  // the file's real bytes
    std::vector<FileSplice> splices;
    std::optional<platform::ExactFileTimes> timesBefore = {};  // given back with the bytes
    // The file as the run left it, without a digest (the splices prove the bytes they concern):
    // an undo that starts from exactly this file ends with the file the run found (`before`).
    LeftState left = {};
    ItemIdentity before = {};
};

// A file rewritten whole by 密钥: no copy of its old bytes is kept (a user who encrypts wants the
// plain text gone). Undo runs the cipher the other way with the run's key, and gives the result
// back while the file is still what the run left and the result's digest is that of the old bytes.
struct CipherUndoEntry {
    Text path;
    std::string fsPath;  // the file by its real bytes
    Text key;            // held in memory only, as the run's settings hold it
    int algorithm = 0;   // CipherAlgorithm
    bool encrypted = true;
    std::string digestBefore;  // SHA-256 of the bytes before the run
    std::optional<platform::ExactFileTimes> timesBefore = {};
    LeftState left = {};       // the file as the run left it
    ItemIdentity before = {};  // the file the run found
};

// The changes of one run. A run makes one kind of change (a run with a target folder first
// copies each item, its kind is then path changes), so a record holds one list, of that kind.
// A new kind is an entry type added here, with its reversal (UndoEngine.cpp), the item its undo
// lists again (RestoredRows.cpp) and its name in the undo viewer: the visits over the changes do
// not compile until all three exist.
using UndoChanges =
    std::variant<RenameUndoList, std::vector<PathChangeEntry>, std::vector<ContentUndoEntry>, TimeUndoList,
                 std::vector<AttributeUndoEntry>, std::vector<ShortcutUndoEntry>, std::vector<SplitUndoEntry>,
                 std::vector<MergeUndoEntry>, std::vector<ImageUndoEntry>, std::vector<TagUndoEntry>,
                 std::vector<CipherUndoEntry>>;

// The list that holds changes of kind Entry: the kinds a run makes by the thousand are packed.
template <typename Entry>
using UndoListOf = std::conditional_t<
    std::is_same_v<Entry, RenameUndoEntry>, RenameUndoList,
    std::conditional_t<std::is_same_v<Entry, TimeUndoEntry>, TimeUndoList, std::vector<Entry>>>;

// Whether the list of kind Entry is packed: its entries are built when read.
template <typename Entry>
inline constexpr bool kPackedUndoKind = !std::is_same_v<UndoListOf<Entry>, std::vector<Entry>>;

class UndoRecord {
public:
    // Appends one change. The first change of a record sets its kind; a change of another kind
    // while the record holds changes is a fault of the executor.
    template <typename Entry>
    void Add(Entry entry)
    {
        ListFor<Entry>().push_back(std::move(entry));
    }
    // The list of kind Entry to append to, as Add does: a packed list can take a change from
    // what the caller holds, without an entry built for it.
    template <typename Entry>
    UndoListOf<Entry>& ListFor()
    {
        auto* list = std::get_if<UndoListOf<Entry>>(&changes_);
        if (!list) {
            assert(Empty() && "a run makes one kind of change");
            list = &changes_.template emplace<UndoListOf<Entry>>();
        }
        return *list;
    }

    // Room for `count` changes of kind Entry in a record without changes: a run that knows how
    // many it may make asks once, so that a million entries take one block, not a growing series.
    template <typename Entry>
    void Reserve(std::size_t count)
    {
        if (Empty())
            changes_.template emplace<UndoListOf<Entry>>().reserve(count);
    }

    // No change (created folders alone do not make a change).
    bool Empty() const { return EntryCount() == 0; }
    std::size_t EntryCount() const
    {
        return std::visit([](const auto& list) { return list.size(); }, changes_);
    }
    // The changes when they are of kind Entry; none otherwise. A packed kind comes as its list,
    // whose entries are built when read.
    template <typename Entry>
    std::conditional_t<kPackedUndoKind<Entry>, const UndoListOf<Entry>&, std::span<const Entry>> EntriesOf()
        const
    {
        if constexpr (kPackedUndoKind<Entry>) {
            static const UndoListOf<Entry> none;
            const auto* list = std::get_if<UndoListOf<Entry>>(&changes_);
            return list ? *list : none;
        } else {
            if (const auto* list = std::get_if<std::vector<Entry>>(&changes_))
                return *list;
            return {};
        }
    }
    // Calls `visitor` with the record's list of changes (the list of the record's kind).
    template <typename Visitor>
    decltype(auto) Visit(Visitor&& visitor) const
    {
        return std::visit(std::forward<Visitor>(visitor), changes_);
    }
    template <typename Visitor>
    decltype(auto) Visit(Visitor&& visitor)
    {
        return std::visit(std::forward<Visitor>(visitor), changes_);
    }

    // Empties the changes and the created folders; copyMode keeps its value.
    void Clear();

    // True: the run's path changes made copies or new items, so undo deletes the new paths;
    // false: the items were moved, so undo moves them back.
    bool copyMode = false;
    // Folders the run created on the way to new paths (real bytes), parents before their children.
    std::vector<std::string> createdFolders;

private:
    UndoChanges changes_;
};

// Removes from the disk the replaced items that the record's path changes keep for undo: called
// when a record leaves the history without being undone, and for the whole history at exit.
void DiscardKeptItems(const UndoRecord& record);
