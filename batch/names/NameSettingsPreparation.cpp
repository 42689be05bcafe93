#include "batch/names/NameSettingsPreparation.h"

#include "batch/run/PathText.h"
#include "core/files/TypedPathBytes.h"
#include "core/regex/WildcardPattern.h"
#include "core/text/EncodedTextReaders.h"
#include "naming/rules/ClearCodeSets.h"
#include "naming/rules/NameColumnSettings.h"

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

void CommonRenameSettings::PrepareForRun()
{
    if (mainNameMode == MainName::TemplateOnly) {
        numbering.reset();
        return;
    }
    if (!numbering)
        numbering.emplace();
    NumberingSettings& n = *numbering;
    n.current = n.start;
    if (!n.append)
        n.appendText = Text();
}

void WildcardRenameSettings::PrepareForRun()
{
    pattern = ReplaceAll(EscapeCharacters(wildcard, "^$+.[]{}()"), Text("*"), Text("(.*)"));
    regex.Create(pattern, {.global = false});
    Text result = resultByStar;
    for (long k = CountStars(pattern); k >= 1; --k) {
        const std::string digits = std::to_string(k);
        result = ReplaceAll(result, Text::FromBytes("*" + digits), Text::FromBytes("$" + digits));
    }
    resultTemplate = result;
}

void ReplaceRenameSettings::PrepareForRun()
{
    if (count <= 0)
        count = -1;
    if (useRegex)
        regex.Create(findText, {.ignoreCase = ignoreCase, .global = global});
}

void DeleteRenameSettings::PrepareForRun()
{
    textStartsDoubleByte = byText && StartsDoubleByte(text);
}

void ClearRenameSettings::PrepareForRun()
{
    AssembleClearSettings(choice, *this);
}

void ConvertRenameSettings::PrepareForRun()
{
    // The parameters of a conversion that is switched off do not count.
    if (cutMode == CutType::None) {
        cutPosition = 0;
        cutCount = 0;
    }
    if (pinyin == PinyinStyle::None) {
        initialsOnly = false;
        pinyinSeparator = Text();
    }
    if (digits != DigitConversion::ToChineseNumerals) {
        traditional = false;
        money = false;
        singleDigit = false;
        zeroChar = false;
    }
}

void ListRenameSettings::PrepareForRun()
{
    if (manual) {
        listFile = std::make_shared<LineFile>(manualNames);
    } else {
        std::unique_ptr<LineFile> file;
        // A list file named in GBK is typed as the list shows it.
        const Text path = WithForwardSlashes(listPath);
        ReadFileTextByBom(path, TypedPathBytes(path), {.memoryFile = &file});
        listFile = file ? std::shared_ptr<LineFile>(std::move(file)) : std::make_shared<LineFile>(Text());
    }
    templateText = recombine ? recombineTemplate : Text("?");
}

void TimeRenameSettings::PrepareForRun()
{
    traditional = false;
}

void ExtractRenameSettings::PrepareForRun()
{
    // Only the page of the chosen mode counts, and what every mode shares.
    ExtractRenameSettings kept;
    kept.mode = mode;
    switch (mode) {
        case Mode::Markers:
            kept.headText = headText;
            kept.tailText = tailText;
            kept.ignoreCase = ignoreCase;
            break;
        case Mode::LineNumber:
            kept.lineNumber = lineNumber;
            kept.emptyTakesNext = emptyTakesNext;
            kept.spacesAreEmpty = spacesAreEmpty;
            break;
        case Mode::Regex:
            kept.pattern = pattern;
            kept.ignoreCase = ignoreCase;
            kept.multiline = multiline;
            kept.global = global;
            kept.matchIndex = matchIndex;
            kept.subMatchIndex = static_cast<unsigned char>(subMatchIndex);  // a byte value
            break;
        case Mode::Position:
            kept.positionMode = positionMode;
            kept.startPosition = startPosition;
            kept.count = count;
            break;
    }
    kept.spaces = spaces;
    kept.letterCase = letterCase;
    kept.width = width;
    kept.script = script;
    kept.recutMode = recutMode;
    kept.recutPosition = recutPosition;
    kept.recutCount = recutCount;
    kept.templateText = templateText;
    *this = std::move(kept);
}
