// The enums of the settings records that stand for a combo box's choice: each value is the index
// of its item (the settings texts and the schemes store that number), and a stored index past the
// list runs as it always has.

#include "PanelTestSupport.h"

#include "batch/columns/CipherSettings.h"
#include "batch/columns/ImageSettings.h"
#include "batch/columns/ShortcutSettings.h"
#include "batch/columns/TagEditSettings.h"
#include "batch/columns/TextContentSettings.h"
#include "batch/fileops/SplitMergeSettings.h"
#include "naming/rules/NameColumnSettings.h"
#include "panels/PanelFields.h"
#include "panels/SettingsText.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QTabWidget>

#include <string>
#include <utility>
#include <vector>

namespace {

// One item: the enum's value and the caption the item shows.
struct Item {
    int value;
    const char* caption;
};

template <typename Choice>
Item At(Choice value, const char* caption)
{
    return {static_cast<int>(value), caption};
}

struct ChoiceList {
    std::vector<ColumnId> columns;  // the panels that show the control
    const char* control;            // a combo box or a tab widget
    int firstValue;                 // the value of the first item (its index 0)
    std::vector<Item> items;        // every item, in order
};

std::vector<ChoiceList> ChoiceLists()
{
    const std::vector<ColumnId> allFour{ColumnId::Convert, ColumnId::Extract, ColumnId::TextContent,
                                        ColumnId::TagWrite};
    using MainName = CommonRenameSettings::MainName;
    using Content = TextContentSettings;
    return {
        {allFour,
         "组合框空格",
         0,
         {At(SpaceTrim::Keep, "(空格)"), At(SpaceTrim::Leading, "删除首部"),
          At(SpaceTrim::Trailing, "删除尾部"), At(SpaceTrim::Both, "删除首尾部"),
          At(SpaceTrim::All, "删除全部")}},
        {allFour,
         "组合框大小写",
         0,
         {At(LetterCase::Keep, "(大小写)"), At(LetterCase::Lower, "到小写"), At(LetterCase::Upper, "到大写"),
          At(LetterCase::FirstLetter, "全首大写"), At(LetterCase::Words, "单词首大写"),
          At(LetterCase::WordsRestLowered, "单词首大(其他小写)")}},
        {allFour,
         "组合框全半角",
         0,
         {At(WidthConversion::Keep, "(全半角)"), At(WidthConversion::ToHalf, "到半角"),
          At(WidthConversion::ToFull, "到全角")}},
        {allFour,
         "组合框繁简体",
         0,
         {At(ScriptConversion::None, "(繁简体)"), At(ScriptConversion::ToTraditional, "GBK简到繁"),
          At(ScriptConversion::ToSimplified, "GBK繁到简"),
          At(ScriptConversion::GbkToBig5Traditional, "GBK简到Big5"),
          At(ScriptConversion::GbkToBig5, "GBK繁到Big5"),
          At(ScriptConversion::Big5ToGbkSimplified, "Big5到GBK简"),
          At(ScriptConversion::Big5ToGbk, "Big5到GBK繁")}},
        {{ColumnId::Convert, ColumnId::TextContent},
         "组合框拼音",
         0,
         {At(PinyinStyle::None, "(汉字拼音)"), At(PinyinStyle::FirstCapitalised, "全首大写"),
          At(PinyinStyle::EachCapitalised, "拼音首大写"), At(PinyinStyle::Upper, "全部大写"),
          At(PinyinStyle::Lower, "全部小写")}},
        {{ColumnId::Convert, ColumnId::TextContent},
         "组合框数字",
         0,
         {At(DigitConversion::Keep, "(数字处理)"), At(DigitConversion::ToChineseNumerals, "数字到汉字"),
          At(DigitConversion::NumeralsToDigits, "汉字到数字")}},
        {{ColumnId::Convert},
         "组合框截取",
         0,
         {At(CutType::None, "(截取)"), At(CutType::Left, "取左边"), At(CutType::Middle, "取中间"),
          At(CutType::Right, "取右边")}},
        {{ColumnId::Extract},
         "组合框再截取",
         0,
         {At(CutType::None, "(再截取)"), At(CutType::Left, "取左边"), At(CutType::Middle, "取中间"),
          At(CutType::Right, "取右边")}},
        {{ColumnId::Extract},
         "组合框位置类型",
         static_cast<int>(CutType::Left),
         {At(CutType::Left, "取左边"), At(CutType::Middle, "取中间"), At(CutType::Right, "取右边")}},
        {{ColumnId::Extract},
         "选择夹",
         0,
         {At(ExtractRenameSettings::Mode::Markers, "元素区间"),
          At(ExtractRenameSettings::Mode::LineNumber, "指定行号"),
          At(ExtractRenameSettings::Mode::Regex, "正则匹配"),
          At(ExtractRenameSettings::Mode::Position, "指定位置")}},
        {{ColumnId::Common},
         "组合框主名",
         0,
         {At(MainName::OldAndNumber, "原主名＋编号"), At(MainName::TemplateAndNumber, "新主名＋编号"),
          At(MainName::TemplateOnly, "新主名自定义")}},
        {{ColumnId::Common},
         "组合框算法",
         0,
         {At(NumberOperation::None, "不运算"), At(NumberOperation::Add, "＋"),
          At(NumberOperation::Subtract, "－"), At(NumberOperation::Multiply, "×"),
          At(NumberOperation::Divide, "÷")}},
        {{ColumnId::TimeRename},
         "组合框对象",
         0,
         {At(ItemTime::System, "系统时间"), At(ItemTime::Created, "创建时间"),
          At(ItemTime::Modified, "修改时间"), At(ItemTime::Accessed, "访问时间")}},
        {{ColumnId::TextContent},
         "选择夹",
         0,
         {At(Content::Mode::Markers, "元素"), At(Content::Mode::Position, "位置"),
          At(Content::Mode::Replace, "替换"), At(Content::Mode::Convert, "转换")}},
        {{ColumnId::TextContent},
         "组合框位置类型",
         0,
         {At(Content::PositionType::FileStart, "开头"), At(Content::PositionType::FileEnd, "结尾"),
          At(Content::PositionType::LineStart, "行头"), At(Content::PositionType::LineEnd, "行尾"),
          At(Content::PositionType::BeforeCharacter, "位置"), At(Content::PositionType::BeforeText, "字前"),
          At(Content::PositionType::AfterText, "字后")}},
        {{ColumnId::TextContent},
         "组合框编码",
         0,
         {At(Content::TargetEncoding::Keep, "(编码)"),
          At(Content::TargetEncoding::ToUtf8Signed, "转到 UTF-8 签名"),
          At(Content::TargetEncoding::ToUtf16Le, "转到 Unicode Le"),
          At(Content::TargetEncoding::ToAnsi, "转到 ANSI")}},
        {{ColumnId::TagWrite}, "组1", 0, {At(kId3v1, "ID3v1"), At(kId3v2, "ID3v2"), At(kApeV2, "APEv2")}},
        {{ColumnId::TagWrite}, "组2", 0, {At(kId3v1, "ID3v1"), At(kId3v2, "ID3v2"), At(kApeV2, "APEv2")}},
        {{ColumnId::Image},
         "组合框不检查",
         0,
         {At(SizeCheck::None, "不检查"), At(SizeCheck::Smaller, "小于"), At(SizeCheck::Larger, "大于")}},
        {{ColumnId::Image},
         "组合框格式",
         kImageBmp,
         {At(kImageBmp, "Bmp系统位图"), At(kImageJpeg, "Jpg交换图像"), At(kImageGif, "Gif网络图形"),
          At(kImageTiff, "Tiff 富图像"), At(kImagePng, "Png网络位图")}},
        {{ColumnId::Shortcut},
         "组合框风格",
         0,
         {At(ShortcutWindowStyle::Normal, "常规"), At(ShortcutWindowStyle::Minimised, "最小化"),
          At(ShortcutWindowStyle::Maximised, "最大化")}},
        {{ColumnId::Image},
         "组合框截取方位",
         0,
         {At(Anchor::TopLeft, "左上"), At(Anchor::BottomLeft, "左下"), At(Anchor::TopRight, "右上"),
          At(Anchor::BottomRight, "右下"), At(Anchor::MiddleLeft, "左中"), At(Anchor::MiddleRight, "右中"),
          At(Anchor::TopMiddle, "上中"), At(Anchor::BottomMiddle, "下中"), At(Anchor::Centre, "中间")}},
        {{ColumnId::Image},
         "组合框水印方位",
         0,
         {At(Anchor::TopLeft, "左上"), At(Anchor::BottomLeft, "左下"), At(Anchor::TopRight, "右上"),
          At(Anchor::BottomRight, "右下"), At(Anchor::MiddleLeft, "左中"), At(Anchor::MiddleRight, "右中"),
          At(Anchor::TopMiddle, "上中"), At(Anchor::BottomMiddle, "下中"), At(Anchor::Centre, "中间")}},
        {{ColumnId::TagWrite},
         "组指令",
         0,
         {At(TagCopyCommand::Copy, ">复制>"), At(TagCopyCommand::Swap, ">交换<"),
          At(TagCopyCommand::Complement, ">互补<")}},
        {{ColumnId::Split},
         "组合框类型",
         0,
         {At(SplitMethod::ByParts, "按份数(支持任何文件)"), At(SplitMethod::ByBytes, "按字节(支持任何文件)"),
          At(SplitMethod::ByCharacters, "按字符数(只文本文件)"),
          At(SplitMethod::ByLines, "按段落行(只文本文件)"),
          At(SplitMethod::ByMarker, "按字符标记(只文本文件)")}},
        {{ColumnId::Cipher},
         "组合框算法",
         static_cast<int>(CipherAlgorithm::Des),
         {At(CipherAlgorithm::Des, "DES算法"), At(CipherAlgorithm::Rc4, "RC4算法")}},
    };
}

// The captions a combo box or a tab widget lists, in order.
std::vector<QString> Captions(QWidget* control)
{
    std::vector<QString> captions;
    if (const auto* combo = qobject_cast<QComboBox*>(control)) {
        for (int i = 0; i < combo->count(); ++i)
            captions.push_back(combo->itemText(i));
    } else if (const auto* pages = qobject_cast<QTabWidget*>(control)) {
        for (int i = 0; i < pages->count(); ++i)
            captions.push_back(pages->tabText(i).trimmed());
    }
    return captions;
}

}  // namespace

