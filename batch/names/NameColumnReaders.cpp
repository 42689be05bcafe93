#include "batch/names/NameColumnReaders.h"

#include "batch/run/PathText.h"
#include "core/regex/WildcardPattern.h"
#include "core/text/TextReaders.h"
#include "naming/rules/ClearCodeSets.h"

#include <string>

namespace {

// A double-byte character leads with a byte of 0x80 or above.
bool StartsDoubleByte(const Text& text)
{
    return !text.empty() && text.at(0) >= 0x80;
}

Text ReplaceAll(const Text& text, const Text& what, const Text& with)
{
    std::string s = text.bytes();
    for (size_t at = s.find(what.bytes()); at != std::string::npos;
         at = s.find(what.bytes(), at + with.size()))
        s.replace(at, what.size(), with.bytes());
    return Text::FromBytes(std::move(s));
}

long CountStars(const Text& text)
{
    long n = 0;
    for (char c : text.bytes())
        n += c == '*';
    return n;
}

}  // namespace

void ReadCommonColumnSettings(const PanelValues& p, CommonRenameSettings& s)
{
    s.inUse = true;
    s.changeMainName = p.Checked("选择框改主名"_t);
    s.mainNameMode = p.Index("组合框主名"_t);
    s.mainNameTemplate = p.TextOf("编辑框新主名"_t);
    if (s.mainNameMode != 2) {
        NumberingSettings n;
        n.digitsOrLetters = p.Checked("选择框数字"_t);
        n.onLeft = p.Checked("选择框左边"_t);
        n.lowerCase = p.Checked("选择框小写"_t);
        n.start = p.Number("编辑框初始"_t);
        n.step = p.Number("编辑框间隔"_t);
        n.current = n.start;
        n.atPosition = p.Checked("选择框指定位置"_t) && p.Enabled("选择框指定位置"_t);
        n.position = p.Number("编辑框位置"_t);
        n.operation = p.Index("组合框算法"_t);
        n.operand = p.Number("编辑框算值"_t);
        n.replaceAtPosition = p.Checked("选择框替换"_t);
        n.zeroCount = p.Number("编辑框零数"_t);
        n.autoAlign = p.Checked("选择框校准"_t);
        n.restartPerFolder = p.Checked("选择框独立"_t);
        n.traditional = p.Checked("选择框繁体"_t);
        n.money = p.Checked("选择框金额"_t);
        n.appendText = p.Checked("选择框附加"_t) ? p.TextOf("编辑框附加内容"_t) : Text();
        n.appendLeft = p.Checked("选择框附加左边"_t);
        s.numbering = n;
    }
    s.changeExtension = p.Checked("选择框改副名"_t);
    s.newExtension = p.TextOf("编辑框新副名"_t);
}

void ReadReplaceColumnSettings(const PanelValues& p, ReplaceRenameSettings& s)
{
    s.inUse = true;
    s.findText = p.TextOf("编辑框欲替换"_t);
    s.replacement = p.TextOf("编辑框替换成"_t);
    s.count = p.Number("编辑框替换数"_t);
    if (s.count <= 0)
        s.count = -1;
    s.replacePath = p.Checked("选择框替换路径"_t);
    s.keepOriginal = p.Checked("选择框保留原件"_t);
    s.useRegex = p.Checked("选择框使用正则"_t);
    s.ignoreCase = p.Checked("选择框忽视大小写"_t);
    s.global = p.Checked("选择框全局匹配"_t);
    if (s.useRegex)
        s.regex.Create(s.findText, s.ignoreCase, true, s.global);
}

void ReadDeleteColumnSettings(const PanelValues& p, DeleteRenameSettings& s)
{
    s.inUse = true;
    s.forward = p.Index("组合框顺序"_t) == 0;
    s.byText = p.Index("组合框类型"_t) == 0;
    if (s.byText) {
        s.text = p.TextOf("编辑框值"_t);
        s.textStartsDoubleByte = StartsDoubleByte(s.text);
    } else {
        s.position = p.Number("编辑框值"_t);
    }
    s.deleteLeft = p.Index("组合框方向"_t) == 0;
    s.includeText = p.Checked("选择框包括"_t);
    s.ignoreCase = p.Checked("选择框忽视"_t);
    s.count = p.Number("编辑框数目"_t);
    s.replacement = p.TextOf("编辑框替换为"_t);
}

