#include "naming/store/PlaceholderRoots.h"

#include <cstring>

namespace {

struct RootRow {
    const char* name;
    int parameterCount;
    const char* defaultText;  // nullptr: no default
    const char* category;
};

// Slot order. The timestamp default is shared by the four time roots.
#define ZB_TIME_DEFAULT ",<年>-<月>-<日> <时>-<分>-<秒>,真,,真,真"
constexpr RootRow kRows[kRootCount] = {
    {"全路径", 2, nullptr, "文件名称"},
    {"父目录段", 2, nullptr, "文件名称"},
    {"父目录名", 2, nullptr, "文件名称"},
    {"文件名", 2, nullptr, "文件名称"},
    {"主名", 2, nullptr, "文件名称"},
    {"副名", 2, nullptr, "文件名称"},
    {"截取转换", 19, nullptr, "文件名称"},
    {"名称Md5", 2, nullptr, "摘要序列"},
    {"名称Md4", 2, nullptr, "摘要序列"},
    {"名称Crc32", 1, nullptr, "摘要序列"},
    {"名称Md2", 2, nullptr, "摘要序列"},
    {"名称Sha1", 1, nullptr, "摘要序列"},
    {"内容Md5", 2, nullptr, "摘要序列"},
    {"内容Md4", 2, nullptr, "摘要序列"},
    {"内容Crc32", 1, nullptr, "摘要序列"},
    {"内容Md2", 2, nullptr, "摘要序列"},
    {"内容Sha1", 1, nullptr, "摘要序列"},
    {"编号", 16, ",真,真,1,1,,,,,3,真", "数值数量"},
    {"字数", 3, ",1,真,真", "数值数量"},
    {"行数", 1, ",1", "数值数量"},
    {"空格数", 1, ",1", "数值数量"},
    {"某符数", 3, ",1,测试文本,真", "数值数量"},
    {"大小", 2, ",1", "数值数量"},
    {"属性值", 2, ",真, ,", "数值数量"},
    {"随机数字", 2, ",8", "随机字符"},
    {"随机字母", 3, ",8", "随机字符"},
    {"随机数母", 5, ",8", "随机字符"},
    {"随机汉数", 2, ",8", "随机字符"},
    {"随机汉字", 6, ",8,0,38,38,任何0_0字符", "随机字符"},
    {"随机词组", 3, ",建议给┊文件地址,┊", "随机字符"},
    {"系统时间", 5, ZB_TIME_DEFAULT, "时间日期"},
    {"创建时间", 5, ZB_TIME_DEFAULT, "时间日期"},
    {"修改时间", 5, ZB_TIME_DEFAULT, "时间日期"},
    {"访问时间", 5, ZB_TIME_DEFAULT, "时间日期"},
    {"类型信息", 0, nullptr, "综合功能"},
    {"字体名称", 0, nullptr, "综合功能"},
    {"元素区间", 10, ",<title>,</title>", "提取文件"},
    {"指定行号", 10, ",1,真,真", "提取文件"},
    {"指定位置", 7, ",1,,10", "提取文件"},
    {"正则匹配", 13, nullptr, "提取文件"},
    {"图片宽度", 0, nullptr, "媒体信息"},
    {"图片高度", 0, nullptr, "媒体信息"},
    {"媒体时长", 1, nullptr, "媒体信息"},
    {"曲目标签", 7, ",<歌手> - <歌名>,真,真", "媒体信息"},
};
#undef ZB_TIME_DEFAULT

const std::array<RootPlaceholder, kRootCount>& Roots()
{
    static const std::array<RootPlaceholder, kRootCount> roots = [] {
        std::array<RootPlaceholder, kRootCount> out;
        for (int i = 0; i < kRootCount; ++i) {
            const RootRow& row = kRows[i];
            RootPlaceholder& root = out[static_cast<size_t>(i)];
            root.name = Text::FromUtf8(row.name);
            root.parameterCount = row.parameterCount;
            root.hasDefault = row.defaultText != nullptr;
            if (row.defaultText)
                root.defaultText = Text::FromUtf8(row.defaultText);
            root.category = Text::FromUtf8(row.category);
        }
        return out;
    }();
    return roots;
}

}  // namespace

const RootPlaceholder& RootOf(int slot)
{
    return Roots().at(static_cast<size_t>(slot));
}

int SlotOfRootName(const Text& name)
{
    for (int i = 0; i < kRootCount; ++i)
        if (Roots()[static_cast<size_t>(i)].name == name)
            return i;
    return -1;
}

const std::array<int, kRootCount>& PersistOrder()
{
    // The name digests are listed before the content digests, the four whose parameter count
    // is 1 after both groups of three.
    static constexpr std::array<int, kRootCount> kOrder = {
        0,  1,  2,  3,  4,  5,  6,  7,  8,  10, 12, 13, 15, 9,  11, 14, 16, 17, 18, 19, 20, 21,
        22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43};
    return kOrder;
}
