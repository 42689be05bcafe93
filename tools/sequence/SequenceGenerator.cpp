#include "tools/sequence/SequenceGenerator.h"

#include "core/config/StoredForms.h"
#include "core/text/Numerals.h"
#include "core/text/TextSearch.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

int64_t TruncatedNumber(const Text& text)
{
    const double value = std::trunc(config::ParseStoredNumber(text));
    constexpr double kLimit = 9.0e15;  // far beyond any list someone generates, still exact
    return static_cast<int64_t>(std::clamp(value, -kLimit, kLimit));
}

Text Piece(const SequenceSettings& settings, int64_t value)
{
    if (!settings.digits)
        return NumberToLetters(value, !settings.upper);
    SequenceNumberOptions options;
    options.fixedWidth = settings.fixedWidth;
    options.chinese = settings.upper;
    options.asAmount = settings.amount;
    options.formal = settings.formal;
    const int zeros = static_cast<int>(std::clamp<int64_t>(TruncatedNumber(settings.zeros), 0, 1000));
    return FormatSequenceNumber(value, zeros, options);
}

}  // namespace

Text GenerateSequence(const SequenceSettings& settings)
{
    const Text separator = settings.separator == Text("\\n") ? Text("\r\n") : settings.separator;
    const Text templateText = settings.useTemplate ? settings.templateText : "<序列>"_t;
    const int64_t start = TruncatedNumber(settings.start);
    const int64_t end = TruncatedNumber(settings.end);
    const int64_t step = TruncatedNumber(settings.step);
    Text result;
    bool first = true;
    for (int64_t v = start; (step < 0 && v >= end) || (step >= 0 && v <= end); v += step) {
        if (!first)
            result += separator;
        first = false;
        result += ReplaceText(templateText, "<序列>"_t, Piece(settings, v));
        if (step == 0)
            break;  // a step of 0 would never reach the end
    }
    return result;
}
