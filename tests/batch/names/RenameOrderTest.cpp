// The renames of an execution happen in the rows' order and every row shows what happened to its
// item, also when the renames are still being made while the next names are computed: a rename
// may take a name that an earlier one freed, a failure among good renames fails only its row,
// and a stop in the middle leaves the list, the disk and the undo record agreeing; on one core too,
// where the run makes the renames itself.
#include "batch/names/RenamesInOrder.h"
#include "batch/run/RowMarks.h"
#include "batch/run/RunBatch.h"
#include "batch/undo/UndoEngine.h"
#include "batch/undo/UndoHistory.h"
#include "core/RunState.h"
#include "support/BatchTestKit.h"
#include "support/Concatenated.h"
#include "support/FuseBindMount.h"
#include "support/NoReplaceStandIn.h"
#include "support/OnOneCore.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace batchtest;
namespace fs = std::filesystem;

namespace {

// The 名单 column: the rows get the main names of a list file, one per row in the rows' order.
BatchRequest ListRequest(const fs::path& listFile, const std::vector<std::string>& mainNames)
{
    std::string lines;
    for (const std::string& name : mainNames)
        lines += name + "\r\n";
    Write(listFile, lines);
    BatchRequest request;
    request.settings = ListRenameSettings{.listPath = P(listFile)};
    return request;
}

// Rows renamed in a folder of a file system without RENAME_NOREPLACE (FUSE file systems, network
// file systems), where the kernel answers EEXIST for a name a row before has not freed yet without
// asking the file system: each row as if the rows were renamed one after the other, on the cores
// the test may use and on one, where the run makes the renames together; nothing replaced, and
// undo gives every name back. `where`: a folder of such a file system, `lists`: one elsewhere.
void CheckRowsWithoutNoReplace(const fs::path& where, const fs::path& lists)
{
    struct Case {
        const char* label;
        std::vector<std::string> files;      // besides the rows'
        std::vector<std::string> rows;       // the files, listed in this order
        std::vector<std::string> mainNames;  // their new main names, row by row
        std::vector<std::string> marks;
        std::vector<std::string> namesAfter;  // "name=content", sorted
        std::vector<std::string> failures;    // the failed rows' names, in row order
    };
    const Case cases[] = {
        {"each row takes the name the row before freed",
         {},
         {"c3.txt", "c2.txt", "c1.txt", "c0.txt"},
         {"c4", "c3", "c2", "c1"},
         {"√", "√", "√", "√"},
         {"c1.txt=c0", "c2.txt=c1", "c3.txt=c2", "c4.txt=c3"},
         {}},
        {"a name really taken fails its row and the row that wanted its name",
         {"c9.txt"},
         {"c3.txt", "c2.txt", "c1.txt", "c0.txt", "a.txt"},
         {"c4", "c3", "c9", "c1", "c2"},
         {"√", "√", "×", "×", "√"},
         {"c0.txt=c0", "c1.txt=c1", "c2.txt=a", "c3.txt=c2", "c4.txt=c3", "c9.txt=c9"},
         {"c1.txt", "c0.txt"}},
    };
    int round = 0;
    for (const bool oneCore : {false, true})
        for (const Case& c : cases) {
            SCOPED_TRACE(CoresOf(oneCore));
            OnOneCore pin(oneCore);
            SCOPED_TRACE(c.label);
            RecordingHosts hosts;
            const fs::path folder = where / ("files" + std::to_string(round++));
            fs::create_directory(folder);
            for (const std::string& name : c.files)
                Write(folder / name, name.substr(0, name.find('.')));
            for (const std::string& name : c.rows)
                Write(folder / name, name.substr(0, name.find('.')));
            const auto before = TreePicture(folder);
            MemoryFileList list;
            AddRows(list, folder, c.rows);

            RunBatch(hosts.services, ListRequest(lists / "list.txt", c.mainNames), list, BatchMode::Execute);

            EXPECT_EQ(PreviewColumn(list), c.marks);
            std::vector<std::string> namesAfter;
            for (const auto& [name, content] : TreePicture(folder))
                namesAfter.push_back(name + "=" + content);
            EXPECT_EQ(namesAfter, c.namesAfter);
            std::string failures;
            for (const auto& summary : hosts.summaries)
                failures += summary.body.ToUtf8();
            std::string expected;
            for (const std::string& name : c.failures)
                expected += (folder / name).string() + "（目标已存在）\r\n";
            EXPECT_EQ(failures, expected);

            MemoryFileList undoList;
            ASSERT_TRUE(UndoBatchRun(hosts.services, 0, undoList));
            EXPECT_EQ(TreePicture(folder), before);
        }
}

}  // namespace

TEST(RenameOrder, WithoutNoReplaceEachRowSeesTheNamesTheRowsBeforeItLeft)
{
    TempDir root;
    const NoReplaceStandIn standIn;
    CheckRowsWithoutNoReplace(root.path(), root.path());
}

