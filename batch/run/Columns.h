#pragma once
// The 24 columns (栏目): the operations of the function tree, each with its panel.

#include "core/text/Text.h"

#include <optional>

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
};

constexpr int kColumnCount = 24;

// The column's name as the function tree shows it.
Text ColumnName(ColumnId column);
std::optional<ColumnId> ColumnFromName(const Text& name);

bool IsNameColumn(ColumnId column);
