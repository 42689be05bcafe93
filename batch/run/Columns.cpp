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

#include <array>

namespace {

// The table of the columns. No default case: a column added to ColumnId without its entry does
// not compile (-Werror=switch).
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
    return {};  // not a column: no name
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

// Every tree value and every scheme slot from 1 to kColumnCount belongs to exactly one column.
constexpr bool NumbersEachColumnOnce(int ColumnDescriptor::*number)
{
    std::array<int, kColumnCount + 1> uses{};
    for (const ColumnDescriptor& entry : kColumnTable) {
        if (entry.name == nullptr)
            return false;
        const int value = entry.*number;
        if (value < 1 || value > kColumnCount || uses[static_cast<size_t>(value)]++ != 0)
            return false;
    }
    return true;
}

// ColumnId is the function tree's order, so a group's columns follow each other.
constexpr bool GroupsComeInTreeOrder()
{
    for (size_t i = 1; i < kColumnTable.size(); ++i)
        if (kColumnTable[i].group < kColumnTable[i - 1].group)
            return false;
    return true;
}

static_assert(ColumnEntry(static_cast<ColumnId>(kColumnCount)).name == nullptr,
              "ColumnId has more columns than kColumnCount says");
static_assert(NumbersEachColumnOnce(&ColumnDescriptor::treeValue), "two columns share a function-tree value");
static_assert(NumbersEachColumnOnce(&ColumnDescriptor::schemeSlot), "two columns share a scheme slot");
static_assert(GroupsComeInTreeOrder(), "ColumnId splits a function-tree group");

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
