#include "batch/run/Columns.h"

#include <array>

namespace {

const std::array<const char*, kColumnCount>& Names()
{
    static const std::array<const char*, kColumnCount> names = {
        "常用",  "通配", "替换", "删除",  "插入", "清除", "转换", "列表", "曲目", "时间", "提取", "文本",
        "时间x", "属性", "快捷", "曲目x", "归类", "密钥", "创建", "分割", "合并", "下载", "图片", "路径"};
    return names;
}

}  // namespace

Text ColumnName(ColumnId column)
{
    return Text::FromUtf8(Names()[static_cast<size_t>(column)]);
}

std::optional<ColumnId> ColumnFromName(const Text& name)
{
    for (int i = 0; i < kColumnCount; ++i)
        if (ColumnName(static_cast<ColumnId>(i)) == name)
            return static_cast<ColumnId>(i);
    return std::nullopt;
}

bool IsNameColumn(ColumnId column)
{
    return static_cast<int>(column) <= static_cast<int>(ColumnId::Extract);
}
