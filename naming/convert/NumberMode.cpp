// The numeric reading of a text: its leading number, written back as an integer or a real.

#include "naming/convert/TextConversions.h"

#include "core/text/RealFormat.h"
#include "naming/store/PlaceholderDefinition.h"

#include <charconv>
#include <string>

namespace {

// The leading real number of the text (blanks and a sign allowed before it, an exponent after
// it); 0 when the text does not start with one. Read in the C locale whatever the user's is.
double LeadingReal(const std::string& s)
{
    size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        negative = s[i++] == '-';
    const size_t start = i;
    auto digit = [&](size_t k) { return k < s.size() && s[k] >= '0' && s[k] <= '9'; };
    bool anyDigit = false;
    while (digit(i))
        ++i, anyDigit = true;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (digit(i))
            ++i, anyDigit = true;
    }
    if (!anyDigit)
        return 0.0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        size_t k = i + 1;
        if (k < s.size() && (s[k] == '+' || s[k] == '-'))
            ++k;
        if (digit(k)) {
            while (digit(k))
                ++k;
            i = k;
        }
    }
    double value = 0.0;
    std::from_chars(s.data() + start, s.data() + i, value);
    return negative ? -value : value;
}

}  // namespace

Text ApplyNumberMode(const Text& text, NumberMode mode)
{
    if (mode == NumberMode::Integer)
        return Text::FromBytes(std::to_string(LeadingInteger(text)));
    double value = LeadingReal(text.bytes());
    if ((mode == NumberMode::NotNegative && value < -1e-7) ||
        (mode == NumberMode::NotPositive && value > 1e-7) || mode == NumberMode::Negated)
        value = -value;
    return FormatReal(value + 0.0);  // + 0.0 turns a negative zero into 0
}
