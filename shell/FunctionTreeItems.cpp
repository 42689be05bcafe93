#include "shell/FunctionTreeItems.h"

const std::vector<FunctionTreeItem>& FunctionTreeItems()
{
    static const std::vector<FunctionTreeItem> items = {
        {"文件改名"_t, 0}, {"常用"_t, 1},     {"通配"_t, 23}, {"替换"_t, 2},  {"删除"_t, 3},  {"插入"_t, 4},
        {"清除"_t, 5},     {"转换"_t, 6},     {"列表"_t, 7},  {"曲目"_t, 8},  {"时间"_t, 9},  {"提取"_t, 10},
        {"内容写入"_t, 0}, {"文本"_t, 11},    {"时间"_t, 12}, {"属性"_t, 13}, {"快捷"_t, 14}, {"曲目"_t, 15},
        {"图片"_t, 21},    {"路径转移"_t, 0}, {"归类"_t, 16}, {"创建"_t, 17}, {"分割"_t, 18}, {"合并"_t, 19},
        {"路径"_t, 24},    {"更多应用"_t, 0}, {"下载"_t, 20}, {"密钥"_t, 22},
    };
    return items;
}

int ColumnItemForChoice(int index)
{
    const auto& items = FunctionTreeItems();
    while (index >= 0 && index < static_cast<int>(items.size())) {
        if (!items[static_cast<size_t>(index)].IsGroup())
            return index;
        ++index;
    }
    return -1;
}
