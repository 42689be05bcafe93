#include "browser/list/SortKinds.h"

Text SortKindCaption(SortKind kind)
{
    static const char* const kCaptions[kSortKindCount] = {
        "按文本型",   "按数值型",         "按日期时间型",     "按逻辑型",   "按文件大小",
        "按图标类型", "按增强数值型",     "按文本长度",       "按字符数目", "按图片宽度",
        "按图片高度", "按图片宽高(相加)", "按图片宽高(相乘)", "按文件类型"};
    const int index = static_cast<int>(kind);
    return index >= 0 && index < kSortKindCount ? Text::FromUtf8(kCaptions[index]) : Text();
}

SortKind HeaderSortKind(ListColumn column)
{
    switch (column) {
        case kColumnSize:
            return SortKind::FileSize;
        case kColumnCreated:
        case kColumnModified:
        case kColumnAccessed:
            return SortKind::DateTime;
        default:
            return SortKind::Text;
    }
}
