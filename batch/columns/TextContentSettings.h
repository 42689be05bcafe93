#pragma once
// The settings record of the column 文本, as its panel hands it to the run: the page shown
// decides the edit, and only that page's fields (and keepUndo) are filled.

#include "core/text/Text.h"
#include "naming/convert/TextConversions.h"

struct TextContentSettings {
    // The page of 选择夹.
    enum class Mode : int { Markers = 0, Position = 1, Replace = 2, Convert = 3 };
    // 组合框位置类型: 开头, 结尾, 行头, 行尾, 位置, 字前, 字后.
    enum class PositionType : int {
        FileStart = 0,
        FileEnd,
        LineStart,
        LineEnd,
        BeforeCharacter,
        BeforeText,
        AfterText
    };
    // 组合框编码: (编码), 转到 UTF-8 签名, 转到 Unicode Le, 转到 ANSI.
    enum class TargetEncoding : int { Keep = 0, ToUtf8Signed, ToUtf16Le, ToAnsi };

    Mode mode = Mode::Markers;
    bool keepUndo = true;  // 支持撤销内容修改
    bool ignoreCase = false;

    // Markers: the template written between the first head marker and the first tail marker after it.
    Text headMarker;
    Text tailMarker;
    // Markers and position: the text to write (a template).
    Text insertTemplate;

    PositionType positionType = PositionType::FileStart;
    int position = 1;  // line, character or occurrence number, from 1
    Text locateText;   // the text whose occurrences BeforeText and AfterText count

    Text matchText;         // the text or pattern to replace
    Text replaceTemplate;   // its replacement (a template)
    int replaceCount = -1;  // plain replacement: how many, -1 every occurrence
    bool useRegex = false;
    bool multiline = false;
    bool global = true;

    TextConversionOptions conversions;
    TargetEncoding targetEncoding = TargetEncoding::Keep;
};
