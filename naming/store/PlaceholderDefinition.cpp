#include "naming/store/PlaceholderDefinition.h"

#include "core/text/TextSplit.h"

#include <limits>

const Text& DefinitionItem(const PlaceholderDefinition& definition, size_t k)
{
    static const Text kEmpty;
    return k < definition.size() ? definition[k] : kEmpty;
}

int64_t LeadingInteger(const Text& text)
{
    const std::string_view s = text.view();
    size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    // Accumulate as a negative number so that the minimum value fits too.
    constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
    int64_t value = 0;
    bool saturated = false;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
        const int digit = s[i] - '0';
        if (value < (kMin + digit) / 10) {
            saturated = true;
            continue;
        }
        value = value * 10 - digit;
    }
    if (negative)
        return saturated ? kMin : value;
    if (saturated || value == kMin)
        return std::numeric_limits<int64_t>::max();
    return -value;
}

int64_t ParameterNumber(const PlaceholderDefinition& definition, size_t k)
{
    return LeadingInteger(DefinitionItem(definition, k));
}

bool ParameterIsTrue(const PlaceholderDefinition& definition, size_t k)
{
    return IsTrueText(DefinitionItem(definition, k));
}
