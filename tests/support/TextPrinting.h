#pragma once
// Shows a Text in test failures as its UTF-8 form and its bytes, instead of the object's memory.

#include "core/text/Text.h"

#include <cstdio>
#include <ostream>

inline void PrintTo(const Text& text, std::ostream* os)
{
    *os << '"' << text.ToUtf8() << "\" [";
    for (unsigned char c : text.view()) {
        char hex[4];
        std::snprintf(hex, sizeof hex, "%02X", c);
        *os << hex;
    }
    *os << ']';
}