TEST(RenameOrder, OnAFuseMountEachRowSeesTheNamesTheRowsBeforeItLeft)
{
    TempDir root;
    fs::create_directory(root / "disk");
    const FuseBindMount fuse(root / "disk", root / "fuse");
    if (!fuse.ready())
        GTEST_SKIP() << "no FUSE file system without RENAME_NOREPLACE here: " << fuse.WhyNot();
    CheckRowsWithoutNoReplace(root / "fuse", root.path());
}

TEST(RenameOrder, EachRenameSeesTheNamesTheRenamesBeforeItLeft)
{
    struct Case {
        const char* label;
        std::vector<std::string> rows;       // the files, listed in this order
        std::vector<std::string> mainNames;  // their new main names, row by row
        std::vector<std::string> marks;
        std::vector<std::string> namesAfter;  // "name=content", sorted
        std::string failures;                 // the summary's lines, "name（reason）"
    };
    const Case cases[] = {
        {"a name freed by the row before is taken",
         {"b.txt", "a.txt"},
         {"c", "b"},
         {"√", "√"},
         {"b.txt=a", "c.txt=b"},
         ""},
        {"a name still taken fails its row only",
         {"a.txt", "b.txt"},
         {"b", "c"},
         {"×", "√"},
         {"a.txt=a", "c.txt=b"},
         "a.txt（目标已存在）"},
        {"a failure among good renames",
         {"1.txt", "2.txt", "3.txt", "4.txt", "taken.txt"},
         {"x", "1", "taken", "y", "taken"},
         {"√", "√", "×", "√", ""},
         {"1.txt=2", "3.txt=3", "taken.txt=taken", "x.txt=1", "y.txt=4"},
         "3.txt（目标已存在）"},
    };
    for (const bool oneCore : {false, true})
        for (const Case& c : cases) {
            SCOPED_TRACE(CoresOf(oneCore));
            OnOneCore pin(oneCore);
            SCOPED_TRACE(c.label);
            TempDir root;
            RecordingHosts hosts;
            const fs::path folder = root / "files";
            for (const std::string& name : c.rows)
                Write(folder / name, name.substr(0, name.find('.')));
            const auto before = TreePicture(root.path());
            MemoryFileList list;
            AddRows(list, folder, c.rows);

            RunBatch(hosts.services, ListRequest(root / "list.txt", c.mainNames), list, BatchMode::Execute);

            EXPECT_EQ(PreviewColumn(list), c.marks);
            std::vector<std::string> namesAfter;
            for (const auto& entry : fs::directory_iterator(folder))
                namesAfter.push_back(entry.path().filename().string() + "=" + Read(entry.path()));
            std::sort(namesAfter.begin(), namesAfter.end());
            EXPECT_EQ(namesAfter, c.namesAfter);
            for (int row = 0; row < list.RowCount(); ++row)
                EXPECT_TRUE(fs::exists(folder / list.RowFsName(row)))
                    << "row " << row << " shows its item's name";
            std::string failures;
            for (const auto& summary : hosts.summaries)
                failures += summary.body.ToUtf8();
            std::string expected;
            if (!c.failures.empty())
                expected = (folder / c.failures).string() + "\r\n";
            EXPECT_EQ(failures, expected);

            MemoryFileList undoList;
            ASSERT_TRUE(UndoBatchRun(hosts.services, 0, undoList));
            auto afterUndo = TreePicture(root.path());
            afterUndo.erase("list.txt");
            EXPECT_EQ(afterUndo, before);
        }
}

TEST(RenameOrder, AStopLeavesListDiskAndUndoRecordAgreeing)
{
    constexpr int kFiles = 400;
    constexpr int kStopAt = 150;
    for (const bool oneCore : {false, true}) {
        SCOPED_TRACE(CoresOf(oneCore));
        OnOneCore pin(oneCore);
        TempDir root;
        StoppingHosts hosts;
        hosts.stopAt = kStopAt;
        const fs::path folder = root / "files";
        // Names that are not valid UTF-8 and Chinese names among plain ones: undo gives back bytes.
        std::vector<std::string> names;
        for (int i = 0; i < kFiles; ++i) {
            std::string name = Concatenated("n", std::to_string(i));
            if (i % 50 == 7)
                name += "\xff\xfe";
            if (i % 50 == 9)
                name += "中文";
            names.push_back(name + ".txt");
            Write(folder / names.back(), std::to_string(i));
        }
        const auto before = TreePicture(root.path());
        MemoryFileList list;
        for (const std::string& name : names)
            list.AddFsRow(S(folder), name);

        RunBatch(hosts.services, NewExtensionRequest(Text("dat")), list, BatchMode::Execute);

        ASSERT_EQ(hosts.services.History().Size(), 1u);
        const auto& entries = hosts.services.History().Entry(1).EntriesOf<RenameUndoEntry>();
        std::vector<std::string> renamedRows;  // the old names of the rows renamed, in row order
        for (int row = 0; row < kFiles; ++row) {
            SCOPED_TRACE(row);
            const bool renamed = !fs::exists(folder / names[row]);
            if (row < kStopAt) {
                EXPECT_TRUE(renamed) << "rows up to the stop are all renamed";
            }
            EXPECT_EQ(list.CellText(row, kColumnPreview).ToUtf8(), renamed ? "√" : "");
            if (renamed) {
                renamedRows.push_back(names[row]);
                EXPECT_TRUE(fs::exists(folder / list.RowFsName(row))) << "the row shows the new name";
            } else {
                EXPECT_EQ(list.RowFsName(row), names[row]);
            }
        }
        std::vector<std::string> recorded;
        for (std::size_t i = 0; i < entries.size(); ++i)
            recorded.push_back(entries[i].oldName);
        EXPECT_EQ(recorded, renamedRows) << "every rename made is recorded, in the order made";
        EXPECT_EQ(std::count_if(fs::directory_iterator(folder), fs::directory_iterator(),
                                [](const auto& entry) { return entry.path().extension() == ".dat"; }),
                  static_cast<long>(renamedRows.size()));

        hosts.stopAt = -1;  // the undo runs to its end
        MemoryFileList undoList;
        ASSERT_TRUE(UndoBatchRun(hosts.services, 0, undoList));
        EXPECT_EQ(TreePicture(root.path()), before);
        EXPECT_TRUE(hosts.services.History().Empty());
    }
}

