#pragma once
// The choices of the text conversion combo boxes that the panels 转换, 提取, 文本 and 曲目x share
// (their lists are the same), and that the conversion placeholders take as numbers. Each value is
// the index of its item in the combo box: the settings texts and the schemes store that number,
// so the values never change. A combo box set from a number past its list shows nothing and gives
// -1; every step says what it does with such a value.

#include "core/text/ChineseScript.h"  // ScriptConversion, 组合框繁简体

// 组合框空格.
enum class SpaceTrim : int {
    Keep = 0,  // (空格)
    Leading,   // 删除首部
    Trailing,  // 删除尾部
    Both,      // 删除首尾部
    All        // 删除全部
};

// 组合框大小写.
enum class LetterCase : int {
    Keep = 0,         // (大小写)
    Lower,            // 到小写
    Upper,            // 到大写
    FirstLetter,      // 全首大写: the text's first letter
    Words,            // 单词首大写
    WordsRestLowered  // 单词首大(其他小写)
};

// 组合框全半角.
enum class WidthConversion : int {
    Keep = 0,  // (全半角)
    ToHalf,    // 到半角
    ToFull     // 到全角
};

// 组合框拼音.
enum class PinyinStyle : int {
    None = 0,          // (汉字拼音)
    FirstCapitalised,  // 全首大写: only the text's first syllable
    EachCapitalised,   // 拼音首大写
    Upper,             // 全部大写
    Lower              // 全部小写
};

// 组合框数字.
enum class DigitConversion : int {
    Keep = 0,           // (数字处理)
    ToChineseNumerals,  // 数字到汉字
    NumeralsToDigits    // 汉字到数字
};

// The cut of a text: 组合框截取 and 组合框再截取 list None to Right; 提取's 组合框位置类型 lists
// Left to Right (its index + 1). The marker cuts are the 截取转换 placeholder's.
enum class CutType : int {
    None = 0,    // (截取)
    Left,        // 取左边
    Middle,      // 取中间
    Right,       // 取右边
    BeforeText,  // the bytes before locateText
    AfterText    // the bytes after it
};

// The reading of a text's leading number; only placeholders ask for it.
enum class NumberMode : int { Keep = 0, Integer, Real, NotNegative, NotPositive, Negated };
