#include "core/text/ChineseScript.h"

#include "core/text/Utf16Text.h"
#include "platform/CodePage.h"

#include <algorithm>
#include <span>

namespace {

struct ScriptPair {
    char16_t from;
    char16_t to;
};

#include "core/text/ChineseScriptTable.inc"

Text MapCharacters(const Text& text, std::span<const ScriptPair> table)
{
    bool ascii = true;
    for (unsigned char c : text.view())
        ascii = ascii && c < 0x80;
    if (ascii)
        return text;
    std::u16string units = TextToUtf16(text);
    for (char16_t& unit : units) {
        auto it = std::lower_bound(table.begin(), table.end(), unit,
                                   [](const ScriptPair& pair, char16_t key) { return pair.from < key; });
        if (it != table.end() && it->from == unit)
            unit = it->to;
    }
    return Utf16ToText(units);
}

}  // namespace

Text ToTraditionalChinese(const Text& text)
{
    return MapCharacters(text, kSimplifiedToTraditional);
}

Text ToSimplifiedChinese(const Text& text)
{
    return MapCharacters(text, kTraditionalToSimplified);
}

Text GbkToBig5(const Text& text)
{
    using platform::CodePage;
    return Text::FromBytes(platform::ConvertLossy(text.view(), CodePage::Gb18030, CodePage::Big5));
}

Text Big5ToGbk(const Text& big5)
{
    using platform::CodePage;
    return Text::FromBytes(platform::ConvertLossy(big5.view(), CodePage::Big5, CodePage::Gb18030));
}

Text GbkToBig5Traditional(const Text& text)
{
    return GbkToBig5(ToTraditionalChinese(text));
}

Text Big5ToGbkSimplified(const Text& big5)
{
    return ToSimplifiedChinese(Big5ToGbk(big5));
}

Text ConvertScript(const Text& text, int number)
{
    switch (number) {
    case 1: return ToTraditionalChinese(text);
    case 2: return ToSimplifiedChinese(text);
    case 3: return GbkToBig5Traditional(text);
    case 4: return GbkToBig5(text);
    case 5: return Big5ToGbkSimplified(text);
    case 6: return Big5ToGbk(text);
    default: return text;
    }
}
