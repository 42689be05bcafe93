#include "tools/sequence/SequenceGenerator.h"

#include <gtest/gtest.h>

namespace {

Text Lines(std::initializer_list<const char*> items, const char* separator = "\r\n")
{
    Text out;
    for (const char* item : items) {
        if (!out.empty())
            out += Text::FromBytes(separator);
        out += Text::FromUtf8(item);
    }
    return out;
}

}  // namespace

TEST(SequenceGenerator, TheDefaultsPutTwoZerosInFrontOfEveryNumber)
{
    const SequenceSettings defaults;
    const Text result = GenerateSequence(defaults);
    EXPECT_EQ(result,
              Lines({"001",  "002",  "003",  "004",  "005",  "006",  "007",  "008",  "009",  "0010",
                     "0011", "0012", "0013", "0014", "0015", "0016", "0017", "0018", "0019", "0020"}));
    SequenceSettings fixed;
    fixed.fixedWidth = true;
    const Text aligned = GenerateSequence(fixed);
    EXPECT_TRUE(aligned.startsWith(Text("001\r\n002")));
    EXPECT_TRUE(aligned.endsWith(Text("\r\n019\r\n020")));
}

TEST(SequenceGenerator, RangesStepsLettersTemplatesAndSeparators)
{
    struct Case {
        const char* start;
        const char* step;
        const char* end;
        const char* zeros;
        bool digits;
        bool upper;
        bool fixed;
        const char* separator;
        const char* templateText;  // nullptr: no template
        Text expected;
    };
    const Case cases[] = {
        {"5", "-2", "1", "0", true, false, false, ",", nullptr, Text("5,3,1")},
        {"1", "1", "3", "0", false, true, false, ",", nullptr, Text("A,B,C")},
        {"1", "1", "3", "0", false, false, false, ",", nullptr, Text("a,b,c")},
        {"27", "1", "28", "0", false, true, false, ",", nullptr, Text("AA,AB")},
        {"1", "1", "2", "0", true, false, false, ",", "第<序列>集", "第1集,第2集"_t},
        {"-5", "1", "-5", "2", true, false, false, ",", nullptr, Text("-005")},
        {"-5", "1", "-5", "2", true, false, true, ",", nullptr, Text("005")},
        {"1", "1", "3", "0", true, false, false, "", nullptr, Text("123")},
        {"1", "1", "3", "0", true, true, false, "", nullptr, "一二三"_t},
        {"3", "1", "1", "0", true, false, false, ",", nullptr, Text()},
        // A step of 0 (also 0.5, which truncates to 0) ends after the start value.
        {"1", "0", "5", "0", true, false, false, ",", nullptr, Text("1")},
        {"1", "0.5", "5", "0", true, false, false, ",", nullptr, Text("1")},
        {"7", "0", "5", "0", true, false, false, ",", nullptr, Text()},
        {"x", "1", "1.9", "0", true, false, false, ",", nullptr, Text("0,1")},
    };
    for (const Case& c : cases) {
        SequenceSettings settings;
        settings.start = Text::FromBytes(c.start);
        settings.step = Text::FromBytes(c.step);
        settings.end = Text::FromBytes(c.end);
        settings.zeros = Text::FromBytes(c.zeros);
        settings.digits = c.digits;
        settings.upper = c.upper;
        settings.fixedWidth = c.fixed;
        settings.separator = Text::FromBytes(c.separator);
        settings.useTemplate = c.templateText != nullptr;
        if (c.templateText)
            settings.templateText = Text::FromUtf8(c.templateText);
        EXPECT_EQ(GenerateSequence(settings), c.expected) << c.start << " " << c.step << " " << c.end;
    }
}
