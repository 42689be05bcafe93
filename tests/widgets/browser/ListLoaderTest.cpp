#include "browser/ui/list/ListColumnFitting.h"
#include "core/text/Dates.h"
#include "support/Concatenated.h"
#include "support/TempDir.h"
#include "support/widgets/ListTestKit.h"

#include <QDateTime>
#include <QHeaderView>
#include <QMimeDatabase>
#include <QTableView>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>

using namespace listtest;
namespace fs = std::filesystem;

namespace {

void SetTimes(const fs::path& path, const QDateTime& modified, const QDateTime& accessed)
{
    const struct timespec times[2] = {{static_cast<time_t>(accessed.toSecsSinceEpoch()), 0},
                                      {static_cast<time_t>(modified.toSecsSinceEpoch()), 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

const char* const kModified = "2021-03-04 05:06:07";
const char* const kAccessed = "2022-11-12 13:14:15";

std::string Utf8(const fs::path& path)
{
    return Text::FromFsName(path.string()).ToUtf8();
}

class ListLoaderTest : public testing::Test {
protected:
    void SetUp() override
    {
        before = FormatDateTime(0, Text(), QDateTime::currentDateTime().addSecs(-2)).ToUtf8();
        fs::create_directories(dir / "root/sub");
        WriteFileBytes(dir / "root/b.txt", std::string(1536, 'x'));
        WriteFileBytes(dir / "root/a.zzq", "");
        WriteFileBytes(dir / "root/sub/inner.txt", "abc");
        fs::permissions(dir / "root/b.txt", fs::perms::owner_read | fs::perms::group_read);
        const QDateTime modified =
            QDateTime::fromString(QString::fromUtf8(kModified), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        const QDateTime accessed =
            QDateTime::fromString(QString::fromUtf8(kAccessed), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        for (const char* item : {"root/b.txt", "root/a.zzq", "root/sub", "root/sub/inner.txt"})
            SetTimes(dir / item, modified, accessed);
        view.setModel(&model);
        model.SetSelectionModel(view.selectionModel());
        AttachColumnFitting(&view, &model);
        loader.SetOptionsSource([this] { return options; });
    }

    // A 创建 cell: a time taken while the test ran.
    void ExpectCreatedNow(const std::string& cell)
    {
        const std::string now = FormatDateTime(0).ToUtf8();
        EXPECT_TRUE(cell >= before && cell <= now) << cell;
    }

    RecordingHost host;
    TempDir dir;
    QTableView view;
    FileListModel model;
    ListLoader loader{model, host.run};
    ListLoadOptions options;
    std::string before;
};

}  // namespace

TEST_F(ListLoaderTest, LoadsAFolderWithTheExactCellsOfFilesAndFolders)
{
    const fs::path root = dir / "root";
    loader.StartLoad({Text::FromFsName(root.string())}, false);
    ASSERT_TRUE(WaitForLoads(loader));

    const std::string txtType =
        QMimeDatabase().mimeTypesForFileName(QStringLiteral("x.txt")).first().comment().toStdString();
    ASSERT_EQ(model.RowCount(), 4);
    using Row = std::vector<std::string>;
    auto cells = [&](int row) {
        Row r;
        for (ListColumn column : kListColumns)
            r.push_back(model.CellText(row, column).ToUtf8());
        return r;
    };
    EXPECT_EQ(cells(0), (Row{"..", "", "", "", "", "", "", "", Utf8(dir.path())}));
    Row a = cells(1);
    ExpectCreatedNow(a[5]);
    EXPECT_EQ(a, (Row{"a.zzq", "", "", "未知文件类型", "", a[5], kModified, kAccessed, Utf8(root)}));
    Row b = cells(2);
    ExpectCreatedNow(b[5]);
    EXPECT_EQ(b, (Row{"b.txt", "", "1.5 KB", txtType, "只读", b[5], kModified, kAccessed, Utf8(root)}));
    Row sub = cells(3);
    ExpectCreatedNow(sub[5]);
    EXPECT_EQ(sub, (Row{"sub", "", "", "文件夹", "目录", sub[5], kModified, kAccessed, Utf8(root)}));
    EXPECT_TRUE(model.RowIsFolder(3));
    EXPECT_EQ(model.ItemValue(2), 1536u);

    // The view shows the same texts, and the columns were fitted once at the end.
    EXPECT_EQ(model.data(model.index(2, 0)).toString(), QStringLiteral("b.txt"));
    QHeaderView* header = view.horizontalHeader();
    EXPECT_TRUE(header->isSectionHidden(1)) << "no row has a preview text";
    EXPECT_EQ(header->sectionSize(0), 5 * 8 + 16 + 12);
    EXPECT_EQ(header->sectionSize(6), 19 * 8 + 12);

    const std::vector<std::string> ends = host.EndTexts();
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0].find("(手动终止)"), std::string::npos);
    EXPECT_EQ(loader.History().VisitedPaths().back().ToUtf8(), Utf8(root));
}

TEST_F(ListLoaderTest, RecursionListsEachFolderBeforeItsContents)
{
    options.recurse = true;
    const fs::path root = dir / "root";
    loader.StartLoad({Text::FromFsName(root.string())}, false);
    ASSERT_TRUE(WaitForLoads(loader));
    EXPECT_EQ(Column(model, kColumnName),
              (std::vector<std::string>{"..", "a.zzq", "b.txt", "sub", "inner.txt"}));
    EXPECT_EQ(
        Column(model, kColumnFolder),
        (std::vector<std::string>{Utf8(dir.path()), Utf8(root), Utf8(root), Utf8(root), Utf8(root / "sub")}));
    EXPECT_EQ(model.CellText(4, kColumnSize), Text("3 B"));
    EXPECT_EQ(model.CellText(4, kColumnModified).ToUtf8(), kModified);

    // Several sources: no ".." row, no history entry; the filter applies to every source.
    options.filter.engine = kFilterPlain;
    options.filter.text = Text(".txt");
    loader.StartLoad({Text::FromFsName(root.string()), Text::FromFsName((root / "sub").string())}, false);
    ASSERT_TRUE(WaitForLoads(loader));
    EXPECT_EQ(Column(model, kColumnName), (std::vector<std::string>{"b.txt", "inner.txt", "inner.txt"}));
    EXPECT_EQ(loader.History().VisitedPaths().size(), 1u);
    EXPECT_EQ(loader.FilterTexts().Texts().front(), Text(".txt"));

    // Appending one path keeps the rows and moves the ".." row's folder.
    options.filter = FilterSettings();
    options.recurse = false;
    loader.StartLoad({Text::FromFsName(root.string())}, false);
    ASSERT_TRUE(WaitForLoads(loader));
    loader.StartLoad({Text::FromFsName((root / "sub").string())}, true);
    ASSERT_TRUE(WaitForLoads(loader));
    EXPECT_EQ(Column(model, kColumnName),
              (std::vector<std::string>{"..", "a.zzq", "b.txt", "sub", "inner.txt"}));
    EXPECT_EQ(model.CellText(0, kColumnFolder).ToUtf8(), Utf8(root));
}

TEST_F(ListLoaderTest, ASecondLoadStopsTheFirstAndOnlyItEnds)
{
    const fs::path big = dir / "big";
    for (int folder = 0; folder < 20; ++folder) {
        fs::create_directories(big / std::to_string(folder));
        for (int file = 0; file < 500; ++file)
            WriteFileBytes(big / std::to_string(folder) / Concatenated("f", std::to_string(file)), "");
    }
    options.recurse = true;
    std::vector<bool> finished;
    QObject::connect(&loader, &ListLoader::LoadFinished,
                     [&](bool userStopped) { finished.push_back(userStopped); });
    loader.StartLoad({Text::FromFsName(big.string())}, false);
    ASSERT_TRUE(WaitUntil([&] { return model.RowCount() > 1; }));
    options.recurse = false;
    loader.StartLoad({Text::FromFsName((dir / "root").string())}, false);
    ASSERT_TRUE(WaitForLoads(loader));

    EXPECT_EQ(Column(model, kColumnName), (std::vector<std::string>{"..", "a.zzq", "b.txt", "sub"}));
    EXPECT_EQ(finished, (std::vector<bool>{false}));
    const std::vector<std::string> ends = host.EndTexts();
    ASSERT_EQ(ends.size(), 1u) << "the first load leaves no closing status";
    EXPECT_EQ(ends[0].find("(手动终止)"), std::string::npos);
}

TEST_F(ListLoaderTest, BusyBatchRunRefusesTheLoad)
{
    host.run.batchRunning = true;
    loader.StartLoad({Text::FromFsName((dir / "root").string())}, false);
    ASSERT_TRUE(WaitForLoads(loader));
    host.run.batchRunning = false;
    EXPECT_EQ(model.RowCount(), 0);
    EXPECT_EQ(host.Messages(),
              (std::vector<std::string>{"当前正在执行批处理任务，请先手动暂停或等待完成！"}));
}

TEST_F(ListLoaderTest, AddPathToListUsesTheLastFilter)
{
    options.filter.engine = kFilterWildcard;
    options.filter.text = Text("*.txt");
    options.filter.wholeMatch = true;
    ASSERT_TRUE(loader.RebuildFilterState());
    loader.AddPathToList(ListSource(Text::FromFsName((dir / "root/b.txt").string())));
    loader.AddPathToList(ListSource(Text::FromFsName((dir / "root/a.zzq").string())));
    loader.AddPathToList(ListSource(Text::FromFsName((dir / "root/missing.txt").string())));
    loader.AddPathToList(ListSource(Text::FromFsName((dir / "root/sub/inner.txt").string())));
    EXPECT_EQ(Column(model, kColumnName), (std::vector<std::string>{"b.txt", "inner.txt"}));
    EXPECT_EQ(model.CellText(1, kColumnFolder).ToUtf8(), Utf8(dir / "root/sub"));
}

TEST_F(ListLoaderTest, ALoaderGoneDuringItsLoadGivesTheRunBack)
{
    const fs::path big = dir / "big";
    for (int folder = 0; folder < 10; ++folder) {
        fs::create_directories(big / std::to_string(folder));
        for (int file = 0; file < 300; ++file)
            WriteFileBytes(big / std::to_string(folder) / Concatenated("f", std::to_string(file)), "");
    }
    {
        FileListModel otherModel;
        ListLoader other(otherModel, host.run);
        ListLoadOptions recursive;
        recursive.recurse = true;
        other.SetOptionsSource([&] { return recursive; });
        other.StartLoad({Text::FromFsName(big.string())}, false);
        ASSERT_TRUE(WaitUntil([&] { return otherModel.RowCount() > 1; }));
    }
    ASSERT_TRUE(WaitUntil([&] { return host.run.taskIdle.load(); }));
    loader.StartLoad({Text::FromFsName((dir / "root").string())}, false);
    ASSERT_TRUE(WaitForLoads(loader));
    EXPECT_EQ(model.RowCount(), 4);
}
