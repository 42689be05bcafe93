#include "naming/convert/ScriptTables.h"

#include "core/text/ChineseScript.h"

#include <QString>

#include <cstdint>
#include <string>
#include <unordered_map>

namespace {

struct ScriptPair {
    char16_t from;
    char16_t to;
};

#include "naming/data/ScriptTable.inc"

// Keyed by the two bytes of a GBK character, lead byte high.
using PairMap = std::unordered_map<uint16_t, uint16_t>;

uint16_t GbkKey(char16_t unit)
{
    const std::string bytes = Text::FromQString(QString(QChar(unit))).bytes();
    return static_cast<uint16_t>((static_cast<unsigned char>(bytes[0]) << 8) |
                                 static_cast<unsigned char>(bytes[1]));
}

template <size_t N>
PairMap BuildMap(const ScriptPair (&pairs)[N])
{
    PairMap map;
    map.reserve(N);
    for (const ScriptPair& pair : pairs)
        map.emplace(GbkKey(pair.from), GbkKey(pair.to));
    return map;
}

Text Convert(const Text& text, const PairMap& map)
{
    std::string out = text.bytes();
    for (size_t i = 0; i < out.size(); ++i) {
        const unsigned char lead = static_cast<unsigned char>(out[i]);
        if (lead < 0x80 || i + 1 >= out.size())
            continue;
        const uint16_t key = static_cast<uint16_t>((lead << 8) | static_cast<unsigned char>(out[i + 1]));
        const auto found = map.find(key);
        if (found != map.end()) {
            out[i] = static_cast<char>(found->second >> 8);
            out[i + 1] = static_cast<char>(found->second & 0xFF);
        }
        ++i;
    }
    return Text::FromBytes(std::move(out));
}

}  // namespace

Text ToTraditionalScript(const Text& text)
{
    static const PairMap map = BuildMap(kToTraditional);
    return Convert(text, map);
}

Text ToSimplifiedScript(const Text& text)
{
    static const PairMap map = BuildMap(kToSimplified);
    return Convert(text, map);
}

Text ConvertScriptNumber(const Text& text, int number)
{
    switch (number) {
        case 1:
            return ToTraditionalScript(text);
        case 2:
            return ToSimplifiedScript(text);
        case 3:
            return GbkToBig5(ToTraditionalScript(text));
        case 4:
            return GbkToBig5(text);
        case 5:
            return ToSimplifiedScript(Big5ToGbk(text));
        case 6:
            return Big5ToGbk(text);
        default:
            return text;
    }
}
