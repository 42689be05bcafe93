#pragma once
// The number forms the counting placeholders offer.

#include "core/text/Text.h"

#include <cstdint>

// Decimal digits with "," between groups of three: 1,234,567 (-1234 gives -1,234).
Text GroupThousands(int64_t value);

// The form of a count by its 处理 parameter (read as a byte): 1 thousands separators,
// 2 simplified Chinese numerals, any other value plain digits.
Text CountForm(int64_t value, int64_t form);
