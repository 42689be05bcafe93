#pragma once
// The fourteen ways the file list can be sorted, in the order of the sort popup's check list
// 选择列表框排序, with their captions; a header click uses text, date-time or size by column.

#include "batch/run/FileListAccess.h"
#include "core/text/Text.h"

enum class SortKind : int {
    Text = 0,          // 按文本型: bytes, unsigned (GB18030 code order, letter case counts)
    Number = 1,        // 按数值型: the text's leading number
    DateTime = 2,      // 按日期时间型
    Boolean = 3,       // 按逻辑型: "真" after everything else
    FileSize = 4,      // 按文件大小
    IconType = 5,      // 按图标类型
    DigitGroup = 6,    // 按增强数值型: NumberInText with the popup's group index
    TextLength = 7,    // 按文本长度: bytes
    CharCount = 8,     // 按字符数目
    PictureWidth = 9,  // 按图片宽度
    PictureHeight = 10,
    PictureSum = 11,      // width + height
    PictureProduct = 12,  // width x height
    FileType = 13,        // 按文件类型: the extension's bytes
};
inline constexpr int kSortKindCount = 14;

// The caption of a kind in the sort popup.
Text SortKindCaption(SortKind kind);
// The kind a click on a column's header sorts with.
SortKind HeaderSortKind(ListColumn column);
