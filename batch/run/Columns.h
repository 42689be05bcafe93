#pragma once
// The columns (栏目): the operations of the function tree, each with its panel.
//
// Every column is described once, in the table of Columns.cpp (DescribeColumn): its name, its
// places in the function tree and among the scheme lists, the routine that runs it, the execute
// toolbar buttons it allows and the list columns its execution fits. The panels add their part
// in their own layer: panels/ColumnRegistry.cpp (field list, loader order) and
// panels/ui/ColumnPanels.cpp (the panel's class). docs/architecture.md, "Adding a column", lists
// every step.

#include "batch/run/FileListAccess.h"
#include "core/text/Text.h"

#include <cstdint>
#include <initializer_list>
#include <optional>

class BatchRun;

// In the function tree's order: the tree lists the columns in this order under their groups.
enum class ColumnId {
    // 文件改名
    Common,      // 常用
    Wildcard,    // 通配
    Replace,     // 替换
    Delete,      // 删除
    Insert,      // 插入
    Clear,       // 清除
    Convert,     // 转换
    List,        // 列表
    TagRename,   // 曲目
    TimeRename,  // 时间
    Extract,     // 提取
    // 内容写入
    TextContent,  // 文本
    FileTimes,    // 时间x
    Attributes,   // 属性
    Shortcut,     // 快捷
    TagWrite,     // 曲目x
    Image,        // 图片
    // 路径转移
    Classify,      // 归类
    Create,        // 创建
    Split,         // 分割
    Merge,         // 合并
    PathTransfer,  // 路径
    // 更多应用
    Download,  // 下载
    Cipher,    // 密钥
    // A new column goes here (the end of the tree, so that a stored choice of a tree item keeps
    // its column), and kProgramColumnCount grows by one.
};

// The program's columns: every value of ColumnId. A build may add columns after them
// (<ExtraColumns.h> below); kColumnCount counts those too.
constexpr int kProgramColumnCount = 24;

// The function tree's groups, in the tree's order.
enum class FunctionGroup {
    Rename,        // 文件改名
    WriteContent,  // 内容写入
    MovePaths,     // 路径转移
    More,          // 更多应用
};
constexpr int kFunctionGroupCount = 4;

// The routine that carries out a run of the column (BatchServices' ColumnExecutors starts with
// these); false when it did nothing for the run.
using ColumnRoutine = bool (*)(BatchRun& run);

// How the execute toolbar's buttons 改名 (the name part) and 转移 (move into the target folder)
// stand while the column's panel is shown.
enum class ToolbarButtons {
    NamePartAndMove,  // both on, except both off while 替换 replaces in the whole path
    MoveOnly,         // 改名 off, 转移 on
    NoNamePart,       // 改名 off, 转移 as it stood
    Neither,          // both off
};

// The list columns an execution fits to their new texts: a set of ListColumn bits, or every
// column. A run with a target folder fits 所在文件夹 too.
using FittedColumns = std::uint32_t;
constexpr FittedColumns Fit(std::initializer_list<ListColumn> columns)
{
    FittedColumns set = 0;
    for (ListColumn column : columns)
        set |= FittedColumns{1} << column;
    return set;
}
inline constexpr FittedColumns kFitEveryColumn = ~FittedColumns{0};

struct ColumnDescriptor {
    ColumnId id = ColumnId::Common;
    const char* name = nullptr;  // UTF-8: its name and its key in the sections 栏目 and 方案
    FunctionGroup group = FunctionGroup::Rename;
    const char* treeCaption = nullptr;  // UTF-8: its item's text in the function tree, when not its name
    int treeValue = 0;                  // 1..kColumnCount: the value of its item in the function tree
    int schemeSlot = 0;  // 1..kColumnCount: its list among the saved schemes (the stored order)
    ColumnRoutine routine = nullptr;
    ToolbarButtons toolbar = ToolbarButtons::NamePartAndMove;
    FittedColumns fitAfterExecution = 0;
};

const ColumnDescriptor& DescribeColumn(ColumnId column);

// The column's name: 时间x and 曲目x are the items the function tree shows as 时间 and 曲目.
Text ColumnName(ColumnId column);
std::optional<ColumnId> ColumnFromName(const Text& name);
std::optional<ColumnId> ColumnFromTreeValue(int treeValue);
std::optional<ColumnId> ColumnFromSchemeSlot(int slot);

bool IsNameColumn(ColumnId column);

// What kColumnOfRecord gives a record without its line: no column. The build stops at that
// record's own message; the checks of the columns' records (batch/run/Columns.cpp) then keep quiet
// instead of blaming the column the record would otherwise seem to belong to.
inline constexpr ColumnId kNoColumnOfRecord = ColumnId{-1};

// The column a settings record belongs to: one line per record, in batch/run/ColumnSettings.h for
// the program's records. A record without its line does not compile.
template <typename Record>
inline constexpr ColumnId kColumnOfRecord = [] {
    static_assert(sizeof(Record) == 0,
                  "this settings record has no kColumnOfRecord line in batch/run/ColumnSettings.h");
    return kNoColumnOfRecord;
}();

// The columns this build adds after the program's own, found on the include path: the program's
// folder (batch/run/extra/) adds none; the test build compiles the engines a second time with
// tests/trialcolumn/ in its place, which adds the trial column. Only this header includes it.
#include <ExtraColumns.h>

constexpr int kColumnCount = kProgramColumnCount + kExtraColumnCount;
