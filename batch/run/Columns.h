#pragma once
// The 24 columns (栏目): the operations of the function tree, each with its panel.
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

enum class ColumnId {
    // The eleven name columns.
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
    // The columns that change or create things.
    TextContent,   // 文本
    FileTimes,     // 时间x
    Attributes,    // 属性
    Shortcut,      // 快捷
    TagWrite,      // 曲目x
    Classify,      // 归类
    Cipher,        // 密钥
    Create,        // 创建
    Split,         // 分割
    Merge,         // 合并
    Download,      // 下载
    Image,         // 图片
    PathTransfer,  // 路径
    // A new column goes here, and kColumnCount grows by one.
};

constexpr int kColumnCount = 24;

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
    int treeValue = 0;           // 1..24: the value of its item in the function tree
    int schemeSlot = 0;          // 1..24: its list among the saved schemes (the stored order)
    ColumnRoutine routine = nullptr;
    ToolbarButtons toolbar = ToolbarButtons::NamePartAndMove;
    FittedColumns fitAfterExecution = 0;
};

const ColumnDescriptor& DescribeColumn(ColumnId column);

// The column's name as the function tree shows it.
Text ColumnName(ColumnId column);
std::optional<ColumnId> ColumnFromName(const Text& name);
std::optional<ColumnId> ColumnFromTreeValue(int treeValue);
std::optional<ColumnId> ColumnFromSchemeSlot(int slot);

bool IsNameColumn(ColumnId column);
