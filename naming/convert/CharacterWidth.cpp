#include "naming/convert/CharacterWidth.h"

#include "core/text/CharLength.h"

#include <QString>

#include <string>
#include <unordered_map>

namespace {

struct WidthPair {
    char16_t from;
    char16_t to[2];  // a second unit of 0 is absent
};

#include "naming/data/WidthTable.inc"

using ByteMap = std::unordered_map<std::string, std::string>;

std::string Bytes(const char16_t* units, qsizetype count)
{
    return Text::FromQString(QString(reinterpret_cast<const QChar*>(units), count)).bytes();
}

template <size_t N>
ByteMap BuildMap(const WidthPair (&pairs)[N])
{
    ByteMap map;
    for (const WidthPair& pair : pairs)
        map.emplace(Bytes(&pair.from, 1), Bytes(pair.to, pair.to[1] ? 2 : 1));
    return map;
}

Text Convert(const Text& text, const ByteMap& map)
{
    const std::string_view s = text.view();
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        const size_t length = CharLengthAt(s, i);
        const std::string character(s.substr(i, length));
        const auto found = map.find(character);
        out += found == map.end() ? character : found->second;
        i += length;
    }
    return Text::FromBytes(std::move(out));
}

}  // namespace

Text ToHalfWidth(const Text& text)
{
    static const ByteMap map = BuildMap(kToHalfWidth);
    return Convert(text, map);
}

Text ToFullWidth(const Text& text)
{
    static const ByteMap map = BuildMap(kToFullWidth);
    return Convert(text, map);
}
