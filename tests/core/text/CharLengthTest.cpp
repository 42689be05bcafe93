#include "core/text/CharLength.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Steps = std::vector<std::pair<size_t, size_t>>;  // (start, length) of each character

Steps StepsOf(std::string_view bytes)
{
    Steps steps;
    ForEachChar(bytes, [&](size_t start, size_t length) { steps.emplace_back(start, length); });
    return steps;
}

}  // namespace

TEST(CharLengthAt, StepsByTheGb18030SequenceLengths)
{
    struct Case {
        const char* label;
        std::string bytes;
        Steps expected;
        bool wellFormed;
    };
    const Case cases[] = {
        {"ascii", "ab", {{0, 1}, {1, 1}}, true},
        {"two-byte, trail above 0x80",
         "\xD6\xD0"
         "a",
         {{0, 2}, {2, 1}},
         true},
        {"two-byte, trail below 0x80", "\xD5\x66\xDF\x40", {{0, 2}, {2, 2}}, true},
        {"four-byte emoji",
         "\x94\x39\xFC\x36"
         "a",
         {{0, 4}, {4, 1}},
         true},
        {"four-byte then two-byte", "\x81\x30\x81\x30\xA2\xE3", {{0, 4}, {4, 2}}, true},
        {"stray 0x80",
         "\x80"
         "a",
         {{0, 1}, {1, 1}},
         false},
        {"stray 0xFF", "\xFF\xA1", {{0, 1}, {1, 1}}, false},
        {"lead byte at the end", "a\xD6", {{0, 1}, {1, 1}}, false},
        {"lead byte before 0x7F", "\xD6\x7F", {{0, 1}, {1, 1}}, false},
        {"lead byte before a control", "\xD6\x0A", {{0, 1}, {1, 1}}, false},
        {"lead byte before 0xFF", "\xD6\xFF", {{0, 1}, {1, 1}}, false},
        {"four-byte cut after three", "\x81\x30\x81", {{0, 1}, {1, 1}, {2, 1}}, false},
        {"digit trail without a third lead",
         "\x81\x30"
         "a0",
         {{0, 1}, {1, 1}, {2, 1}, {3, 1}},
         false},
        {"empty", "", {}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StepsOf(c.bytes), c.expected) << c.label;
        EXPECT_EQ(IsWellFormedGb18030(c.bytes), c.wellFormed) << c.label;
        if (!c.bytes.empty()) {
            EXPECT_EQ(CharLengthAt(c.bytes, 0), c.expected.front().second) << c.label;
        }
    }
}

TEST(CharBoundaryAtOrAfter, MovesAnOffsetInsideACharacterToItsEnd)
{
    // a, 說 (D5 66, a trail byte that looks like "f"), 🌸 (94 39 B5 34, digits inside), a space,
    // 中 (D6 D0), b.
    const std::string bytes =
        "a\xD5\x66\x94\x39\xB5\x34 \xD6\xD0"
        "b";
    const size_t expected[] = {0, 1, 3, 3, 7, 7, 7, 7, 8, 10, 10, 11, 11, 11};
    for (size_t offset = 0; offset < std::size(expected); ++offset)
        EXPECT_EQ(CharBoundaryAtOrAfter(bytes, offset), expected[offset]) << offset;
    // Walked from inside the second 🌸, its trail bytes would read as characters and offset 6 as a
    // start; the walk must begin where a character surely starts.
    EXPECT_EQ(CharBoundaryAtOrAfter("\x94\x39\xB5\x34\x94\x39\xB5\x34", 6), 8u);
    EXPECT_EQ(CharBoundaryAtOrAfter("", 0), 0u);
}
