// Lossy conversions go on past bad bytes with a replacement written in the target's own units.
#include "platform/CodePage.h"

#include <gtest/gtest.h>

#include <string>

using platform::CodePage;
using namespace std::string_literals;

namespace {

TEST(CodePageLossy, ReplacementTakesWholeUnitsOfTheTarget)
{
    struct Case {
        std::string bytes;
        CodePage from, to;
        std::string replacement, expected;
    };
    const Case cases[] = {
        // A lone lead byte and a byte no GB18030 sequence starts with, each one "?" unit.
        {"a\x81"s, CodePage::Gb18030, CodePage::Utf16Le, "?", "a\0?\0"s},
        {"\xFF"
         "b"s,
         CodePage::Gb18030, CodePage::Utf16Be, "?", "\0?\0b"s},
        // A broken pair in the middle keeps the units after it aligned: "6" stays "6".
        {"e\xCA?6"s, CodePage::Gb18030, CodePage::Utf16Le, "?",
         "e\0?\0?\0"
         "6\0"s},
        {"\xC3x"s, CodePage::Utf8, CodePage::Utf16Le, "?", "?\0x\0"s},
        // A replacement already in UTF-16 units is taken as it is.
        {"\xFF"s, CodePage::Gb18030, CodePage::Utf16Le, "\xFD\xFF"s, "\xFD\xFF"s},
        {"\xFF"s, CodePage::Gb18030, CodePage::Utf16Le, "?\0"s, "?\0"s},
        // Byte targets take the replacement byte for byte.
        {"a\xFF"s, CodePage::Utf8, CodePage::Gb18030, "?", "a?"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::ConvertLossy(c.bytes, c.from, c.to, c.replacement), c.expected)
            << testing::PrintToString(c.bytes);
}

}  // namespace
