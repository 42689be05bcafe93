#pragma once
// Real numbers as text and rounding, the same everywhere: "%.13g" in the C locale, and rounding
// to decimals with halves away from zero.

#include "core/text/Text.h"

// "%.13g": 1.5, 2, 1023.99; never the user's locale.
Text FormatReal(double value);

// Rounds to `decimals` places, halves away from zero; 1e-12 is added to the scaled magnitude
// first so that 1.005 stored as 1.00499999... still rounds up.
double RoundHalfAway(double value, int decimals);
