#include "naming/store/PlaceholderTreeLayout.h"

Text AllPlaceholdersCaption()
{
    return "全部元符"_t;
}

const std::vector<PlaceholderTreeGroup>& PlaceholderTreeLayout()
{
    static const std::vector<PlaceholderTreeGroup> layout = {
        {"文件名称"_t, {0, 1, 2, 3, 4, 5, 6}},
        {"摘要序列"_t, {11, 10, 9, 8, 7, 16, 15, 14, 13, 12}},
        {"数值数量"_t, {17, 18, 19, 20, 21, 22, 23}},
        {"随机字符"_t, {24, 25, 26, 27, 28, 29}},
        {"时间日期"_t, {30, 31, 32, 33}},
        {"提取文件"_t, {36, 37, 38, 39}},
        {"媒体信息"_t, {40, 41, 42, 43}},
        {"综合功能"_t, {34, 35}},
    };
    return layout;
}
