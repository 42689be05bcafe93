// The list sorter: each column's comparison, the place of "..", the direction and the header sign.

#include "browser/list/FileListModel.h"
#include "browser/list/ListSorter.h"
#include "browser/list/SortFileList.h"
#include "core/RunState.h"
#include "support/MessageRecorder.h"
#include "support/TempDir.h"

#include <QDateTime>
#include <QImage>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

FileRow NamedRow(const char* name)
{
    FileRow row;
    row.name = Text::FromUtf8(name);
    row.folder = RowFolder::Shown(Text("/data"));
    return row;
}

std::int64_t Seconds(int year, int month, int day, int hour = 12)
{
    return QDateTime(QDate(year, month, day), QTime(hour, 0), Qt::LocalTime).toSecsSinceEpoch();
}

std::vector<std::string> NamesOf(const RowStore& rows, const std::vector<int>& order)
{
    std::vector<std::string> names;
    for (int row : order)
        names.push_back(rows[static_cast<size_t>(row)].name.ToUtf8());
    return names;
}

struct Built {
    const char* name;
    std::function<void(FileRow&)> set;
};

RowStore RowsOf(const std::vector<Built>& built)
{
    RowStore rows;
    for (const Built& b : built) {
        FileRow row = NamedRow(b.name);
        if (b.set)
            b.set(row);
        rows.push_back(std::move(row));
    }
    return rows;
}

auto Size(std::int64_t bytes)
{
    return [bytes](FileRow& r) {
        r.size = bytes;
        r.details |= kDetailSize;
    };
}
auto Modified(std::int64_t seconds)
{
    return [seconds](FileRow& r) {
        r.modified = seconds;
        r.details |= kDetailModified;
    };
}
auto Attributes(std::uint8_t bits)
{
    return [bits](FileRow& r) {
        r.attributes = bits;
        r.details |= kDetailAttributes;
    };
}
auto Preview(const char* text)
{
    return [text](FileRow& r) { r.preview = Text::FromUtf8(text); };
}

}  // namespace

