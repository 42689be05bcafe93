#include "core/text/RealFormat.h"

#include <cmath>
#include <cstdio>

Text FormatReal(double value)
{
    char buffer[64];
    // snprintf's %g uses the C locale's decimal point unless the program changed LC_NUMERIC,
    // which it never does.
    const int length = std::snprintf(buffer, sizeof buffer, "%.13g", value);
    return Text::FromBytes(buffer, static_cast<Text::size_type>(length > 0 ? length : 0));
}

double RoundHalfAway(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    const double rounded = std::floor(std::fabs(value) * scale + 1e-12 + 0.5) / scale;
    return value < 0 ? -rounded : rounded;
}