// Rows wait in a ring of a few places here, so that they go round it several times: a chain in
// which each rename takes the name the one before it freed, with a row left alone and a failed
// one among them, run to its end and stopped in the middle.
TEST(RenameOrder, RowsWaitingInASmallRingAreShownInTheirOrder)
{
    std::vector<std::string> names;  // the rows: c11 -> c12 first, then c10 -> c11, ...
    for (int i = 11; i >= 0; --i)
        names.push_back(Concatenated("c", std::to_string(i)));
    names.insert(names.begin() + 4, "stay");  // given no new name
    names.insert(names.begin() + 9, "bad");   // failed before any rename
    for (const bool oneCore : {false, true})
        for (const int stopAt : {-1, 7}) {
            SCOPED_TRACE(CoresOf(oneCore));
            OnOneCore pin(oneCore);
            SCOPED_TRACE(stopAt);
            TempDir root;
            StoppingHosts hosts;
            hosts.stopAt = stopAt;
            const fs::path folder = root / "files";
            MemoryFileList list;
            for (const std::string& name : names) {
                Write(folder / name, name);
                list.AddFsRow(S(folder), name);
            }
            const auto sharedFolder = std::make_shared<const std::string>(S(folder));
            const auto newNameOf = [](const std::string& name) {
                return Concatenated("c", std::to_string(std::stoi(name.substr(1)) + 1));
            };
            const BatchRequest request = NewExtensionRequest(Text("x"));
            UndoRecord undo;
            BatchRun run(hosts.services, request, list, BatchMode::Execute, undo);
            run.itemCount = list.RowCount();
            run.shown = true;  // the progress, and with it the stop, follows each row
            hosts.services.Run().taskRunning = true;
            {
                RenamesInOrder rows(run, 3);
                bool going = true;
                for (int row = 0; row < list.RowCount() && going; ++row) {
                    const std::string& name = names[static_cast<std::size_t>(row)];
                    RenamesInOrder::Row shown{.item = row + 1, .row = row, .path = P(folder / name)};
                    if (name == "stay") {
                        going = rows.Add(std::move(shown));
                    } else if (name == "bad") {
                        shown.mark = FailedMark();
                        shown.failure = Text("reason");
                        going = rows.Add(std::move(shown));
                    } else {
                        shown.newName = Text::FromFsName(newNameOf(name));
                        going =
                            rows.Add(std::move(shown), LocalRenameJob{sharedFolder, name, newNameOf(name)});
                    }
                }
                if (going)
                    rows.FinishAll();
            }
            hosts.services.Run().taskRunning = false;

            std::vector<std::string> renamedRows;
            for (int row = 0; row < list.RowCount(); ++row) {
                const std::string& name = names[static_cast<std::size_t>(row)];
                SCOPED_TRACE(name);
                const std::string mark = list.CellText(row, kColumnPreview).ToUtf8();
                const bool chain = name != "stay" && name != "bad";
                const bool renamed = chain && Read(folder / newNameOf(name)) == name;
                if (stopAt < 0 || row < stopAt) {
                    EXPECT_EQ(mark, name == "stay" ? "" : name == "bad" ? "×" : "√");
                    EXPECT_EQ(renamed, chain);
                }
                if (!chain)
                    continue;
                EXPECT_EQ(mark == "√", renamed);
                EXPECT_EQ(list.RowFsName(row), renamed ? newNameOf(name) : name);
                if (renamed)
                    renamedRows.push_back(name);
            }
            const auto& entries = undo.EntriesOf<RenameUndoEntry>();
            std::vector<std::string> recorded;
            for (std::size_t i = 0; i < entries.size(); ++i)
                recorded.push_back(entries[i].oldName);
            EXPECT_EQ(recorded, renamedRows) << "every rename made is recorded, in the order made";
            EXPECT_EQ(run.failureList.ToUtf8(),
                      stopAt < 0 ? (folder / "bad").string() + "（reason）\r\n" : "");
        }
}