void ReadInsertColumnSettings(const PanelValues& p, InsertRenameSettings& s)
{
    s.inUse = true;
    s.forward = p.Index("组合框顺序"_t) == 0;
    s.position = p.Number("编辑框位置"_t);
    s.text = p.TextOf("编辑框字符串"_t);
    s.skipOutOfRange = p.Checked("选择框越位不插"_t);
    s.forceLength = p.Checked("选择框强制相等"_t);
    s.byCharacters = p.Index("组合框相等类型"_t) == 0;
    s.length = p.Number("编辑框相等数"_t);
    s.cutLeft = p.Checked("选择框截弃左边"_t);
}

void ReadClearColumnSettings(const PanelValues& p, ClearRenameSettings& s)
{
    ClearPanelChoice choice;
    choice.presetsOn = p.Checked("选择框预设集"_t);
    for (int i = 0; i < kClearPresetCount; ++i)
        choice.presetTicked.push_back(p.ItemChecked("列表框预设集"_t, i));
    choice.charactersOn = p.Checked("选择框字符集"_t);
    choice.characters = p.TextOf("编辑框字符集"_t);
    choice.codesOn = p.Checked("选择框代码集"_t);
    choice.codes = p.TextOf("编辑框代码集"_t);
    AssembleClearSettings(choice, s);
}

void ReadConvertColumnSettings(const PanelValues& p, ConvertRenameSettings& s)
{
    s.inUse = true;
    s.cutMode = p.Index("组合框截取"_t);
    if (s.cutMode != 0) {
        s.cutPosition = p.Number("编辑框位置"_t);
        s.cutCount = p.Number("编辑框数目"_t);
    }
    s.spaces = p.Index("组合框空格"_t);
    s.letterCase = p.Index("组合框大小写"_t);
    s.width = p.Index("组合框全半角"_t);
    s.script = p.Index("组合框繁简体"_t);
    s.pinyin = p.Index("组合框拼音"_t);
    if (s.pinyin != 0) {
        s.initialsOnly = p.Checked("选择框首拼模式"_t);
        s.pinyinSeparator = p.TextOf("编辑框间隔符"_t);
    }
    s.digits = p.Index("组合框数字"_t);
    if (s.digits == 1) {
        s.traditional = p.Checked("选择框到繁体"_t);
        s.money = p.Checked("选择框到金额"_t);
        s.singleDigit = p.Checked("选择框单值模式"_t);
        s.zeroChar = p.Checked("选择框零处理"_t);
    }
}

void ReadListColumnSettings(const PanelValues& p, ListRenameSettings& s)
{
    s.inUse = true;
    if (p.Checked("单选框手动"_t)) {
        s.listFile = std::make_shared<LineFile>(p.TextOf("编辑框手动"_t));
    } else {
        std::unique_ptr<LineFile> file;
        ReadTextByBom(WithForwardSlashes(p.TextOf("编辑框路径"_t)), true, Text(), {.memoryFile = &file});
        s.listFile = file ? std::shared_ptr<LineFile>(std::move(file)) : std::make_shared<LineFile>(Text());
    }
    s.templateText = p.Checked("选择框再组合"_t) ? p.TextOf("编辑框再组合"_t) : Text("?");
}

void ReadTagRenameColumnSettings(const PanelValues& p, TagRenameSettings& s)
{
    s.inUse = true;
    s.templateText = p.TextOf("编辑框组合表达式"_t);
    s.preferId3v1 = p.Checked("单选框v1"_t);
    s.completeFromOther = p.Checked("选择框补充"_t);
}

void ReadTimeRenameColumnSettings(const PanelValues& p, TimeRenameSettings& s)
{
    s.inUse = true;
    s.templateText = p.TextOf("编辑框表达式"_t);
    s.padZeros = p.Checked("选择框补齐零位"_t);
    s.toChinese = p.Checked("选择框转到中文"_t);
    s.singleDigit = p.Checked("选择框单值模式"_t);
    s.traditional = false;
    s.zeroChar = p.Checked("选择框零处理"_t);
    s.timeSource = p.Index("组合框对象"_t);
}

