// Undo lists the items it renamed back: a row the list still holds comes back renamed with what
// was read of its item, and only an item without one is read again.

#include "batch/run/RunBatch.h"
#include "batch/undo/UndoEngine.h"
#include "browser/list/FileListModel.h"
#include "support/BatchTestKit.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

using namespace batchtest;

TEST(UndoRows, RowsStillListedComeBackRenamedOthersAreRead)
{
    struct Case {
        const char* what;
        std::function<void(FileListModel&)> beforeUndo;
        std::vector<std::int64_t> sizes;  // of a.txt and b.txt after the undo
    };
    // b grows on the disk after the run: a row taken back still shows the size read at loading
    // (a rename changes no size), a row read again the size now.
    const Case cases[] = {
        {"the rows as the run left them", [](FileListModel&) {}, {1, 1}},
        {"the list emptied", [](FileListModel& m) { m.ClearRows(); }, {1, 5}},
        {"the row of b removed", [](FileListModel& m) { m.RemoveFileRow(2); }, {1, 5}},
    };
    for (const Case& c : cases) {
        TempDir dir;
        for (const char* name : {"a.txt", "b.txt"})
            Write(dir / name, "1");
        RecordingHosts hosts;
        FileListModel model;
        for (const char* name : {"a.txt", "b.txt"})
            model.AddFileRow(P(dir / name));
        model.SetParentEntry(Text("/"), "/");
        RunBatch(hosts.services, NewExtensionRequest(Text("md")), model, BatchMode::Execute);
        ASSERT_EQ(Read(dir / "b.md"), "1") << c.what;
        Write(dir / "b.md", "12345");
        const std::uint64_t keyAfterRun = model.RowKey(1);
        c.beforeUndo(model);

        EXPECT_TRUE(UndoBatchRun(hosts.services, 0, model)) << c.what;

        ASSERT_EQ(model.RowCount(), 2) << c.what << ": the restored items alone";
        for (int row = 0; row < 2; ++row) {
            const std::string name = row == 0 ? "a.txt" : "b.txt";
            FileListModel read;  // what a new read of the item shows
            read.AddFileRow(P(dir / name));
            for (ListColumn column : {kColumnName, kColumnType, kColumnAttributes, kColumnFolder})
                EXPECT_EQ(model.CellText(row, column), read.CellText(0, column)) << c.what << ", " << name;
            EXPECT_EQ(model.RowFsPath(row), S(dir / name)) << c.what;
            EXPECT_EQ(model.CellText(row, kColumnPreview), Text()) << c.what << ": no mark of the run";
            EXPECT_EQ(model.RowSize(row), c.sizes[static_cast<size_t>(row)]) << c.what << ", " << name;
        }
        EXPECT_NE(model.RowKey(0), keyAfterRun) << c.what << ": another name, another key";
        EXPECT_EQ(Read(dir / "b.txt"), "12345") << c.what;
    }
}
