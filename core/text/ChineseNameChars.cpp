#include "core/text/ChineseNameChars.h"

#include "core/text/CharLength.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

struct ChineseNameChar {
    char32_t code;
    float zhCn;  // log10 of its share of the zh_CN translations' characters outside ASCII
    float zhTw;  // the same in zh_TW
};

#include "core/text/ChineseNameChars.inc"
static_assert(std::ranges::is_sorted(kChineseNameChars, {}, &ChineseNameChar::code),
              "looked up by binary search");

const ChineseNameChar* FindChineseNameChar(char32_t c)
{
    const auto* found =
        std::lower_bound(std::begin(kChineseNameChars), std::end(kChineseNameChars), c,
                         [](const ChineseNameChar& e, char32_t code) { return e.code < code; });
    return found != std::end(kChineseNameChars) && found->code == c ? found : nullptr;
}

}  // namespace

double ChineseMeanLog10Share(std::string_view utf8)
{
    const double unseenCn = std::log10(0.5 / kZhCnCharsCounted),
                 unseenTw = std::log10(0.5 / kZhTwCharsCounted);
    double sumCn = 0, sumTw = 0;
    int count = 0;
    for (std::size_t at = 0; at < utf8.size();) {
        const char32_t c = NextUtf8CodePoint(utf8, at);
        if (c < 0x80)
            continue;
        const ChineseNameChar* found = FindChineseNameChar(c);
        sumCn += found && found->zhCn != kUnseenInChineseNames ? found->zhCn : unseenCn;
        sumTw += found && found->zhTw != kUnseenInChineseNames ? found->zhTw : unseenTw;
        ++count;
    }
    return count == 0 ? 0.0 : std::max(sumCn, sumTw) / count;
}

bool AllChineseNameChars(std::string_view utf8)
{
    for (std::size_t at = 0; at < utf8.size();)
        if (const char32_t c = NextUtf8CodePoint(utf8, at); c >= 0x80 && !FindChineseNameChar(c))
            return false;
    return true;
}
