#include "core/text/Gb2312Chars.h"

namespace {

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

// GBK's vertical forms (row A6 after the Greek letters, U+FE30-FE44) and small forms (row A9,
// U+FE49-FE6B) of punctuation.
bool IsPunctuationFormPair(unsigned lead, unsigned trail)
{
    if (lead == 0xA6)
        return ByteIn(trail, 0xE0, 0xEB) || ByteIn(trail, 0xEE, 0xF2) || trail == 0xF4 || trail == 0xF5;
    return lead == 0xA9 && (trail == 0x55 || (ByteIn(trail, 0x68, 0x88) && trail != 0x7F));
}

template <typename PairTest>
bool EveryPair(std::string_view bytes, PairTest isPair)
{
    for (std::size_t i = 0; i < bytes.size();) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        if (i + 1 >= bytes.size() || !isPair(lead, static_cast<unsigned char>(bytes[i + 1])))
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

bool IsGb2312TextOrPunctuationForms(std::string_view bytes)
{
    return EveryPair(bytes, [](unsigned lead, unsigned trail) {
        return IsGb2312Pair(lead, trail) || IsPunctuationFormPair(lead, trail);
    });
}