void ReadExtractColumnSettings(const PanelValues& p, ExtractRenameSettings& s)
{
    s.inUse = true;
    s.mode = p.Index("选择夹"_t);
    switch (s.mode) {
        case 0:
            s.headText = p.TextOf("编辑框头元素"_t);
            s.tailText = p.TextOf("编辑框尾元素"_t);
            s.ignoreCase = p.Checked("选择框忽视大小写"_t);
            break;
        case 1:
            s.lineNumber = p.Number("编辑框行号"_t);
            s.emptyTakesNext = p.Checked("选择框空则下行"_t);
            s.spacesAreEmpty = p.Checked("选择框空格空行"_t);
            break;
        case 2:
            s.pattern = p.TextOf("编辑框表达式"_t);
            s.ignoreCase = p.Checked("选择框忽视大小写2"_t);
            s.multiline = p.Checked("选择框多行"_t);
            s.global = p.Checked("选择框全局"_t);
            s.matchIndex = p.Number("编辑框返回索引"_t);
            s.subMatchIndex = static_cast<int>(static_cast<unsigned char>(p.Number("编辑框子索引"_t)));
            break;
        default:
            s.positionMode = p.Index("组合框位置类型"_t) + 1;
            s.startPosition = p.Number("编辑框开始位置"_t);
            s.count = p.Number("编辑框提取数目"_t);
            break;
    }
    s.spaces = p.Index("组合框空格"_t);
    s.letterCase = p.Index("组合框大小写"_t);
    s.width = p.Index("组合框全半角"_t);
    s.script = p.Index("组合框繁简体"_t);
    s.recutMode = p.Index("组合框再截取"_t);
    s.recutPosition = p.Number("编辑框位置"_t);
    s.recutCount = p.Number("编辑框数目"_t);
    s.templateText = p.Checked("选择框再组合"_t) ? p.TextOf("编辑框再组合"_t) : Text();
}

void ReadWildcardColumnSettings(const PanelValues& p, WildcardRenameSettings& s)
{
    s.inUse = true;
    s.pattern = ReplaceAll(EscapeCharacters(p.TextOf("编辑框通配"_t), "^$+.[]{}()"), Text("*"), Text("(.*)"));
    s.regex.Create(s.pattern, true, true, false);
    Text result = p.TextOf("编辑框结果"_t);
    for (long k = CountStars(s.pattern); k >= 1; --k) {
        const std::string digits = std::to_string(k);
        result = ReplaceAll(result, Text::FromBytes("*" + digits), Text::FromBytes("$" + digits));
    }
    s.resultTemplate = result;
}

bool ReadNameColumnSettings(ColumnId column, const PanelValues& panel, NameColumnSettings& s)
{
    switch (column) {
        case ColumnId::Common:
            ReadCommonColumnSettings(panel, s.common);
            return true;
        case ColumnId::Wildcard:
            ReadWildcardColumnSettings(panel, s.wildcard);
            return true;
        case ColumnId::Replace:
            ReadReplaceColumnSettings(panel, s.replace);
            return true;
        case ColumnId::Delete:
            ReadDeleteColumnSettings(panel, s.deleteRule);
            return true;
        case ColumnId::Insert:
            ReadInsertColumnSettings(panel, s.insert);
            return true;
        case ColumnId::Clear:
            ReadClearColumnSettings(panel, s.clear);
            return true;
        case ColumnId::Convert:
            ReadConvertColumnSettings(panel, s.convert);
            return true;
        case ColumnId::List:
            ReadListColumnSettings(panel, s.list);
            return true;
        case ColumnId::TagRename:
            ReadTagRenameColumnSettings(panel, s.tagRename);
            return true;
        case ColumnId::TimeRename:
            ReadTimeRenameColumnSettings(panel, s.timeRename);
            return true;
        case ColumnId::Extract:
            ReadExtractColumnSettings(panel, s.extract);
            return true;
        default:
            return false;
    }
}
