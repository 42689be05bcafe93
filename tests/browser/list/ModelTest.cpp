#include "browser/list/FileListModel.h"
#include "browser/list/RowBuilder.h"
#include "browser/list/RowStore.h"
#include "core/files/AttributeText.h"
#include "core/files/FileTypeNames.h"
#include "core/files/FolderNaming.h"
#include "core/text/Dates.h"
#include "core/text/FtpPathText.h"
#include "support/NamesInEveryEncoding.h"
#include "support/TempDir.h"

#include <QDateTime>
#include <QItemSelectionModel>
#include <QMimeDatabase>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Sets the modification and access times of a path (local date-times in whole seconds).
void SetTimes(const fs::path& path, const QDateTime& modified, const QDateTime& accessed)
{
    const struct timespec times[2] = {{static_cast<time_t>(accessed.toSecsSinceEpoch()), 0},
                                      {static_cast<time_t>(modified.toSecsSinceEpoch()), 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

const QDateTime kModified(QDate(2021, 3, 4), QTime(5, 6, 7));
const QDateTime kAccessed(QDate(2022, 11, 12), QTime(13, 14, 15));

}  // namespace

TEST(FileRows, CellsOfFilesAndFolders)
{
    TempDir dir;
    fs::create_directory(dir / "sub");
    WriteFileBytes(dir / "data.txt", std::string(1536, 'x'));
    WriteFileBytes(dir / "empty.txt", "");
    WriteFileBytes(dir / "noext", "abc");
    SetTimes(dir / "data.txt", kModified, kAccessed);
    SetTimes(dir / "sub", kModified, kAccessed);

    FileListModel model;
    const Text folder = Text::FromFsName(dir.path().string());
    const int file = model.AddFileRow(folder + Text("/data.txt"));
    const int sub = model.AddFileRow(folder + Text("/sub"));
    const int empty = model.AddFileRow(folder + Text("/empty.txt"));
    const int noext = model.AddFileRow(folder + Text("/noext"));

    const Text txtType =
        Text::FromQString(QMimeDatabase().mimeTypesForFileName(QStringLiteral("x.txt")).first().comment());
    EXPECT_EQ(model.CellText(file, kColumnName), Text("data.txt"));
    EXPECT_EQ(model.CellText(file, kColumnPreview), Text());
    EXPECT_EQ(model.CellText(file, kColumnSize), Text("1.5 KB"));
    EXPECT_EQ(model.CellText(file, kColumnType), txtType);
    EXPECT_EQ(model.CellText(file, kColumnAttributes), Text());
    EXPECT_EQ(model.CellText(file, kColumnModified), Text("2021-03-04 05:06:07"));
    EXPECT_EQ(model.CellText(file, kColumnAccessed), Text("2022-11-12 13:14:15"));
    EXPECT_EQ(model.CellText(file, kColumnCreated).size(), 19u);
    EXPECT_EQ(model.CellText(file, kColumnFolder), folder);
    EXPECT_EQ(model.ItemValue(file), 1536u);
    EXPECT_FALSE(model.RowIsFolder(file));

    EXPECT_TRUE(model.RowIsFolder(sub));
    EXPECT_EQ(model.CellText(sub, kColumnSize), Text()) << "a folder's size is 0, shown empty";
    EXPECT_EQ(model.CellText(sub, kColumnType), "文件夹"_t);
    EXPECT_EQ(model.CellText(sub, kColumnAttributes), "目录"_t);
    EXPECT_EQ(model.CellText(sub, kColumnModified), Text("2021-03-04 05:06:07"))
        << "folders show their own times";
    EXPECT_EQ(model.ItemValue(sub), 0u);

    EXPECT_EQ(model.CellText(empty, kColumnSize), Text());
    EXPECT_EQ(model.CellText(noext, kColumnType), "未知文件类型"_t);
    EXPECT_EQ(FileTypeName(Text("zz-unknown-ext"), false), "未知文件类型"_t);
    EXPECT_EQ(model.CellText(noext, kColumnSize), Text("3 B"));
}

TEST(FileRows, HiddenColumnsAreNotComputed)
{
    TempDir dir;
    WriteFileBytes(dir / "a.txt", "abc");
    FileListModel model;
    ListColumnFlags flags;
    flags.size = flags.type = flags.attributes = flags.created = flags.modified = flags.accessed = false;
    model.SetColumnFlags(flags);
    const int row = model.AddFileRow(Text::FromFsName((dir / "a.txt").string()));
    for (ListColumn column :
         {kColumnSize, kColumnType, kColumnAttributes, kColumnCreated, kColumnModified, kColumnAccessed})
        EXPECT_EQ(model.CellText(row, column), Text()) << column;
    EXPECT_EQ(model.ItemValue(row), 0u);
}

TEST(FileRows, AttributeTextOrderAndSeparator)
{
    EXPECT_EQ(AttributeText(1 + 2 + 32), "只读,隐藏,存档"_t);
    EXPECT_EQ(AttributeText(4 + 16, Text("|")), "系统|目录"_t);
    EXPECT_EQ(AttributeText(128), Text());
    EXPECT_EQ(AttributeText(0), Text());

    // Column fitting measures without formatting; the measure must match the text.
    FileRow row;
    row.details = kDetailAttributes | kDetailType;
    const Text type = "文本文档"_t;
    row.typeName = &type;
    for (int bits : {0, 1, 1 + 2 + 32, 1 + 2 + 4 + 16 + 32, 128}) {
        row.attributes = static_cast<std::uint8_t>(bits);
        EXPECT_EQ(row.CellLength(kColumnAttributes), row.Cell(kColumnAttributes).size()) << bits;
    }
    EXPECT_EQ(row.CellLength(kColumnType), type.size());
    row.details = kDetailSize;
    for (std::int64_t size : {0LL, 1LL, 9LL, 10LL, 999LL, 1000LL, 1023LL, 1024LL, 1536LL, 5LL << 30}) {
        row.size = size;
        EXPECT_EQ(row.CellLength(kColumnSize), row.Cell(kColumnSize).size()) << size;
    }
}

TEST(FileRows, NamesThatDoNotConvertKeepTheirRealBytes)
{
    TempDir dir;
    const std::string latin1("caf\xE9.txt");
    WriteFileBytes(dir / latin1, "x");
    RowBuilder builder(ListColumnFlags{});
    FileRow row = builder.BuildPath((dir / latin1).string(), std::nullopt);
    EXPECT_EQ(row.name, Text("caf?.txt"));
    EXPECT_EQ(row.FsPath(), (dir / latin1).string());
    EXPECT_EQ(row.Cell(kColumnSize), Text("1 B")) << "its details are read through the real bytes";

    FileRow plain = builder.BuildPath((dir.path() / "café☕.txt").string(), false);
    EXPECT_EQ(plain.name.ToUtf8(), "café☕.txt");
    EXPECT_TRUE(plain.KeptFsName().empty()) << "an exact name keeps no copy of its bytes";
}

TEST(FileListModel, ParentEntryIsInsertedOnceAndFollowsTheLoadedFolder)
{
    FileListModel model;
    model.SetParentEntry(Text("/home/me"), "/home/me");
    model.AppendRows({});
    ASSERT_EQ(model.RowCount(), 1);
    EXPECT_EQ(model.CellText(0, kColumnName), Text(".."));
    EXPECT_EQ(model.CellText(0, kColumnFolder), Text("/home/me"));
    model.SetParentEntry(Text("/srv"), "/srv");
    EXPECT_EQ(model.RowCount(), 1) << "no second \"..\" row";
    EXPECT_EQ(model.CellText(0, kColumnFolder), Text("/srv"));
}

TEST(FileListModel, RunsWriteCellsAndRenamesUpdateTheRealPath)
{
    TempDir dir;
    const std::string latin1("caf\xE9.txt");
    WriteFileBytes(dir / latin1, "x");
    FileListModel model;
    RowBuilder builder(ListColumnFlags{});
    model.InsertFileRow(builder.BuildPath((dir / latin1).string(), std::nullopt));
    int changed = 0;
    QObject::connect(&model, &QAbstractItemModel::dataChanged, [&] { ++changed; });

    model.SetCellText(0, kColumnPreview, "新名"_t);
    EXPECT_EQ(model.CellText(0, kColumnPreview), "新名"_t);
    EXPECT_EQ(model.RowFsPath(0), (dir / latin1).string());
    model.SetCellText(0, kColumnAttributes, "只读"_t);
    EXPECT_EQ(model.CellText(0, kColumnAttributes), "只读"_t);

    // After a rename the row holds the new name; its path converts exactly again.
    model.SetCellText(0, kColumnName, "新名.txt"_t);
    EXPECT_EQ(model.RowFsPath(0), (dir / "新名.txt").string());
    EXPECT_EQ(changed, 3);
}

// The times a run set show as the row's own values: in place of a text an earlier run wrote into
// the cell, in a column that was hidden when the row was read, and together with the mark as one
// change of the row whose kept lengths follow.
TEST(FileListModel, TimesARunSetShowWithTheMarkInOneChangeOfTheRow)
{
    TempDir dir;
    WriteFileBytes(dir / "a.txt", "x");
    SetTimes(dir / "a.txt", kModified, kAccessed);
    const std::int64_t newYear = QDateTime(QDate(2020, 1, 1), QTime(0, 0)).toSecsSinceEpoch();
    ListColumnFlags timesHidden;
    timesHidden.modified = timesHidden.accessed = false;
    struct Case {
        const char* what;
        ListColumnFlags flags;
        Text writtenBefore;  // a text a run wrote into the 修改 cell before; empty: none
        FileListAccess::RowTimes times;
        Text mark;
        const char* modified;
        const char* accessed;
        ListColumn lastChanged;
    };
    const Case cases[] = {
        {"modified alone",
         {},
         {},
         {newYear, {}},
         "√"_t,
         "2020-01-01 00:00:00",
         "2022-11-12 13:14:15",
         kColumnModified},
        {"both",
         {},
         {},
         {newYear, newYear + 86400},
         "√√"_t,
         "2020-01-01 00:00:00",
         "2020-01-02 00:00:00",
         kColumnAccessed},
        {"over a written text",
         {},
         Text("written"),
         {newYear, {}},
         "×√"_t,
         "2020-01-01 00:00:00",
         "2022-11-12 13:14:15",
         kColumnModified},
        {"accessed alone",
         {},
         {},
         {{}, newYear},
         "√"_t,
         "2021-03-04 05:06:07",
         "2020-01-01 00:00:00",
         kColumnAccessed},
        {"columns hidden at reading",
         timesHidden,
         {},
         {newYear, {}},
         "√"_t,
         "2020-01-01 00:00:00",
         "",
         kColumnModified},
        {"nothing set, no mark",
         {},
         {},
         {},
         Text(),
         "2021-03-04 05:06:07",
         "2022-11-12 13:14:15",
         kColumnPreview},
    };
    auto width = [](const FileListModel& model, ListColumn column) {
        return model.ComputeColumnWidths(0, column)[column];
    };
    auto bytes = [](std::size_t n) { return static_cast<int>(n) * 8 + 12; };
    for (const Case& c : cases) {
        FileListModel model;
        model.SetColumnFlags(c.flags);
        model.InsertFileRow(RowBuilder(c.flags).BuildPath((dir / "a.txt").string(), false));
        if (!c.writtenBefore.empty())
            model.SetCellText(0, kColumnModified, c.writtenBefore);
        model.SetCellText(0, kColumnPreview, "正在进行.."_t);
        model.ComputeColumnWidths(0);  // from the first fit on, the lengths are kept as rows change
        std::vector<std::pair<QModelIndex, QModelIndex>> changes;
        QObject::connect(
            &model, &QAbstractItemModel::dataChanged,
            [&](const QModelIndex& from, const QModelIndex& to) { changes.emplace_back(from, to); });

        model.SetRowTimes(0, c.times, c.mark);

        EXPECT_EQ(model.CellText(0, kColumnModified).ToUtf8(), c.modified) << c.what;
        EXPECT_EQ(model.CellText(0, kColumnAccessed).ToUtf8(), c.accessed) << c.what;
        EXPECT_EQ(model.CellText(0, kColumnPreview), c.mark) << c.what;
        EXPECT_EQ(model.RowsWithPreviewText(), c.mark.empty() ? std::vector<int>{} : std::vector<int>{0})
            << c.what;
        ASSERT_EQ(changes.size(), 1u) << c.what;
        EXPECT_EQ(changes[0].first, model.index(0, kColumnPreview)) << c.what;
        EXPECT_EQ(changes[0].second, model.index(0, c.lastChanged)) << c.what;
        EXPECT_EQ(width(model, kColumnPreview), c.mark.empty() ? 12 : bytes(c.mark.size())) << c.what;
        EXPECT_EQ(width(model, kColumnModified), bytes(std::strlen(c.modified))) << c.what;
    }
}

// Undo adds 100,000 restored rows one at a time: consecutive rows of one folder share one folder
// record, a row of another folder gets its own, and a row whose folder changes leaves the others.
TEST(FileListModel, RowsAddedOneByOneShareTheirFolderRecord)
{
    TempDir dir;
    fs::create_directory(dir / "x");
    for (const char* name : {"a.txt", "b.txt", "x/c.txt"})
        WriteFileBytes(dir / name, "1");
    const Text top = Text::FromFsName(dir.path().string());
    FileListModel model;
    model.AddFileRow(top + Text("/a.txt"));
    model.AddFileRow(top + Text("/b.txt"));
    model.AddFileRow(top + Text("/x/c.txt"));
    model.AddFileRow(top + Text("/a.txt"));
    EXPECT_EQ(model.Row(0).folder.get(), model.Row(1).folder.get());
    EXPECT_EQ(model.CellText(2, kColumnFolder), top + Text("/x"));
    EXPECT_EQ(model.RowFsPath(2), (dir / "x/c.txt").string());
    EXPECT_EQ(model.CellText(3, kColumnFolder), top);

    model.SetCellText(0, kColumnFolder, top + Text("/x"));  // a moved item: its row alone follows
    EXPECT_EQ(model.CellText(1, kColumnFolder), top);
    EXPECT_EQ(model.RowFsPath(1), (dir / "b.txt").string());
    EXPECT_EQ(model.RowFsPath(0), (dir / "x/a.txt").string());
}

// A row added by the path it shows, or moved by the folder text it shows (an import, a made
// folder): a name in any encoding in a folder in UTF-8 or in GBK keeps its real bytes.
TEST(FileListModel, RowsAddedOrMovedByTheirShownPathKeepTheirBytes)
{
    for (const char* folderName : kFoldersInEveryEncoding)
        for (const char* name : kFileNamesInEveryEncoding) {
            TempDir dir;
            const fs::path folder = dir / folderName;
            fs::create_directories(folder / folderName);
            WriteFileBytes(folder / name, "1");
            const std::string file = (folder / name).string();
            FileListModel model;
            const int row = model.AddFileRow(FsPathTextInFolders(file));
            EXPECT_EQ(model.RowFsPath(row), file) << name << " in " << folderName;
            EXPECT_EQ(model.Row(row).size, 1) << "read from disk: " << name << " in " << folderName;
            // Moved into the folder of the same name below, known by its text.
            model.SetCellText(row, kColumnFolder, FsPathTextInFolders((folder / folderName).string()));
            EXPECT_EQ(model.RowFsFolder(row), (folder / folderName).string()) << name << " in " << folderName;
        }
}

// A run over many rows reads each row's path into a string it keeps, and asks whether a row is an
// FTP item without copying its folder: the same answers as the path and the cell.
TEST(FileListModel, APathReadIntoAKeptStringAndTheFtpTestFollowTheRow)
{
    TempDir dir;
    const std::string latin1("caf\xE9.txt");
    for (const std::string& name : {std::string("a.txt"), std::string("名字.txt"), latin1})
        WriteFileBytes(dir / name, "1");
    const Text top = Text::FromFsName(dir.path().string());
    FileListModel model;
    RowBuilder builder(ListColumnFlags{});
    model.SetParentEntry(top, dir.path().string());
    model.AddFileRow(top + Text("/a.txt"));
    model.AddFileRow(top + "/名字.txt"_t);
    model.InsertFileRow(builder.BuildPath((dir / latin1).string(), std::nullopt));  // bytes kept aside
    model.AddFileRow(Text("/tmp"), true);                                           // in the root folder
    model.AddFileRow(Text("ftp:127.0.0.1/pub/remote.txt"));
    model.AddFileRow(top + Text("/moved.txt"));
    model.SetCellText(model.RowCount() - 1, kColumnFolder, top + "/子目录"_t);  // a folder known by its text

    std::string kept = "a long path left from the row before, longer than any of these";
    for (int row = -1; row <= model.RowCount(); ++row) {
        model.RowFsPathInto(row, kept);
        EXPECT_EQ(kept, model.RowFsPath(row)) << "row " << row;
        EXPECT_EQ(model.RowIsFtp(row), IsFtpPath(model.CellText(row, kColumnFolder))) << "row " << row;
    }
    EXPECT_TRUE(model.RowIsFtp(5));
    model.RowFsPathInto(3, kept);
    EXPECT_EQ(kept, (dir / latin1).string());
    model.RowFsPathInto(2, kept);
    EXPECT_EQ(kept, (dir / "名字.txt").string());
}

// Undo hands its restored items over in batches: the rows must be those AddFileRow makes, in
// order, and a shown view must see one insertion.
TEST(FileListModel, ManyRowsAddedAtOnceAreTheRowsAddedOneByOne)
{
    TempDir dir;
    fs::create_directory(dir / "sub");
    WriteFileBytes(dir / "a.txt", std::string(2048, 'x'));
    const Text top = Text::FromFsName(dir.path().string());
    const std::vector<FileListAccess::ItemToAdd> items = {
        {top + Text("/sub"), std::nullopt},
        {top + Text("/a.txt"), false},
        {"FTP://tester@site/remote.txt"_t, false},
    };
    FileListModel single;
    for (const auto& item : items)
        single.AddFileRow(item.path, item.isFolder);
    FileListModel batched;
    int insertions = 0;
    QObject::connect(&batched, &QAbstractItemModel::rowsInserted, [&] { ++insertions; });
    batched.AddFileRows(items);

    EXPECT_EQ(insertions, 1);
    ASSERT_EQ(batched.RowCount(), 3);
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(batched.RowIsFolder(row), single.RowIsFolder(row)) << row;
        for (ListColumn column : kListColumns)
            EXPECT_EQ(batched.CellText(row, column), single.CellText(row, column)) << row << "," << column;
    }
    EXPECT_EQ(batched.CellText(1, kColumnSize), Text("2 KB"));
}

TEST(FileListModel, ColumnWidthsFollowTheLongestTextInBytes)
{
    FileListModel model;
    ListColumnFlags flags;
    flags.iconMode = ListIconMode::System16;
    model.SetColumnFlags(flags);
    FileRow a;
    a.name = "中文名.txt"_t;  // 10 bytes
    a.folder = RowFolder::Shown(Text("/f"));
    a.size = 2048;
    a.details = kDetailSize;
    FileRow b;
    b.name = Text("b");
    b.folder = RowFolder::Shown(Text("/folder"));
    std::vector<FileRow> rows;
    rows.push_back(std::move(a));
    rows.push_back(std::move(b));
    model.AppendRows(std::move(rows));

    std::vector<QList<int>> fitted;
    QObject::connect(&model, &FileListModel::ColumnWidthsFitted,
                     [&](const QList<int>& w) { fitted.push_back(w); });
    model.FitColumns(0);
    ASSERT_EQ(fitted.size(), 1u);
    const QList<int> widths = fitted[0];
    EXPECT_EQ(widths[0], 10 * 8 + 16 + 12);
    EXPECT_EQ(widths[1], 0) << "no row has a preview text";
    EXPECT_EQ(widths[2], 4 * 8 + 12) << "\"2 KB\"";
    EXPECT_EQ(widths[3], 0);
    EXPECT_EQ(widths[8], 7 * 8 + 12);

    EXPECT_EQ(model.ComputeColumnWidths(0, kColumnName),
              (QList<int>{10 * 8 + 28, -1, -1, -1, -1, -1, -1, -1, -1}));
    EXPECT_EQ(model.ComputeColumnWidths(0, kColumnPreview)[1], 12)
        << "one column asked for gets its width even when empty";
    EXPECT_EQ(model.ComputeColumnWidths(1, kColumnName)[0], 10 * 8 + 28);
    flags.preview = false;
    model.SetColumnFlags(flags);
    model.SetCellText(1, kColumnPreview, Text("preview"));
    EXPECT_EQ(model.ComputeColumnWidths(0)[1], 0) << "a hidden column measures nothing";
}

// A rename changes the path only: size and times stay as they were read (nothing is read again,
// so they survive the item being gone from the disk); the type and the hidden attribute follow
// the new name.
TEST(FileListModel, ARenamedRowKeepsWhatWasReadAndFollowsItsNewName)
{
    TempDir dir;
    WriteFileBytes(dir / "a.txt", std::string(1536, 'x'));
    SetTimes(dir / "a.txt", kModified, kAccessed);
    FileListModel model;
    model.InsertFileRow(RowBuilder(ListColumnFlags{}).BuildPath((dir / "a.txt").string(), false));
    const std::uint64_t key = model.RowKey(0);
    const Text created = model.CellText(0, kColumnCreated);
    fs::remove(dir / "a.txt");

    const Text mp3Type = *InternedFileTypeName(Text("mp3"), false);
    const Text txtType = *InternedFileTypeName(Text("txt"), false);
    struct Case {
        const char* newName;
        Text type;
        Text attributes;
    };
    const Case cases[] = {
        {"b.mp3", mp3Type, Text()},
        {".hidden.txt", txtType, "隐藏"_t},
        {"shown.txt", txtType, Text()},
    };
    for (const Case& c : cases) {
        model.SetRowFsPath(0, (dir / c.newName).string());
        EXPECT_EQ(model.RowFsPath(0), (dir / c.newName).string());
        EXPECT_EQ(model.CellText(0, kColumnSize), Text("1.5 KB")) << c.newName;
        EXPECT_EQ(model.CellText(0, kColumnModified).ToUtf8(), "2021-03-04 05:06:07") << c.newName;
        EXPECT_EQ(model.CellText(0, kColumnCreated), created) << c.newName;
        EXPECT_EQ(model.CellText(0, kColumnType), c.type) << c.newName;
        EXPECT_EQ(model.CellText(0, kColumnAttributes), c.attributes) << c.newName;
        EXPECT_NE(model.RowKey(0), key) << "another item now";
    }
    model.SetCellText(0, kColumnName, "c.mp3"_t);
    EXPECT_EQ(model.CellText(0, kColumnType), mp3Type) << "a name written by a run changes the type too";
}

// Fitting over every row answers from lengths kept as rows change; they must be those a fresh
// measure gives after every kind of change.
TEST(FileListModel, FittedWidthsFollowEveryChangeAfterTheFirstFit)
{
    FileListModel model;
    ListColumnFlags flags;
    model.SetColumnFlags(flags);
    std::vector<FileRow> rows;
    for (const char* name : {"a", "bb", "ccc"}) {
        FileRow row;
        row.name = Text::FromUtf8(name);
        row.folder = RowFolder::Shown(Text("/f"));
        rows.push_back(std::move(row));
    }
    model.AppendRows(std::move(rows));
    auto width = [&](ListColumn column) { return model.ComputeColumnWidths(0, column)[column]; };
    auto bytes = [](int n) { return n * 8 + 12; };
    EXPECT_EQ(width(kColumnName), bytes(3) + 16);

    struct Step {
        const char* what;
        std::function<void()> change;
        ListColumn column;
        int expected;
    };
    const Step steps[] = {
        {"a longer preview", [&] { model.SetCellText(1, kColumnPreview, Text("123456")); }, kColumnPreview,
         bytes(6)},
        {"a shorter one beside it", [&] { model.SetCellText(2, kColumnPreview, Text("12")); }, kColumnPreview,
         bytes(6)},
        {"the longest emptied", [&] { model.SetCellText(1, kColumnPreview, Text()); }, kColumnPreview,
         bytes(2)},
        {"a row appended", [&] { model.AddFileRow("FTP://site/dddddd"_t, false); }, kColumnName,
         bytes(6) + 16},
        {"that row removed", [&] { model.RemoveFileRow(3); }, kColumnName, bytes(3) + 16},
        {"renamed", [&] { model.SetRowFsPath(2, "/longer/folder/c"); }, kColumnFolder, bytes(14)},
        {"the parent entry",
         [&] { model.SetParentEntry(Text("/a/much/longer/parent"), "/a/much/longer/parent"); }, kColumnFolder,
         bytes(21)},
        {"a written detail", [&] { model.SetCellText(0, kColumnSize, Text("12345678901")); }, kColumnSize,
         bytes(11)},
        {"a run's new name and its mark in one change",
         [&] { model.SetRenamedRow(2, Text("cccccccccc"), Text("1")); }, kColumnName, bytes(10) + 16},
    };
    for (const Step& step : steps) {
        step.change();
        EXPECT_EQ(width(step.column), step.expected) << step.what;
        FileListModel fresh;  // the same rows measured from scratch
        fresh.SetColumnFlags(flags);
        for (int r = 0; r < model.RowCount(); ++r) {
            FileRow copy;
            copy.name = model.Row(r).name;
            copy.preview = model.Row(r).preview;
            copy.folder = model.Row(r).folder;
            fresh.InsertFileRow(std::move(copy));
            fresh.SetCellText(r, kColumnSize, model.CellText(r, kColumnSize));
        }
        EXPECT_EQ(model.ComputeColumnWidths(0), fresh.ComputeColumnWidths(0)) << step.what;
    }
    model.ClearRows();
    model.AddFileRow("FTP://site/e"_t, false);
    EXPECT_EQ(width(kColumnName), bytes(1) + 16) << "a cleared list forgets the old lengths";
}

// The rows sit in chunks; a row inserted or removed moves the rows after it across chunk ends.
TEST(RowStore, InsertAndEraseKeepTheOrderAcrossChunks)
{
    RowStore store;
    const std::size_t count = 2 * RowStore::kChunkRows + 3;
    for (std::size_t i = 0; i < count; ++i) {
        FileRow row;
        row.size = static_cast<std::int64_t>(i);
        store.push_back(std::move(row));
    }
    FileRow first;
    first.size = -1;
    store.insert(0, std::move(first));
    ASSERT_EQ(store.size(), count + 1);
    EXPECT_EQ(store[0].size, -1);
    EXPECT_EQ(store[RowStore::kChunkRows].size, static_cast<std::int64_t>(RowStore::kChunkRows - 1));
    EXPECT_EQ(store[count].size, static_cast<std::int64_t>(count - 1));

    store.erase(0);
    store.erase(RowStore::kChunkRows);  // the first row of the second chunk
    ASSERT_EQ(store.size(), count - 1);
    for (std::size_t i = 0; i < store.size(); ++i)
        ASSERT_EQ(store[i].size, static_cast<std::int64_t>(i < RowStore::kChunkRows ? i : i + 1)) << i;
    store.clear();
    EXPECT_TRUE(store.empty());
}

// The selected rows are those whose every column is selected, whatever the ranges look like.
TEST(FileListModel, SelectedRowsAreTheWhollySelectedOnes)
{
    FileListModel model;
    for (int i = 0; i < 8; ++i)
        model.AddFileRow(Text::FromUtf8("/d/f" + std::to_string(i)), false);
    QItemSelectionModel selection(&model);
    model.SetSelectionModel(&selection);
    const int last = model.columnCount() - 1;
    struct Range {
        int top, bottom, left, right;
    };
    const struct {
        const char* label;
        std::vector<Range> ranges;
        std::vector<int> rows;
    } cases[] = {
        {"none", {}, {}},
        {"scattered whole rows, out of order",
         {{5, 6, 0, last}, {1, 1, 0, last}, {3, 3, 0, last}},
         {1, 3, 5, 6}},
        {"overlapping ranges count a row once", {{1, 4, 0, last}, {3, 5, 0, last}}, {1, 2, 3, 4, 5}},
        {"a single cell is no row", {{2, 2, 1, 1}, {4, 4, 0, last}}, {4}},
        {"two halves make a row", {{6, 7, 0, 1}, {6, 6, 2, last}}, {6}},
    };
    for (const auto& c : cases) {
        QItemSelection ranges;
        for (const Range& r : c.ranges)
            ranges.select(model.index(r.top, r.left), model.index(r.bottom, r.right));
        selection.select(ranges, QItemSelectionModel::ClearAndSelect);
        EXPECT_EQ(model.SelectedRows(), c.rows) << c.label;
    }
}
