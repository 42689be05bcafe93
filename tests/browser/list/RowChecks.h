#pragma once
// Checks of what list rows show after a run: each row against a row read afresh from its item.

#include "browser/list/FileListModel.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <ctime>
#include <filesystem>
#include <string>

namespace rowchecks {

inline constexpr ListColumn kItemColumns[] = {kColumnName,       kColumnSize,    kColumnType,
                                              kColumnAttributes, kColumnCreated, kColumnModified,
                                              kColumnAccessed,   kColumnFolder};

// A modification time long past, so that a rewrite's new times differ from the row's; accessed a
// minute from now, after its change time, so that a run that only reads the file does not move its
// access time (relatime moves one that is not later than the modification or change time, and this
// very call sets the change time to now).
inline void MakeOld(const std::filesystem::path& path)
{
    const struct timespec times[2] = {{::time(nullptr) + 60, 0}, {978307200, 0}};  // 2001-01-01
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

// The row's cells against those of a row read now from its item. `folderTimesToo`: a folder's
// times as well, which a rename inside it moves (the list shows the times it was loaded with).
inline void ExpectRowShowsItem(const FileListModel& model, int row, const std::string& what,
                               bool folderTimesToo = true)
{
    FileListModel fresh;
    fresh.AddLocalRow(model.RowFsPath(row));
    const bool times = folderTimesToo || !model.RowIsFolder(row);
    for (const ListColumn column : kItemColumns) {
        if (!times && (column == kColumnModified || column == kColumnAccessed))
            continue;
        EXPECT_EQ(model.CellText(row, column).ToUtf8(), fresh.CellText(0, column).ToUtf8())
            << what << ", row " << row << ", column " << column;
    }
    if (times) {
        EXPECT_EQ(model.ItemValue(row), fresh.ItemValue(0)) << what << ", row " << row;
    }
}

}  // namespace rowchecks
