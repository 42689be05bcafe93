#include "naming/expand/DigitGroups.h"

#include "core/text/CharLength.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::vector<std::string> DigitGroups(std::string_view s)
{
    std::vector<std::string> groups;
    size_t i = 0;
    while (i < s.size()) {
        if (!IsDigit(s[i])) {
            i += CharLengthAt(s, i);
            continue;
        }
        size_t end = i;
        while (end < s.size() && IsDigit(s[end]))
            ++end;
        if (end + 1 < s.size() && s[end] == '.' && IsDigit(s[end + 1])) {
            end += 1;
            while (end < s.size() && IsDigit(s[end]))
                ++end;
        }
        groups.emplace_back(s.substr(i, end - i));
        i = end;
    }
    return groups;
}

}  // namespace

double NumberInText(const Text& text, int64_t index, Text* groupText)
{
    const std::vector<std::string> groups = DigitGroups(text.view());
    if (groupText)
        groupText->clear();
    if (index == 0) {
        double sum = 0;
        for (const std::string& group : groups)
            sum += std::strtod(group.c_str(), nullptr);
        return sum;
    }
    const int64_t count = static_cast<int64_t>(groups.size());
    const int64_t position = index > 0 ? index - 1 : count + index;
    if (position < 0 || position >= count)
        return 0;
    const std::string& group = groups[static_cast<size_t>(position)];
    if (groupText)
        *groupText = Text::FromBytes(group);
    return std::strtod(group.c_str(), nullptr);
}

int64_t ApplyNumberOperation(double n, int64_t operation, int64_t operand)
{
    const double value = static_cast<double>(operand);
    switch (operation) {
        case 0:
            break;
        case 1:
            n += value;
            break;
        case 2:
            n -= value;
            break;
        case 3:
            n *= value;
            break;
        default:
            n = value == 0 ? 0 : n / value;
            break;
    }
    if (std::isnan(n))
        return 0;
    // 2^63 is exactly representable; anything at or beyond it saturates.
    constexpr double kLimit = 9223372036854775808.0;
    if (n >= kLimit)
        return std::numeric_limits<int64_t>::max();
    if (n <= -kLimit)
        return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(n);
}