TEST(ListSorter, EachColumnComparesByItsKind)
{
    struct Case {
        const char* what;
        ListColumn column;
        SortKind kind;
        std::vector<Built> rows;
        std::vector<std::string> ascending;
        int numberIndex = 0;
    };
    const std::int64_t fiveGiB = std::int64_t{5} << 30;
    const Case cases[] = {
        {"names: bytes, so capitals first and digits one by one; Chinese in GB18030 order",
         kColumnName,
         HeaderSortKind(kColumnName),
         {{"b", {}}, {"a10", {}}, {"文件2", {}}, {"a2", {}}, {"阿", {}}, {"B", {}}, {"啊", {}}},
         {"B", "a10", "a2", "b", "啊", "阿", "文件2"}},
        {"sizes: the byte count, a size not read counts as empty, 5 GiB after the small ones",
         kColumnSize,
         HeaderSortKind(kColumnSize),
         {{"big", Size(fiveGiB)}, {"ten", Size(10)}, {"unread", {}}, {"k", Size(999)}, {"zero", Size(0)}},
         {"unread", "zero", "ten", "k", "big"}},
        {"modified times: by the moment, a row without a time first, a time a run wrote counts too",
         kColumnModified,
         HeaderSortKind(kColumnModified),
         {{"2020", Modified(Seconds(2020, 5, 1))},
          {"1999", Modified(Seconds(1999, 12, 31, 23))},
          {"none", {}},
          {"written", [](FileRow& r) { r.SetCell(kColumnModified, Text("2001-01-01 00:00:00")); }},
          {"2020-earlier", Modified(Seconds(2020, 4, 30))}},
         {"none", "1999", "written", "2020-earlier", "2020"}},
        {"attributes: their texts by bytes (存 < 隐 < 只)",
         kColumnAttributes,
         HeaderSortKind(kColumnAttributes),
         {{"ro-archive", Attributes(1 | 32)},
          {"hidden", Attributes(2)},
          {"plain", Attributes(0)},
          {"ro", Attributes(1)},
          {"archive", Attributes(32)}},
         {"plain", "archive", "hidden", "ro", "ro-archive"}},
        {"按数值型: the leading number, text without one is 0",
         kColumnPreview,
         SortKind::Number,
         {{"ten", Preview("10 files")},
          {"nine", Preview("9 files")},
          {"abc", Preview("abc")},
          {"neg", Preview("-2")}},
         {"neg", "abc", "nine", "ten"}},
        {"按增强数值型 with group 0: the sum of the numbers",
         kColumnName,
         SortKind::DigitGroup,
         {{"a1b2", {}}, {"x4", {}}, {"y2", {}}},
         {"y2", "a1b2", "x4"}},
        {"按增强数值型 with group -1: the last number",
         kColumnName,
         SortKind::DigitGroup,
         {{"ver1.5-2", {}}, {"v9-1", {}}, {"none", {}}},
         {"none", "v9-1", "ver1.5-2"},
         -1},
        {"按逻辑型: 真 after everything else",
         kColumnPreview,
         SortKind::Boolean,
         {{"t", Preview("真")}, {"f", Preview("假")}, {"e", {}}, {"x", Preview("yes")}},
         {"f", "e", "x", "t"}},
        {"按文本长度 counts bytes, 按字符数目 characters",
         kColumnName,
         SortKind::TextLength,
         {{"中文", {}}, {"abc", {}}, {"ab", {}}},
         {"ab", "abc", "中文"}},
        {"按字符数目",
         kColumnName,
         SortKind::CharCount,
         {{"abc", {}}, {"中文", {}}, {"a", {}}},
         {"a", "中文", "abc"}},
        {"按文件类型: extension bytes, none first",
         kColumnName,
         SortKind::FileType,
         {{"x.bmp", {}}, {"y.JPG", {}}, {"readme", {}}},
         {"readme", "y.JPG", "x.bmp"}},
    };
    for (const Case& c : cases) {
        const RowStore rows = RowsOf(c.rows);
        SortRequest request{c.kind, c.column, true, c.numberIndex};
        EXPECT_EQ(NamesOf(rows, SortedRowOrder(rows, request)), c.ascending) << c.what;
        request.ascending = false;
        std::vector<std::string> descending(c.ascending.rbegin(), c.ascending.rend());
        EXPECT_EQ(NamesOf(rows, SortedRowOrder(rows, request)), descending) << c.what << " (descending)";
    }
}

TEST(ListSorter, PictureKindsMeasureTheFilesAndTheIconKindGroupsByExtension)
{
    TempDir dir;
    const std::pair<const char*, QSize> pictures[] = {
        {"a.png", QSize(40, 10)}, {"b.png", QSize(10, 30)}, {"c.jpg", QSize(24, 24)}};
    for (const auto& [name, size] : pictures) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        ASSERT_TRUE(image.save(QString::fromUtf8((dir / name).c_str())));
    }
    WriteFileBytes(dir / "notes.txt", "not a picture");
    const auto folder = RowFolder::Local(dir.path().string());
    RowStore rows;
    for (const char* name : {"a.png", "notes.txt", "c.jpg", "b.png"}) {
        FileRow row = NamedRow(name);
        row.folder = folder;
        rows.push_back(std::move(row));
    }
    const std::pair<SortKind, std::vector<std::string>> measured[] = {
        {SortKind::PictureWidth, {"notes.txt", "b.png", "c.jpg", "a.png"}},
        {SortKind::PictureHeight, {"notes.txt", "a.png", "c.jpg", "b.png"}},
        {SortKind::PictureSum, {"notes.txt", "b.png", "c.jpg", "a.png"}},
        {SortKind::PictureProduct, {"notes.txt", "b.png", "a.png", "c.jpg"}},
    };
    for (const auto& [kind, ascending] : measured)
        EXPECT_EQ(NamesOf(rows, SortedRowOrder(rows, {kind, kColumnName, true})), ascending)
            << SortKindCaption(kind).ToUtf8();

    // Folders first, then one group per extension whatever its letter case.
    RowStore icons = RowsOf({{"x.PNG", {}},
                             {"y.jpg", {}},
                             {"dir", [](FileRow& r) { r.isFolder = true; }},
                             {"z.png", {}},
                             {"readme", {}}});
    EXPECT_EQ(NamesOf(icons, SortedRowOrder(icons, {SortKind::IconType, kColumnName, true})),
              (std::vector<std::string>{"dir", "readme", "y.jpg", "x.PNG", "z.png"}));
}

