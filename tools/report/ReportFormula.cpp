#include "tools/report/ReportFormula.h"

#include "core/config/StoredForms.h"
#include "core/text/RealFormat.h"
#include "core/text/TextSearch.h"
#include "core/text/TextSplit.h"

#include <cmath>
#include <optional>

namespace {

// Pieces between separators, empty pieces kept (a trailing separator leaves an empty last one).
std::vector<Text> Pieces(const Text& text, char separator)
{
    std::vector<Text> pieces;
    size_t start = 0;
    for (;;) {
        const size_t at = text.find(separator, start);
        pieces.push_back(text.substr(start, at == Text::npos ? Text::npos : at - start));
        if (at == Text::npos)
            return pieces;
        start = at + 1;
    }
}

double Number(const Text& piece)
{
    return config::ParseStoredNumber(piece);
}

// Intermediate results travel as text, with the precision of the program's number text.
double AsCarried(double value)
{
    return Number(FormatReal(value));
}

// A flat expression (no brackets); nothing when one of the rules makes the result 0.
std::optional<double> EvaluateFlat(const Text& expression)
{
    double sum = 0;
    for (const Text& term : Pieces(expression, '+')) {
        std::optional<double> termValue;
        for (const Text& part : Pieces(term, '-')) {
            double product = 1;
            for (const Text& factor : Pieces(part, '*')) {
                std::optional<double> quotient;
                for (const Text& piece : Pieces(factor, '/')) {
                    const std::vector<Text> powers = Pieces(piece, '^');
                    if (powers.size() > 2)
                        return std::nullopt;
                    const double value = powers.size() == 2
                                             ? AsCarried(std::pow(Number(powers[0]), Number(powers[1])))
                                             : Number(piece);
                    if (!quotient) {
                        quotient = value;
                    } else {
                        if (std::fabs(value) <= 1e-7)
                            return std::nullopt;
                        quotient = AsCarried(*quotient / value);
                    }
                }
                product = AsCarried(product * *quotient);
            }
            termValue = termValue ? AsCarried(*termValue - product) : product;
        }
        sum = AsCarried(sum + *termValue);
    }
    return sum;
}

}  // namespace

Text SubstituteColumnReferences(const Text& formula, const std::vector<Text>& headers,
                                const std::vector<Text>& cells)
{
    Text out = formula;
    for (size_t i = 0; i < headers.size() && i < cells.size(); ++i)
        out = ReplaceText(out, Text("[") + headers[i] + Text("]"), cells[i], 0, false);
    return out;
}

double EvaluateFormula(const Text& formula)
{
    Text text = ReplaceText(formula, Text("pi"), Text("3.1415926535"), 0, false);
    text = ReplaceText(text, Text("e"), Text("2.718282"), 0, false);
    while (text.find('(') != Text::npos && text.find(')') != Text::npos) {
        const size_t open = text.rfind('(');
        const size_t close = text.find(')', open);
        if (close == Text::npos)
            return 0;
        const std::optional<double> inner = EvaluateFlat(text.substr(open + 1, close - open - 1));
        if (!inner)
            return 0;
        text = text.substr(0, open) + FormatReal(*inner) + text.substr(close + 1);
    }
    const std::optional<double> result = EvaluateFlat(text);
    return result && std::isfinite(*result) ? *result : 0;
}
