// Rows that the batch engine adds for FTP items (an undo lists each item it gave its name back)
// are remote rows built from the path alone: an FTP path read as a local one is a relative path,
// and whatever the working folder holds there must not show up in the row.

#include "FtpRoadKit.h"

#include "browser/list/FileListModel.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

TEST(FtpRows, AnFtpPathAddsARemoteRowWithoutReadingTheLocalDisk)
{
    TempDir dir;
    // What "FTP://tester@site/a.txt" would name as a path relative to this working folder.
    fs::create_directories(dir / "FTP:/tester@site/目录");
    WriteFileBytes(dir / "FTP:/tester@site/a.txt", std::string(1536, 'x'));
    const fs::path before = fs::current_path();
    fs::current_path(dir.path());

    FileListModel model;
    ListColumnFlags columns;
    columns.size = columns.type = columns.attributes = true;
    columns.created = columns.modified = columns.accessed = true;
    model.SetColumnFlags(columns);
    const int file = model.AddFileRow("FTP://tester@site/a.txt"_t, false);
    const int folder = model.AddFileRow("FTP://tester@site/目录"_t, true);
    fs::current_path(before);

    EXPECT_EQ(model.CellText(file, kColumnName), Text("a.txt"));
    EXPECT_EQ(model.CellText(file, kColumnFolder), Text("FTP://tester@site"));
    for (ListColumn column :
         {kColumnSize, kColumnType, kColumnAttributes, kColumnCreated, kColumnModified, kColumnAccessed})
        EXPECT_EQ(model.CellText(file, column), Text()) << "column " << column;
    EXPECT_TRUE(model.Row(file).isRemote);
    EXPECT_FALSE(model.RowIsFolder(file));

    EXPECT_EQ(model.CellText(folder, kColumnName), "目录"_t);
    EXPECT_TRUE(model.RowIsFolder(folder));
    EXPECT_TRUE(model.Row(folder).isRemote);
}
