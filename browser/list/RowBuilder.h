#pragma once
// Building the row of one local item (AddFileRow without the insertion): only the columns that
// are shown are computed; all times come from one status call.

#include "browser/list/FileRow.h"
#include "browser/list/ListOptions.h"
#include "platform/DirectoryEnumerator.h"
#include "platform/FsPath.h"

#include <memory>
#include <optional>
#include <string>

class RowBuilder {
public:
    explicit RowBuilder(const ListColumnFlags& columns) : columns_(columns) {}

    // The row of an entry of an open folder.
    FileRow BuildEntry(const std::shared_ptr<const RowFolder>& folder, int folderHandle,
                       const platform::DirEntry& entry);
    // The row of a local path (its real bytes); folder or file from the item when not given. With
    // `known`, the item's status as the caller has just seen it, which is not read again; with
    // `noUserAttributes` too, the item is known to have no stored attribute word.
    FileRow BuildPath(const std::string& fsPath, std::optional<bool> isFolder,
                      const platform::EntryStatus* known = nullptr, bool noUserAttributes = false);

private:
    FileRow Build(const std::shared_ptr<const RowFolder>& folder, const std::string& fsName,
                  const std::optional<platform::EntryStatus>& status, bool isFolder,
                  bool noUserAttributes = false);

    ListColumnFlags columns_;
    std::shared_ptr<const RowFolder> lastFolder_;  // rows added one by one often share a folder
};

// The Text of a name in the folder (FsNameText: UTF-8, else GB18030, else "?" for what cannot be
// read; GB18030 first in a GBK folder); `exact` tells whether it converts back to the bytes.
Text NameText(const RowFolder& folder, const std::string& fsName, bool* exact);
