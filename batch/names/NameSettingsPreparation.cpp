#include "batch/names/NameSettingsPreparation.h"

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

void PrepareForRun(CommonRenameSettings& s)
{
    s.inUse = true;
    if (s.mainNameMode == CommonRenameSettings::MainName::TemplateOnly) {
        s.numbering.reset();
        return;
    }
    if (!s.numbering)
        s.numbering.emplace();
    NumberingSettings& n = *s.numbering;
    n.current = n.start;
    if (!n.append)
        n.appendText = Text();
}

void PrepareForRun(WildcardRenameSettings& s)
{
    s.inUse = true;
    s.pattern = ReplaceAll(EscapeCharacters(s.wildcard, "^$+.[]{}()"), Text("*"), Text("(.*)"));
    s.regex.Create(s.pattern, {.global = false});
    Text result = s.resultByStar;
    for (long k = CountStars(s.pattern); k >= 1; --k) {
        const std::string digits = std::to_string(k);
        result = ReplaceAll(result, Text::FromBytes("*" + digits), Text::FromBytes("$" + digits));
    }
    s.resultTemplate = result;
}

void PrepareForRun(ReplaceRenameSettings& s)
{
    s.inUse = true;
    if (s.count <= 0)
        s.count = -1;
    if (s.useRegex)
        s.regex.Create(s.findText, {.ignoreCase = s.ignoreCase, .global = s.global});
}

void PrepareForRun(DeleteRenameSettings& s)
{
    s.inUse = true;
    s.textStartsDoubleByte = s.byText && StartsDoubleByte(s.text);
}

void PrepareForRun(ClearRenameSettings& s)
{
    AssembleClearSettings(s.choice, s);
}

void PrepareForRun(ConvertRenameSettings& s)
{
    s.inUse = true;
    // The parameters of a conversion that is switched off do not count.
    if (s.cutMode == CutType::None) {
        s.cutPosition = 0;
        s.cutCount = 0;
    }
    if (s.pinyin == PinyinStyle::None) {
        s.initialsOnly = false;
        s.pinyinSeparator = Text();
    }
    if (s.digits != DigitConversion::ToChineseNumerals) {
        s.traditional = false;
        s.money = false;
        s.singleDigit = false;
        s.zeroChar = false;
    }
}

void PrepareForRun(ListRenameSettings& s)
{
    s.inUse = true;
    if (s.manual) {
        s.listFile = std::make_shared<LineFile>(s.manualNames);
    } else {
        std::unique_ptr<LineFile> file;
        ReadTextByBom(WithForwardSlashes(s.listPath), true, Text(), {.memoryFile = &file});
        s.listFile = file ? std::shared_ptr<LineFile>(std::move(file)) : std::make_shared<LineFile>(Text());
    }
    s.templateText = s.recombine ? s.recombineTemplate : Text("?");
}

void PrepareForRun(TimeRenameSettings& s)
{
    s.inUse = true;
    s.traditional = false;
}

void PrepareForRun(ExtractRenameSettings& s)
{
    // Only the page of the chosen mode counts, and what every mode shares.
    ExtractRenameSettings kept;
    kept.inUse = true;
    kept.mode = s.mode;
    switch (s.mode) {
        case ExtractRenameSettings::Mode::Markers:
            kept.headText = s.headText;
            kept.tailText = s.tailText;
            kept.ignoreCase = s.ignoreCase;
            break;
        case ExtractRenameSettings::Mode::LineNumber:
            kept.lineNumber = s.lineNumber;
            kept.emptyTakesNext = s.emptyTakesNext;
            kept.spacesAreEmpty = s.spacesAreEmpty;
            break;
        case ExtractRenameSettings::Mode::Regex:
            kept.pattern = s.pattern;
            kept.ignoreCase = s.ignoreCase;
            kept.multiline = s.multiline;
            kept.global = s.global;
            kept.matchIndex = s.matchIndex;
            kept.subMatchIndex = static_cast<unsigned char>(s.subMatchIndex);  // a byte value
            break;
        case ExtractRenameSettings::Mode::Position:
            kept.positionMode = s.positionMode;
            kept.startPosition = s.startPosition;
            kept.count = s.count;
            break;
    }
    kept.spaces = s.spaces;
    kept.letterCase = s.letterCase;
    kept.width = s.width;
    kept.script = s.script;
    kept.recutMode = s.recutMode;
    kept.recutPosition = s.recutPosition;
    kept.recutCount = s.recutCount;
    kept.templateText = s.templateText;
    s = std::move(kept);
}
