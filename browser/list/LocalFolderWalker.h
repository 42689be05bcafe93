#pragma once
// LoadLocalFolder: the rows of one local folder, recursively when asked. The file rows of a
// folder come first, then its sub-folders in name order; with recursion and the pattern "*"
// each sub-folder's row comes just before its contents (depth first), with a raw wildcard all
// matching sub-folder rows of a folder come before the recursion into its sub-folders.
//
// Links to folders are listed as folders but not entered, so a walk never runs in a circle.

#include "browser/list/DosWildcard.h"
#include "browser/list/FileRow.h"
#include "browser/list/FilterState.h"
#include "browser/list/ListOptions.h"
#include "browser/list/RowBuilder.h"

#include <atomic>
#include <string>

// Where a walk puts its rows.
class RowSink {
public:
    virtual ~RowSink() = default;
    virtual void AddRow(FileRow&& row) = 0;
};

class LocalFolderWalker {
public:
    // keepGoing is read before every item (the run flag taskRunning).
    LocalFolderWalker(const FilterState& filter, const ListLoadOptions& options, RowSink& sink,
                      const std::atomic<bool>& keepGoing);

    // False when the walk was stopped, else true (also for a folder that cannot be read).
    bool LoadLocalFolder(const std::string& fsFolder);

private:
    // The folder whose 目录 text is known (from its parent's naming).
    bool LoadFolder(const std::string& fsFolder, const Text& folderText);
    bool FilePasses(const std::string& fsName) const;
    bool NamePasses(const RowFolder& folder, const std::string& fsName) const;

    const FilterState& filter_;
    const ListLoadOptions& options_;
    RowSink& sink_;
    const std::atomic<bool>& keepGoing_;
    RowBuilder builder_;
    DosWildcard pattern_;
    bool htmOnly_ = false;
};
