#pragma once
// The folder enumerator of the loader, the extended filter, the search by names and the batch
// executors: hands out the entries of one local folder one at a time, filtered by a search
// pattern and an attribute mask. Names come back as Text, read as the list reads them (a name in
// GBK bytes as GBK), and the pattern matches that reading; the real bytes of the current entry
// stay available, so that an action on a name that does not convert exactly still reaches the
// right item.
//
//     WideFileFinder finder;
//     for (Text name = finder.FindFile(folder + Text("/*.txt"), 0); !name.empty(); name = finder.FindFile({},
//     0))
//         ...
//
// A finder belongs to the thread that uses it.

#include "browser/list/DosWildcard.h"
#include "core/text/FsNameText.h"
#include "core/text/Text.h"
#include "platform/DirectoryEnumerator.h"

#include <optional>
#include <string>
#include <vector>

class WideFileFinder {
public:
    static constexpr int kDirectoryMask = 16;

    // The next name that passes the mask, or an empty Text when the search is over. A non-empty
    // pattern (a folder, "/" and a wildcard) starts a new search. Mask 0: files only (with a
    // pattern ending in "*.htm", only names ending in ".htm"); any other mask: entries whose
    // attributes share a bit with it (16 folders, 2 hidden, ...).
    Text FindFile(const Text& pattern, int mask);

    // The same with the folder given as its real bytes.
    Text FindFileIn(const std::string& fsFolder, const Text& wildcard, int mask);
    Text FindNext(int mask) { return FindFile(Text(), mask); }

    // The entry that the last call returned (real name bytes, folder or not).
    const platform::DirEntry& CurrentEntry() const { return entries_[next_ - 1]; }
    const std::string& CurrentFolder() const { return folder_; }

private:
    bool Passes(const platform::DirEntry& entry, int mask) const;
    Text ShownName(const std::string& fsName) const;

    std::string folder_;
    FolderNaming naming_ = FolderNaming::Utf8;
    std::optional<DosWildcard> wildcard_;
    bool htmOnly_ = false;
    std::vector<platform::DirEntry> entries_;
    size_t next_ = 0;
};

// Whether the Text name of an item converts back to exactly its bytes on the file system.
bool NameConvertsExactly(const std::string& fsName);
