// The numbering placeholder and the number of the 常用 column. Both share the counter,
// folder-restart and formatting rules. Counters are 64-bit and saturate at the ends of the range
// instead of overflowing.

#include "core/text/Numerals.h"
#include "core/text/TextSearch.h"
#include "naming/expand/DigitGroups.h"
#include "naming/expand/PassOrder.h"
#include "naming/rules/RenameEngine.h"

#include <algorithm>
#include <limits>
#include <string>

namespace {

// Parameters of the numbering root (item k is parameter pk).
enum NumberingItem : size_t {
    kDigits = 1,
    kLowerCase = 2,
    kStart = 3,
    kStep = 4,
    kFromName = 5,
    kPosition = 6,
    kOperation = 7,
    kOperand = 8,
    kZeroCount = 9,
    kAlign = 10,
    kRestartPerFolder = 11,
    kTraditional = 12,
    kMoney = 13,
    kAffix = 14,
    kAffixLeft = 15,
};

// A number longer than this cannot be part of a file name; a larger zero count typed by
// mistake would otherwise build a text of gigabytes for every row.
constexpr int64_t kMaxZeroCount = 4096;

int64_t SaturatingAdd(int64_t a, int64_t b)
{
    int64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum))
        return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    return sum;
}

struct NumberFormat {
    bool digits = true;
    bool lowerCase = true;
    int64_t zeroCount = 0;
    bool align = false;
    bool traditional = false;
    bool money = false;
    Text affix;
    bool affixLeft = false;
};

Text FormatNumber(int64_t value, const NumberFormat& format)
{
    Text text;
    if (format.digits) {
        SequenceNumberOptions options;
        options.fixedWidth = format.align;
        options.chinese = !format.lowerCase;
        options.asAmount = format.money;
        options.formal = format.traditional;
        const int zeros = static_cast<int>(std::clamp<int64_t>(format.zeroCount, 0, kMaxZeroCount));
        text = FormatSequenceNumber(value, zeros, options);
    } else {
        text = NumberToLetters(value, format.lowerCase);
    }
    if (!format.affix.empty())
        text = format.affixLeft ? format.affix + text : text + format.affix;
    return text;
}

}  // namespace

Text RenameEngine::NextNumberingValue(const StoredDefinition& definition, const PlaceholderDefinition& items,
                                      const Text& folder, const Text& fileName)
{
    const auto number = [&](size_t k) { return ParameterNumber(items, k); };
    const auto flag = [&](size_t k) { return ParameterIsTrue(items, k); };
    NumberFormat format;
    format.digits = flag(kDigits);
    format.lowerCase = flag(kLowerCase);
    format.zeroCount = number(kZeroCount);
    format.align = flag(kAlign);
    format.traditional = flag(kTraditional);
    format.money = flag(kMoney);
    format.affix = DefinitionItem(items, kAffix);
    format.affixLeft = flag(kAffixLeft);

    Text result;
    // The counter is read, advanced and written back in one step under the store's lock, so an
    // edit of the store on another thread never sees half of it.
    store_.UpdateCounter(definition, [&](Text& counterText) {
        int64_t counter = LeadingInteger(counterText);
        if (flag(kFromName)) {
            counter = ApplyNumberOperation(NumberInText(fileName, number(kPosition)),
                                           NumberOperationOf(number(kOperation)), number(kOperand));
        } else if (flag(kRestartPerFolder) && memories_->placeholder.ChangedTo(folder)) {
            counter = number(kStart);
        }
        result = FormatNumber(counter, format);
        if (!flag(kFromName))
            counter = SaturatingAdd(counter, number(kStep));
        counterText = Text::FromBytes(std::to_string(counter));
    });
    return result;
}

Text RenameEngine::CommonColumnNumber(NumberingSettings& s, const Text& folder, Text& name)
{
    Text groupText;
    if (s.atPosition) {
        const double n = NumberInText(name, s.position, &groupText);
        s.current = ApplyNumberOperation(n, s.operation, s.operand);
    } else if (s.restartPerFolder && memories_->commonColumn.ChangedTo(folder)) {
        s.current = s.start;
    }
    NumberFormat format;
    format.digits = s.digitsOrLetters;
    format.lowerCase = s.lowerCase;
    format.zeroCount = s.zeroCount;
    format.align = s.autoAlign;
    format.traditional = s.traditional;
    format.money = s.money;
    format.affix = s.appendText;
    format.affixLeft = s.appendLeft;
    const Text text = FormatNumber(s.current, format);
    if (s.atPosition && s.replaceAtPosition) {
        // The first occurrence of the group the number came from takes the number's place.
        const size_t at = groupText.empty()
                              ? Text::npos
                              : text_search::FindAtBoundary(name.view(), groupText.view(), 0, false);
        if (at != std::string_view::npos)
            name = name.substr(0, at) + text + name.substr(at + groupText.size());
    } else if (!s.atPosition) {
        s.current = SaturatingAdd(s.current, s.step);
    }
    return text;
}

std::optional<Text> EvaluateNumbering(ExpansionCall& call, const StoredDefinition& stored)
{
    return call.engine.NextNumberingValue(stored, call.items, call.parts.folder, call.parts.fileName);
}
