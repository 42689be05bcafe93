#include "core/text/ChineseScript.h"

#include "core/text/CharLength.h"
#include "platform/CodePage.h"

#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace {

struct ScriptPair {
    char16_t from;
    char16_t to;
};

#include "core/text/ChineseScriptTable.inc"

// Every double-byte character's target, indexed by its two bytes less the lead bit; 0 where the
// character stays. The text is converted in place byte pair by byte pair, so bytes the table
// does not know (four-byte characters, damaged sequences) are never decoded and stay as they are.
using ByteTable = std::array<uint16_t, 0x8000>;

uint16_t DoubleByteCode(char16_t unit)
{
    const std::string bytes = Text::FromQString(QString(QChar(unit))).bytes();
    if (bytes.size() != 2)
        return 0;  // the generator keeps double-byte pairs only; never map into another length
    return static_cast<uint16_t>((static_cast<unsigned char>(bytes[0]) << 8) |
                                 static_cast<unsigned char>(bytes[1]));
}

template <size_t N>
std::unique_ptr<const ByteTable> BuildByteTable(const ScriptPair (&pairs)[N])
{
    auto table = std::make_unique<ByteTable>();
    for (const ScriptPair& pair : pairs) {
        const uint16_t from = DoubleByteCode(pair.from);
        const uint16_t to = DoubleByteCode(pair.to);
        if (from != 0 && to != 0)
            (*table)[from & 0x7FFF] = to;
    }
    return table;
}

Text MapCharacters(const Text& text, const ByteTable& table)
{
    std::string out = text.bytes();
    // The table holds double-byte characters only; a mapped character keeps its length, so the
    // walk over the bytes being rewritten stays on the same boundaries.
    ForEachChar(out, [&](size_t i, size_t length) {
        if (length != 2)
            return;
        const unsigned char lead = static_cast<unsigned char>(out[i]);
        const unsigned char trail = static_cast<unsigned char>(out[i + 1]);
        if (const uint16_t to = table[((lead << 8) | trail) & 0x7FFF]) {
            out[i] = static_cast<char>(to >> 8);
            out[i + 1] = static_cast<char>(to & 0xFF);
        }
    });
    return Text::FromBytes(std::move(out));
}

}  // namespace

Text ToTraditionalChinese(const Text& text)
{
    static const std::unique_ptr<const ByteTable> table = BuildByteTable(kSimplifiedToTraditional);
    return MapCharacters(text, *table);
}

Text ToSimplifiedChinese(const Text& text)
{
    static const std::unique_ptr<const ByteTable> table = BuildByteTable(kTraditionalToSimplified);
    return MapCharacters(text, *table);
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

Text ConvertScript(const Text& text, ScriptConversion conversion)
{
    switch (conversion) {
        case ScriptConversion::None:
            return text;
        case ScriptConversion::ToTraditional:
            return ToTraditionalChinese(text);
        case ScriptConversion::ToSimplified:
            return ToSimplifiedChinese(text);
        case ScriptConversion::GbkToBig5Traditional:
            return GbkToBig5Traditional(text);
        case ScriptConversion::GbkToBig5:
            return GbkToBig5(text);
        case ScriptConversion::Big5ToGbkSimplified:
            return Big5ToGbkSimplified(text);
        case ScriptConversion::Big5ToGbk:
            return Big5ToGbk(text);
    }
    return text;  // a number past the list
}
