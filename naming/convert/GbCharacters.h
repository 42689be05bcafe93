#pragma once
// Walking a GB18030 text by whole characters: one byte below 0x80, four bytes for a lead byte
// followed by a digit (a character outside GBK), else two. A lone lead byte at the end is one
// character of its own. The tables of the conversions are keyed by these byte sequences.

#include <string_view>

inline size_t GbCharacterLength(std::string_view s, size_t i)
{
    const auto at = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    if (at(i) < 0x80 || i + 1 >= s.size())
        return 1;
    if (at(i + 1) >= 0x30 && at(i + 1) <= 0x39 && i + 3 < s.size())
        return 4;
    return 2;
}
