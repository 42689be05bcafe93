#include "batch/run/Columns.h"

#include "batch/columns/AttributeColumn.h"
#include "batch/columns/CipherColumn.h"
#include "batch/columns/ClassifyColumn.h"
#include "batch/columns/FileTimeColumn.h"
#include "batch/columns/ImageColumn.h"
#include "batch/columns/ShortcutColumn.h"
#include "batch/columns/TagEditColumn.h"
#include "batch/columns/TextContentColumn.h"
#include "batch/fileops/CreateColumn.h"
#include "batch/fileops/DownloadColumn.h"
#include "batch/fileops/MergeColumn.h"
#include "batch/fileops/PathTransferColumn.h"
#include "batch/fileops/SplitColumn.h"
#include "batch/names/RenameColumnsRun.h"
#include "batch/run/ColumnSettings.h"
#include "naming/rules/ColumnRules.h"

#include <array>
#include <utility>
#include <variant>

namespace {

// The table of the columns. No default case: a column added to ColumnId without its entry does
// not compile (-Werror=switch). The columns a build adds after them come from <ExtraColumns.h>.
constexpr ColumnDescriptor ColumnEntry(ColumnId column)
{
    using enum FunctionGroup;
    using enum ToolbarButtons;
    constexpr FittedColumns name = Fit({kColumnName});
    switch (column) {
        case ColumnId::Common:
            return {.name = "常用",
                    .group = Rename,
                    .treeValue = 1,
                    .schemeSlot = 1,
                    .routine = RunRenameColumns,
                    .toolbar = MoveOnly,
                    .fitAfterExecution = name};
        case ColumnId::Wildcard:
            return {.name = "通配",
                    .group = Rename,
                    .treeValue = 23,
                    .schemeSlot = 2,
                    .routine = RunRenameColumns,
                    .toolbar = NamePartAndMove,
                    .fitAfterExecution = name};
        case ColumnId::Replace:
            return {.name = "替换",
                    .group = Rename,
                    .treeValue = 2,
                    .schemeSlot = 3,
                    .routine = RunRenameColumns,
                    .toolbar = NamePartAndMove,
                    .fitAfterExecution = name};
        case ColumnId::Delete:
            return {.name = "删除",
                    .group = Rename,
                    .treeValue = 3,
                    .schemeSlot = 4,
                    .routine = RunRenameColumns,
                    .toolbar = NamePartAndMove,
                    .fitAfterExecution = name};
        case ColumnId::Insert:
            return {.name = "插入",
                    .group = Rename,
                    .treeValue = 4,
                    .schemeSlot = 5,
                    .routine = RunRenameColumns,
                    .toolbar = NamePartAndMove,
                    .fitAfterExecution = name};
        case ColumnId::Clear:
            return {.name = "清除",
                    .group = Rename,
                    .treeValue = 5,
                    .schemeSlot = 6,
                    .routine = RunRenameColumns,
                    .toolbar = NamePartAndMove,
                    .fitAfterExecution = name};
        case ColumnId::Convert:
            return {.name = "转换",
                    .group = Rename,
                    .treeValue = 6,
                    .schemeSlot = 7,
                    .routine = RunRenameColumns,
                    .toolbar = NamePartAndMove,
                    .fitAfterExecution = name};
        case ColumnId::List:
            return {.name = "列表",
                    .group = Rename,
                    .treeValue = 7,
                    .schemeSlot = 8,
                    .routine = RunRenameColumns,
                    .toolbar = NamePartAndMove,
                    .fitAfterExecution = name};
        case ColumnId::TagRename:
            return {.name = "曲目",
                    .group = Rename,
                    .treeValue = 8,
                    .schemeSlot = 9,
                    .routine = RunRenameColumns,
                    .toolbar = NoNamePart,
                    .fitAfterExecution = name};
        case ColumnId::TimeRename:
            return {.name = "时间",
                    .group = Rename,
                    .treeValue = 9,
                    .schemeSlot = 10,
                    .routine = RunRenameColumns,
                    .toolbar = NamePartAndMove,
                    .fitAfterExecution = name};
        case ColumnId::Extract:
            return {.name = "提取",
                    .group = Rename,
                    .treeValue = 10,
                    .schemeSlot = 11,
                    .routine = RunRenameColumns,
                    .toolbar = NamePartAndMove,
                    .fitAfterExecution = name};
        case ColumnId::TextContent:
            return {.name = "文本",
                    .group = WriteContent,
                    .treeValue = 11,
                    .schemeSlot = 12,
                    .routine = RunTextContentColumn,
                    .toolbar = MoveOnly,
                    .fitAfterExecution = name};
        case ColumnId::FileTimes:
            return {.name = "时间x",
                    .group = WriteContent,
                    .treeCaption = "时间",
                    .treeValue = 12,
                    .schemeSlot = 13,
                    .routine = RunFileTimeColumn,
                    .toolbar = MoveOnly,
                    .fitAfterExecution = Fit({kColumnCreated, kColumnModified, kColumnAccessed})};
        case ColumnId::Attributes:
            return {.name = "属性",
                    .group = WriteContent,
                    .treeValue = 13,
                    .schemeSlot = 14,
                    .routine = RunAttributeColumn,
                    .toolbar = MoveOnly,
                    .fitAfterExecution = Fit({kColumnAttributes})};
        case ColumnId::Shortcut:
            return {.name = "快捷",
                    .group = WriteContent,
                    .treeValue = 14,
                    .schemeSlot = 15,
                    .routine = RunShortcutColumn,
                    .toolbar = MoveOnly,
                    .fitAfterExecution = name};
        case ColumnId::TagWrite:
            return {.name = "曲目x",
                    .group = WriteContent,
                    .treeCaption = "曲目",
                    .treeValue = 15,
                    .schemeSlot = 16,
                    .routine = RunTagEditColumn,
                    .toolbar = MoveOnly,
                    .fitAfterExecution = name};
        case ColumnId::Image:
            return {.name = "图片",
                    .group = WriteContent,
                    .treeValue = 21,
                    .schemeSlot = 22,
                    .routine = RunImageColumn,
                    .toolbar = NamePartAndMove,
                    .fitAfterExecution = name};
        case ColumnId::Classify:
            return {.name = "归类",
                    .group = MovePaths,
                    .treeValue = 16,
                    .schemeSlot = 17,
                    .routine = RunClassifyColumn,
                    .toolbar = Neither,
                    .fitAfterExecution = Fit({kColumnName, kColumnFolder})};
        case ColumnId::Create:
            return {.name = "创建",
                    .group = MovePaths,
                    .treeValue = 17,
                    .schemeSlot = 18,
                    .routine = RunCreateColumn,
                    .toolbar = Neither,
                    .fitAfterExecution = kFitEveryColumn};
        case ColumnId::Split:
            return {.name = "分割",
                    .group = MovePaths,
                    .treeValue = 18,
                    .schemeSlot = 19,
                    .routine = RunSplit,
                    .toolbar = Neither,
                    .fitAfterExecution = kFitEveryColumn};
        case ColumnId::Merge:
            return {.name = "合并",
                    .group = MovePaths,
                    .treeValue = 19,
                    .schemeSlot = 20,
                    .routine = RunMerge,
                    .toolbar = Neither,
                    .fitAfterExecution = name};
        case ColumnId::PathTransfer:
            return {.name = "路径",
                    .group = MovePaths,
                    .treeValue = 24,
                    .schemeSlot = 24,
                    .routine = RunPathCopyMove,
                    .toolbar = Neither,
                    .fitAfterExecution = name};
        case ColumnId::Download:
            return {.name = "下载",
                    .group = More,
                    .treeValue = 20,
                    .schemeSlot = 21,
                    .routine = RunDownload,
                    .toolbar = Neither,
                    .fitAfterExecution = kFitEveryColumn};
        case ColumnId::Cipher:
            return {.name = "密钥",
                    .group = More,
                    .treeValue = 22,
                    .schemeSlot = 23,
                    .routine = RunCipherColumn,
                    .toolbar = MoveOnly,
                    .fitAfterExecution = name};
    }
    return ExtraColumnEntry(column);  // a column the build adds, or none: no name
}

constexpr std::array<ColumnDescriptor, kColumnCount> BuildColumnTable()
{
    std::array<ColumnDescriptor, kColumnCount> table{};
    for (int i = 0; i < kColumnCount; ++i) {
        table[static_cast<size_t>(i)] = ColumnEntry(static_cast<ColumnId>(i));
        table[static_cast<size_t>(i)].id = static_cast<ColumnId>(i);
    }
    return table;
}

constexpr std::array<ColumnDescriptor, kColumnCount> kColumnTable = BuildColumnTable();

static_assert(ColumnEntry(static_cast<ColumnId>(kColumnCount)).name == nullptr,
              "ColumnId has a column past kColumnCount: raise kProgramColumnCount (batch/run/Columns.h)");

// How many columns the table gives `value` as their tree value or scheme slot.
constexpr int ColumnsNumbered(int ColumnDescriptor::*number, int value)
{
    int count = 0;
    for (const ColumnDescriptor& entry : kColumnTable)
        count += entry.*number == value;
    return count;
}

// The column of each settings record, in the variant's order.
constexpr auto kRecordColumns = []<size_t... I>(std::index_sequence<I...>)
{
    return std::array{kColumnOfRecord<std::variant_alternative_t<I, ColumnSettings>>...};
}
(std::make_index_sequence<std::variant_size_v<ColumnSettings>>());

// Whether every record has its kColumnOfRecord line (a missing one has stopped the build already).
constexpr bool kEveryRecordHasItsColumn = [] {
    for (const ColumnId column : kRecordColumns)
        if (column == kNoColumnOfRecord)
            return false;
    return true;
}();

// How many settings records belong to `column`, and the variant index of the first.
struct RecordsOfColumn {
    int count = 0;
    size_t index = 0;
};
constexpr RecordsOfColumn FindRecordsOf(ColumnId column)
{
    RecordsOfColumn found;
    for (size_t i = 0; i < kRecordColumns.size(); ++i)
        if (kRecordColumns[i] == column && found.count++ == 0)
            found.index = i;
    return found;
}

// Whether a routine is none, or the rename run. Told apart as template arguments: a build with
// UBSan does not fold a comparison of function addresses in a constant expression.
template <ColumnRoutine routine>
inline constexpr bool kNoRoutine = false;
template <>
inline constexpr bool kNoRoutine<nullptr> = true;
template <ColumnRoutine routine>
inline constexpr bool kRunsRenames = false;
template <>
inline constexpr bool kRunsRenames<RunRenameColumns> = true;

// Every check of one column's entry. Each message names the place to mend; the compiler's
// "required from" line names the column (CheckColumn<ColumnId::...>).
template <ColumnId column>
constexpr bool CheckColumn()
{
    constexpr ColumnDescriptor entry = ColumnEntry(column);
    static_assert(entry.name != nullptr,
                  "the column has no entry in ColumnEntry (batch/run/Columns.cpp), or kProgramColumnCount "
                  "(batch/run/Columns.h) counts more columns than ColumnId has");
    if constexpr (entry.name != nullptr) {
        static_assert(
            entry.treeValue >= 1 && entry.treeValue <= kColumnCount,
            "the column's treeValue in ColumnEntry (batch/run/Columns.cpp) is outside 1..kColumnCount");
        static_assert(
            ColumnsNumbered(&ColumnDescriptor::treeValue, entry.treeValue) == 1,
            "another column's entry in ColumnEntry (batch/run/Columns.cpp) has this column's treeValue");
        static_assert(
            entry.schemeSlot >= 1 && entry.schemeSlot <= kColumnCount,
            "the column's schemeSlot in ColumnEntry (batch/run/Columns.cpp) is outside 1..kColumnCount");
        static_assert(
            ColumnsNumbered(&ColumnDescriptor::schemeSlot, entry.schemeSlot) == 1,
            "another column's entry in ColumnEntry (batch/run/Columns.cpp) has this column's schemeSlot");
        static_assert(
            column == ColumnId{} || ColumnEntry(ColumnId{static_cast<int>(column) - 1}).group <= entry.group,
            "the column's group in ColumnEntry (batch/run/Columns.cpp) comes before the group of the "
            "column above it in ColumnId: a new column goes at the end of ColumnId, in group More");
        static_assert(!kNoRoutine<entry.routine>,
                      "the column's entry in ColumnEntry (batch/run/Columns.cpp) names no routine");
    }

    constexpr RecordsOfColumn records = FindRecordsOf(column);
    static_assert(records.count != 0 || !kEveryRecordHasItsColumn,
                  "no settings record belongs to this column: add its record to the ColumnSettings variant "
                  "and its kColumnOfRecord line (batch/run/ColumnSettings.h)");
    static_assert(records.count < 2,
                  "two settings records give this column in kColumnOfRecord (batch/run/ColumnSettings.h)");
    if constexpr (records.count == 1 && entry.name != nullptr) {
        // A name column runs through RunRenameColumns, which renames with the record's rule: a
        // record without one would make the run a silent no-op, so it does not build.
        using Record = std::variant_alternative_t<records.index, ColumnSettings>;
        if constexpr (kRunsRenames<entry.routine>)
            static_assert(
                HasNameRule<Record>,
                "a name column's record needs its ApplyRule declaration in naming/rules/ColumnRules.h");
        else
            static_assert(
                !HasNameRule<Record>,
                "this record has an ApplyRule (naming/rules/ColumnRules.h), so its column's routine in "
                "ColumnEntry (batch/run/Columns.cpp) is RunRenameColumns");
    }
    return true;
}

static_assert([]<size_t... I>(std::index_sequence<I...>) {
    return (CheckColumn<static_cast<ColumnId>(I)>() && ...);
}(std::make_index_sequence<kColumnCount>()));

}  // namespace

const ColumnDescriptor& DescribeColumn(ColumnId column)
{
    return kColumnTable.at(static_cast<size_t>(column));
}

Text ColumnName(ColumnId column)
{
    return Text::FromUtf8(DescribeColumn(column).name);
}

std::optional<ColumnId> ColumnFromName(const Text& name)
{
    for (const ColumnDescriptor& entry : kColumnTable)
        if (Text::FromUtf8(entry.name) == name)
            return entry.id;
    return std::nullopt;
}

std::optional<ColumnId> ColumnFromTreeValue(int treeValue)
{
    for (const ColumnDescriptor& entry : kColumnTable)
        if (entry.treeValue == treeValue)
            return entry.id;
    return std::nullopt;
}

std::optional<ColumnId> ColumnFromSchemeSlot(int slot)
{
    for (const ColumnDescriptor& entry : kColumnTable)
        if (entry.schemeSlot == slot)
            return entry.id;
    return std::nullopt;
}

bool IsNameColumn(ColumnId column)
{
    return DescribeColumn(column).routine == RunRenameColumns;
}
