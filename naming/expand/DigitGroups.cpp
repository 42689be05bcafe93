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

double CombinedWithOperand(double n, NumberOperation operation, double value)
{
    switch (operation) {
        case NumberOperation::None:
            return n;
        case NumberOperation::Add:
            return n + value;
        case NumberOperation::Subtract:
            return n - value;
        case NumberOperation::Multiply:
            return n * value;
        case NumberOperation::Divide:
            break;
    }
    // Divide, and a number past the list (a combo box showing nothing gives -1).
    return value == 0 ? 0 : n / value;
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

NumberOperation NumberOperationOf(int64_t stored)
{
    return stored >= 0 && stored <= static_cast<int64_t>(NumberOperation::Divide)
               ? static_cast<NumberOperation>(stored)
               : NumberOperation::Divide;
}

int64_t ApplyNumberOperation(double n, NumberOperation operation, int64_t operand)
{
    n = CombinedWithOperand(n, operation, static_cast<double>(operand));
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
