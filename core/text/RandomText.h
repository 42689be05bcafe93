#pragma once
// Random values: one generator for everything the user sees (random names and texts), seeded once
// from the system and shared by all threads; and the system's CSPRNG for secrets such as the
// cipher keys.

#include "core/text/Text.h"

#include <cstddef>
#include <cstdint>
#include <string>

// A uniformly drawn integer in [0, bound); 0 when bound is 0. Thread-safe; the generator is seeded
// once at its first use and never reseeded, so calls in the same clock tick still differ.
uint64_t RandomBelow(uint64_t bound);

// `count` bytes from the operating system's CSPRNG (getrandom); empty when it fails.
std::string SystemRandomBytes(std::size_t count);

struct RandomTextOptions {
    bool fullWidth = false;  // each letter or digit as its double-byte full-width form
    bool noDigits = false;
    bool noLowerCase = false;
    bool noUpperCase = false;
};

// `length` characters (8 when length <= 0): for each, a class is drawn among the allowed ones
// (digits, lower case, upper case), then a character of that class. When all three are excluded,
// upper case is used.
Text RandomAlphanumericText(int length = 8, const RandomTextOptions& options = {});
