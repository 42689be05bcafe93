#include "core/text/Gb2312Chars.h"

#include "core/text/Text.h"

#include <bitset>

namespace {

constexpr int kRowLength = 94;  // trail bytes 0xA1..0xFE
constexpr unsigned kFirstHanziRow = 0xB0;
constexpr unsigned kLastHanziRow = 0xF7;

bool ByteIn(unsigned c, unsigned first, unsigned last)
{
    return c >= first && c <= last;
}

// Rows 0xA1..0xA9 hold punctuation, full-width ASCII, kana, Greek, Cyrillic, pinyin and box
// drawing, with gaps; rows 0xB0..0xF7 the 6763 Han characters, the last five places of 0xD7 empty.
bool IsGb2312Pair(unsigned lead, unsigned trail)
{
    if (!ByteIn(trail, 0xA1, 0xFE))
        return false;
    if (ByteIn(lead, kFirstHanziRow, kLastHanziRow))
        return lead != 0xD7 || trail <= 0xF9;
    switch (lead) {
        case 0xA1:
        case 0xA3:
            return true;
        case 0xA2:
            return ByteIn(trail, 0xB1, 0xE2) || ByteIn(trail, 0xE5, 0xEE) || ByteIn(trail, 0xF1, 0xFC);
        case 0xA4:
            return trail <= 0xF3;
        case 0xA5:
            return trail <= 0xF6;
        case 0xA6:
            return ByteIn(trail, 0xA1, 0xB8) || ByteIn(trail, 0xC1, 0xD8);
        case 0xA7:
            return ByteIn(trail, 0xA1, 0xC1) || ByteIn(trail, 0xD1, 0xF1);
        case 0xA8:
            return ByteIn(trail, 0xA1, 0xBA) || ByteIn(trail, 0xC5, 0xE9);
        case 0xA9:
            return ByteIn(trail, 0xA4, 0xEF);
        default:
            return false;
    }
}

using HanziSet = std::bitset<(kLastHanziRow - kFirstHanziRow + 1) * kRowLength>;

std::size_t HanziIndex(unsigned lead, unsigned trail)
{
    return (lead - kFirstHanziRow) * kRowLength + (trail - 0xA1);
}

// The list's first tier, the 2500 characters of common use: Chinese text is made of them almost
// entirely, while a lone Cyrillic or Latin letter read as GBK is as often one of the second tier.
const HanziSet& CommonHanzi()
{
    constexpr std::size_t kCommonTier = 2500;
    static const HanziSet set = [] {
        static constexpr char kList[] =
#include "core/text/CommonHanziList.inc"
            ;
        HanziSet built;
        const std::string gbk = Text::FromUtf8(kList).bytes();
        for (std::size_t i = 0; i + 1 < gbk.size() && i < 2 * kCommonTier; i += 2) {
            const auto lead = static_cast<unsigned char>(gbk[i]);
            const auto trail = static_cast<unsigned char>(gbk[i + 1]);
            if (IsGb2312Pair(lead, trail) && ByteIn(lead, kFirstHanziRow, kLastHanziRow))
                built.set(HanziIndex(lead, trail));  // the few outside GB2312 are no plausible GBK anyway
        }
        return built;
    }();
    return set;
}

// Calls pair(lead, trail) for each non-ASCII character while it says yes; false when a byte
// pair does not make a character or pair says no.
template <typename Pair>
bool EveryPair(std::string_view bytes, Pair&& pair)
{
    for (std::size_t i = 0; i < bytes.size();) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        if (i + 1 >= bytes.size() || !pair(lead, static_cast<unsigned char>(bytes[i + 1])))
            return false;
        i += 2;
    }
    return true;
}

}  // namespace

bool IsGb2312Text(std::string_view bytes)
{
    return EveryPair(bytes, IsGb2312Pair);
}

bool IsCommonHanziText(std::string_view bytes)
{
    const HanziSet& common = CommonHanzi();
    return EveryPair(bytes, [&](unsigned lead, unsigned trail) {
        return IsGb2312Pair(lead, trail) && ByteIn(lead, kFirstHanziRow, kLastHanziRow) &&
               common.test(HanziIndex(lead, trail));
    });
}