TEST(ComboChoices, EachValueIsTheIndexOfItsItem)
{
    MemoryPanels panels;
    for (const ChoiceList& list : ChoiceLists()) {
        for (const ColumnId column : list.columns) {
            SCOPED_TRACE(std::string(list.control) + " of column " +
                         std::to_string(static_cast<int>(column)));
            QWidget* control = Find<QWidget>(panels.Create(column), list.control);
            ASSERT_NE(control, nullptr);
            std::vector<QString> expected(list.items.size());
            for (const Item& item : list.items) {
                const int index = item.value - list.firstValue;
                ASSERT_TRUE(index >= 0 && index < static_cast<int>(expected.size())) << item.caption;
                expected[static_cast<size_t>(index)] = QString::fromUtf8(item.caption);
            }
            EXPECT_EQ(Captions(control), expected);
        }
    }
}

// An index an older or edited settings text stores past a combo box's list leaves the box showing
// nothing (index -1); the run then does what it did before the choices were enums.
TEST(ComboChoices, AStoredIndexPastTheListRunsAsBefore)
{
    struct Case {
        const char* what;
        ColumnId column;
        std::vector<std::pair<const char*, const char*>> fields;  // control and stored text
        const char* pastControl;                                  // stored as 9 instead
        const char* name;
        const char* preview;
    };
    const Case cases[] = {
        {"cut",
         ColumnId::Convert,
         {{"组合框截取", "1"}, {"编辑框数目", "2"}},
         "组合框截取",
         "abcd.txt",
         "abcd.txt"},
        {"spaces", ColumnId::Convert, {{"组合框空格", "4"}}, "组合框空格", "a b.txt", "a b.txt"},
        {"letter case", ColumnId::Convert, {{"组合框大小写", "2"}}, "组合框大小写", "ab.txt", "ab.txt"},
        {"width", ColumnId::Convert, {{"组合框全半角", "2"}}, "组合框全半角", "ab.txt", "ab.txt"},
        {"script", ColumnId::Convert, {{"组合框繁简体", "1"}}, "组合框繁简体", "发展.txt", "发展.txt"},
        {"digits", ColumnId::Convert, {{"组合框数字", "1"}}, "组合框数字", "12.txt", "12.txt"},
        // Pinyin is on for any value but the first item's: the syllables come in lower case.
        {"pinyin", ColumnId::Convert, {{"组合框拼音", "3"}}, "组合框拼音", "中国.txt", "zhong guo.txt"},
        {"main name",
         ColumnId::Common,
         {{"选择框改主名", "真"}, {"组合框主名", "2"}, {"编辑框新主名", "new"}},
         "组合框主名",
         "a1.txt",
         "a1.txt"},
        // Any operation past the list divides, as ÷ does: 12 / 4 in place of the digits.
        {"operation",
         ColumnId::Common,
         {{"选择框改主名", "真"},
          {"选择框数字", "真"},
          {"选择框小写", "真"},
          {"编辑框零数", "0"},
          {"选择框附加", "假"},
          {"选择框指定位置", "真"},
          {"编辑框位置", "1"},
          {"组合框算法", "1"},
          {"编辑框算值", "4"},
          {"选择框替换", "真"}},
         "组合框算法",
         "a12.txt",
         "a3.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        PanelSession session(dir / "z.ini");
        MemoryFileList list;
        list.AddRow(Text("/tmp/list"), Text::FromUtf8(c.name));
        session.panel->SetFileList(&list);
        ASSERT_TRUE(session.panel->ShowColumn(c.column));
        // The fresh panel's text with the case's fields stored.
        const PanelFieldList& fields = *FieldListOf(c.column);
        std::vector<Text> values = SplitSettingsText(session.panel->CurrentColumnSettingsText(),
                                                     static_cast<int>(fields.fields.size()));
        for (size_t i = 0; i < fields.fields.size(); ++i)
            for (const auto& [control, text] : c.fields)
                if (fields.fields[i].control == Text::FromUtf8(control))
                    values[i] = std::string(control) == c.pastControl ? Text("9") : Text::FromUtf8(text);
        session.panel->ApplyColumnSettingsText(JoinSettingsFields(values), false);
        EXPECT_EQ(session.Control<QComboBox>(c.pastControl)->currentIndex(), -1);
        session.panel->Preview();
        EXPECT_EQ(list.CellText(0, kColumnPreview), Text::FromUtf8(c.preview));
        session.panel->SetFileList(nullptr);
    }
}
