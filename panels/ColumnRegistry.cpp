#include "panels/ColumnRegistry.h"

#include <stdexcept>

const std::vector<ColumnInfo>& AllColumns()
{
    static const std::vector<ColumnInfo> table = {
        {ColumnId::Common, 1, "常用"_t, "Common", 23, 1, false},
        {ColumnId::Replace, 2, "替换"_t, "Replace", 8, 3, false},
        {ColumnId::Delete, 3, "删除"_t, "Delete", 8, 4, false},
        {ColumnId::Insert, 4, "插入"_t, "Insert", 8, 5, false},
        {ColumnId::Clear, 5, "清除"_t, "Strip", 6, 6, true},
        {ColumnId::Convert, 6, "转换"_t, "Convert", 15, 7, false},
        {ColumnId::List, 7, "列表"_t, "List", 5, 8, false},
        {ColumnId::TagRename, 8, "曲目"_t, "TagRename", 3, 9, true},
        {ColumnId::TimeRename, 9, "时间"_t, "TimeRename", 5, 10, true},
        {ColumnId::Extract, 10, "提取"_t, "Extract", 25, 11, false},
        {ColumnId::TextContent, 11, "文本"_t, "TextContent", 31, 12, false},
        {ColumnId::FileTimes, 12, "时间x"_t, "FileTime", 6, 13, true},
        {ColumnId::Attributes, 13, "属性"_t, "Attribute", 4, 14, false},
        {ColumnId::Shortcut, 14, "快捷"_t, "Shortcut", 16, 15, false},
        {ColumnId::TagWrite, 15, "曲目x"_t, "TagEdit", 61, 16, true},
        {ColumnId::Classify, 16, "归类"_t, "Classify", 7, 17, false},
        {ColumnId::Create, 17, "创建"_t, "Create", 12, 18, false},
        {ColumnId::Split, 18, "分割"_t, "Split", 7, 19, false},
        {ColumnId::Merge, 19, "合并"_t, "Merge", 5, 20, false},
        {ColumnId::Download, 20, "下载"_t, "Download", 11, 21, false},
        {ColumnId::Image, 21, "图片"_t, "Image", 32, 22, false},
        {ColumnId::Cipher, 22, "密钥"_t, "Cipher", 6, 23, false},
        {ColumnId::Wildcard, 23, "通配"_t, "Wildcard", 2, 2, false},
        {ColumnId::PathTransfer, 24, "路径"_t, "PathTransfer", 3, 24, false},
    };
    return table;
}

const ColumnInfo& ColumnInfoOf(ColumnId column)
{
    for (const ColumnInfo& info : AllColumns())
        if (info.column == column)
            return info;
    throw std::out_of_range("unknown column");
}

std::optional<ColumnId> ColumnFromTreeValue(int treeValue)
{
    for (const ColumnInfo& info : AllColumns())
        if (info.treeValue == treeValue)
            return info.column;
    return std::nullopt;
}

std::optional<ColumnId> ColumnFromSchemeSlot(int slot)
{
    for (const ColumnInfo& info : AllColumns())
        if (info.schemeSlot == slot)
            return info.column;
    return std::nullopt;
}
