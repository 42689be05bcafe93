#pragma once
// The settings records of the name columns: a panel hands the run the record of its column, the
// run prepares it and the column's rule reads it row by row. Fields marked "from the panel" are
// only the input of that preparation; the rules read the prepared ones.
//
// A record that needs work before the first row (counters, compiled patterns, an opened list)
// declares its PrepareForRun here, and batch/names/NameSettingsPreparation.cpp defines it: a
// definition there without this declaration does not compile, so the run can never silently
// skip it. A record without one goes to its rule as the panel gave it.
//
// Numbers are the integers typed into the panel's edit boxes (leading number, 0 when none).
// A combo box gives an enum whose values are its items' indexes (-1 when it shows nothing).

#include "core/regex/ScriptRegex.h"
#include "core/text/Text.h"
#include "core/text/TextFiles.h"
#include "naming/convert/TextConversionChoices.h"
#include "naming/expand/DateTemplate.h"
#include "naming/expand/DigitGroups.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

// The numbering group of the 常用 panel, read by RenameEngine::CommonColumnNumber.
struct NumberingSettings {
    bool digitsOrLetters = false;  // digits (or Chinese numerals); else letters
    bool onLeft = false;           // the number goes left of the main name
    bool lowerCase = false;        // letters in lower case; with digits: Arabic, else Chinese
    int64_t start = 0;
    int64_t step = 0;
    int64_t current = 0;      // the running value; preparation sets it to start
    bool atPosition = false;  // take the number from a digit group of the name
    int64_t position = 0;     // 1 first group, -1 last, 0 the sum of all groups
    NumberOperation operation = NumberOperation::None;
    int64_t operand = 0;
    bool replaceAtPosition = false;  // put the number in place of the group it came from
    int64_t zeroCount = 0;
    bool autoAlign = false;  // keep only the last zeroCount + 1 characters
    bool restartPerFolder = false;
    bool traditional = false;
    bool money = false;
    bool append = false;  // from the panel: 选择框附加; preparation empties appendText without it
    Text appendText;
    bool appendLeft = false;
};

// Panel 常用.
struct CommonRenameSettings {
    // 组合框主名: 原主名＋编号, 新主名＋编号, 新主名自定义.
    enum class MainName : int { OldAndNumber = 0, TemplateAndNumber, TemplateOnly };

    bool changeMainName = false;
    MainName mainNameMode = MainName::OldAndNumber;
    Text mainNameTemplate;
    std::optional<NumberingSettings> numbering;  // preparation drops it with TemplateOnly
    bool changeExtension = false;
    Text newExtension;

    void PrepareForRun();
};

// Panel 替换.
struct ReplaceRenameSettings {
    Text findText;  // items separated by "|", or one pattern with useRegex
    Text replacement;
    int64_t count = -1;  // -1: every occurrence (preparation makes 0 or less -1)
    bool replacePath = false;
    bool keepOriginal = false;
    bool useRegex = false;
    bool ignoreCase = false;
    bool global = false;
    ScriptRegex regex;  // compiled by preparation with useRegex

    void PrepareForRun();
};

// Panel 删除.
struct DeleteRenameSettings {
    bool forward = false;
    bool byText = false;
    Text text;
    int64_t position = 0;
    bool deleteLeft = false;
    bool includeText = false;
    bool ignoreCase = false;
    int64_t count = 0;
    Text replacement;
    bool textStartsDoubleByte = false;  // prepared from text

    void PrepareForRun();
};

// Panel 插入.
struct InsertRenameSettings {
    bool forward = false;
    int64_t position = 0;
    Text text;
    bool skipOutOfRange = false;
    bool forceLength = false;
    bool byCharacters = false;
    int64_t length = 0;
    bool cutLeft = false;
};

// What the 清除 panel asks for.
struct ClearPanelChoice {
    bool presetsOn = false;          // 选择框预设集
    std::vector<bool> presetTicked;  // 列表框预设集, item by item
    bool charactersOn = false;       // 选择框字符集
    Text characters;                 // 编辑框字符集
    bool codesOn = false;            // 选择框代码集
    Text codes;                      // 编辑框代码集
};

// Panel 清除.
struct ClearRenameSettings {
    ClearPanelChoice choice;  // from the panel; preparation assembles the fields below
    Text codeSet;
    bool allSingleByte = false;
    bool allDoubleByte = false;

    void PrepareForRun();
};

// Panel 转换.
struct ConvertRenameSettings {
    CutType cutMode = CutType::None;  // None to Right
    int64_t cutPosition = 0;
    int64_t cutCount = 0;
    SpaceTrim spaces = SpaceTrim::Keep;
    LetterCase letterCase = LetterCase::Keep;
    WidthConversion width = WidthConversion::Keep;
    ScriptConversion script = ScriptConversion::None;
    PinyinStyle pinyin = PinyinStyle::None;
    bool initialsOnly = false;
    Text pinyinSeparator;
    DigitConversion digits = DigitConversion::Keep;
    bool traditional = false;
    bool money = false;
    bool singleDigit = false;
    bool zeroChar = false;

    void PrepareForRun();
};

// Panel 列表.
struct ListRenameSettings {
    // From the panel.
    bool manual = false;     // 单选框手动: the names typed in manualNames; else the file listPath
    Text manualNames;        // 编辑框手动
    Text listPath;           // 编辑框路径
    bool recombine = false;  // 选择框再组合
    Text recombineTemplate;  // 编辑框再组合
    // Prepared.
    std::shared_ptr<LineFile> listFile;  // positioned at the next name
    Text templateText;                   // "?" when no recombination template is set

    void PrepareForRun();
};

// Panel 曲目.
struct TagRenameSettings {
    Text templateText;
    bool preferId3v1 = false;
    bool completeFromOther = false;
};

// Panel 时间.
struct TimeRenameSettings {
    Text templateText;
    bool padZeros = false;
    bool toChinese = false;
    bool singleDigit = false;
    bool traditional = false;  // the panel has no control for it
    bool zeroChar = false;
    ItemTime timeSource = ItemTime::System;

    void PrepareForRun();
};

// Panel 提取.
struct ExtractRenameSettings {
    // The page of 选择夹: 元素区间, 指定行号, 正则匹配, 指定位置.
    enum class Mode : int { Markers = 0, LineNumber, Regex, Position };

    Mode mode = Mode::Markers;
    Text headText;
    Text tailText;
    bool ignoreCase = false;
    int64_t lineNumber = 0;
    bool emptyTakesNext = false;
    bool spacesAreEmpty = false;
    Text pattern;
    bool multiline = false;
    bool global = false;
    int64_t matchIndex = 0;
    int subMatchIndex = 0;                 // a byte value
    CutType positionMode = CutType::None;  // Left to Right
    int64_t startPosition = 0;
    int64_t count = 0;
    SpaceTrim spaces = SpaceTrim::Keep;
    LetterCase letterCase = LetterCase::Keep;
    WidthConversion width = WidthConversion::Keep;
    ScriptConversion script = ScriptConversion::None;
    CutType recutMode = CutType::None;  // None to Right
    int64_t recutPosition = 0;
    int64_t recutCount = 0;
    Text templateText;

    void PrepareForRun();
};

// Panel 通配.
struct WildcardRenameSettings {
    // From the panel.
    Text wildcard;      // 编辑框通配: "*" matches anything
    Text resultByStar;  // 编辑框结果: "*1", "*2" … stand for what each "*" matched
    // Prepared.
    Text pattern;         // the wildcard as a regular expression
    Text resultTemplate;  // the result with group references
    ScriptRegex regex;

    void PrepareForRun();
};
