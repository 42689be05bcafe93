#include "naming/expand/NumberForms.h"

#include "core/text/Numerals.h"

#include <string>

Text GroupThousands(int64_t value)
{
    const std::string digits = std::to_string(value);
    const size_t first = digits[0] == '-' ? 1 : 0;
    std::string out = digits.substr(0, first);
    for (size_t i = first; i < digits.size(); ++i) {
        if (i > first && (digits.size() - i) % 3 == 0)
            out += ',';
        out += digits[i];
    }
    return Text::FromBytes(std::move(out));
}

Text CountForm(int64_t value, int64_t form)
{
    switch (static_cast<uint8_t>(form)) {
        case 1:
            return GroupThousands(value);
        case 2:
            return ChineseNumerals(value);
        default:
            return Text::FromBytes(std::to_string(value));
    }
}
