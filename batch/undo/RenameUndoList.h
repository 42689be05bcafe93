#pragma once
// The renames of one run, as undo needs them.
//
// One rename keeps its names in one form: a local item's real bytes (what undo acts on), an FTP
// item's texts (what its server is asked with). The list keeps the names of every rename packed
// one after another in large blocks and one small index record per rename; the renames of one
// folder share its record. A run of a million renames so takes about half the memory a list of
// whole entries would, and every page of it is first touched while the run goes: on many
// machines that touch, not the copying, is what an entry costs.

#include "core/text/Text.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct RenameUndoEntry {
    std::shared_ptr<const std::string> folder;  // an "ftp:" path for FTP items
    std::string oldName;
    std::string newName;
    // An FTP item's size as its row showed it, -1 when it showed none; undo lists the item again
    // with it, since nothing is read from the server.
    std::int64_t remoteSize = -1;
    bool isFolder = false;
    bool isFtp = false;

    static RenameUndoEntry Local(std::shared_ptr<const std::string> fsFolder, std::string fsOldName,
                                 std::string fsNewName, bool isFolder);
    static RenameUndoEntry Ftp(std::shared_ptr<const std::string> folderText, const Text& oldName,
                               const Text& newName, bool isFolder, std::optional<std::int64_t> size);

    // Local items: the real paths.
    std::string FsOldPath() const;
    std::string FsNewPath() const;
    // The texts, as a row or a message shows them.
    Text FolderText() const;
    Text OldNameText() const;
    Text NewNameText() const;
};

class RenameUndoList {
public:
    using value_type = RenameUndoEntry;

    // Room in the index for `count` renames; the names take blocks as they come.
    void reserve(std::size_t count) { index_.reserve(count); }
    // Appends a rename. Renames of one folder that come one after another share its record when
    // they hold the same one (the executor passes the record of the previous rename on).
    void push_back(const RenameUndoEntry& entry);
    std::size_t size() const { return index_.size(); }
    bool empty() const { return index_.empty(); }
    // The rename at `i`, built from the packed form.
    RenameUndoEntry operator[](std::size_t i) const;

private:
    struct Packed {
        const char* names = nullptr;  // the old name, then the new one
        std::uint32_t oldLength = 0;
        std::uint32_t newLength = 0;
        std::uint32_t folder = 0;  // in folders_
        bool isFolder = false;
        bool isFtp = false;
    };

    const char* Store(std::string_view oldName, std::string_view newName);

    std::vector<Packed> index_;
    std::vector<std::shared_ptr<const std::string>> folders_;
    std::vector<std::unique_ptr<char[]>> blocks_;
    std::size_t blockSize_ = 0;  // of the last block
    std::size_t blockUsed_ = 0;
    // The FTP sizes, one per rename from the first one that had a size on; empty before.
    std::vector<std::int64_t> remoteSizes_;
};
