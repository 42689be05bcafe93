#pragma once
// The assistant's syntax list: one row per syntax element, each with a short note. The rows
// whose expression starts with a single-byte character also become insert buttons.

#include "core/text/Text.h"

#include <vector>

struct SyntaxRow {
    Text expression;  // the one-character rows carry a blank on each side
    Text note;
};

std::vector<SyntaxRow> SyntaxTable();