TEST(ListSorter, TheParentRowStaysFirstAndEqualRowsKeepTheirOrderOrItsReverse)
{
    const RowStore rows =
        RowsOf({{"..", {}}, {"b", Size(1)}, {"a", Size(1)}, {"c", Size(0)}, {"d", Size(1)}});
    EXPECT_EQ(NamesOf(rows, SortedRowOrder(rows, {SortKind::FileSize, kColumnSize, true})),
              (std::vector<std::string>{"..", "c", "b", "a", "d"}));
    EXPECT_EQ(NamesOf(rows, SortedRowOrder(rows, {SortKind::FileSize, kColumnSize, false})),
              (std::vector<std::string>{"..", "d", "a", "b", "c"}));
    // A ".." elsewhere is a row like any other.
    const RowStore later = RowsOf({{"b", {}}, {"..", {}}, {"a", {}}});
    EXPECT_EQ(NamesOf(later, SortedRowOrder(later, {SortKind::Text, kColumnName, true})),
              (std::vector<std::string>{"..", "a", "b"}));
    EXPECT_TRUE(SortedRowOrder(RowStore(), {}).empty());
}

TEST(SortFileList, FlipsOneDirectionForAllColumnsSignsTheHeaderAndIsRefusedWhileATaskHoldsTheRun)
{
    MessageRecorder messages;
    RunState run;
    run.taskIdle = true;
    FileListModel model;
    std::vector<FileRow> rows;
    for (const char* name : {"b", "c", "a"})
        rows.push_back(NamedRow(name));
    model.AppendRows(std::move(rows));
    auto names = [&] {
        std::string all;
        for (int row = 0; row < model.RowCount(); ++row)
            all += model.CellText(row, kColumnName).ToUtf8();
        return all;
    };
    auto title = [&](int column) {
        return model.headerData(column, Qt::Horizontal).toString().toStdString();
    };

    ListSortState state;
    ASSERT_TRUE(SortFileList(run, model, state, kColumnName, std::nullopt));
    EXPECT_EQ(names(), "abc");
    EXPECT_EQ(title(kColumnName), "名称 ∴");
    ASSERT_TRUE(SortFileList(run, model, state, kColumnName, std::nullopt));
    EXPECT_EQ(names(), "cba");
    EXPECT_EQ(title(kColumnName), "名称 ∵");
    ASSERT_TRUE(SortFileList(run, model, state, kColumnFolder, std::nullopt));
    EXPECT_EQ(title(kColumnFolder), "目录 ∴") << "the one flag flips again";
    EXPECT_EQ(title(kColumnName), "名称") << "only the sorted column carries a sign";
    EXPECT_TRUE(run.taskIdle) << "the run is given back";

    // A load holds the run: nothing changes, not even the direction.
    run.taskIdle = false;
    run.taskRunning = true;
    EXPECT_FALSE(SortFileList(run, model, state, kColumnName, std::nullopt));
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].ToUtf8(), "列表正在加载，不能排序...您可以先点击【停止】");
    EXPECT_TRUE(state.ascending);
    EXPECT_EQ(names(), "cba");
}
