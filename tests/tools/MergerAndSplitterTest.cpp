#include "tools/merger/ListMerger.h"
#include "tools/splitter/AddressSplitter.h"

#include <gtest/gtest.h>

TEST(ListMerger, EachGroupFillsTheNextStarOfTheFirstGroupsLines)
{
    struct Case {
        const char* templateText;
        std::vector<Text> groups;
        Text expected;
    };
    const Case cases[] = {
        // The first group decides the line count; group 2's third line is dropped.
        {"<*|*>", {Text("x\r\ny"), Text("1\r\n2\r\n3")}, Text("<x|1>\r\n<y|2>")},
        // A short group leaves its star to the next group's line.
        {"*-*-*", {Text("a\r\nb\r\nc"), Text("1"), Text("p\r\nq\r\nr")}, Text("a-1-p\r\nb-q-*\r\nc-r-*")},
        // A star brought in by a line is the next one filled.
        {"*,*", {Text("s*t"), Text("1")}, Text("s1t,*")},
        // An empty line removes its star.
        {"[*]", {Text("a\r\n\r\nc")}, Text("[a]\r\n[]\r\n[c]")},
        {"*", {Text(), Text("1")}, Text()},
        {"*", {}, Text()},
        // A group pasted with a byte-order mark is decoded first.
        {"*", {Text::FromBytes("\xEF\xBB\xBF\xE4\xB8\xAD")}, "中"_t},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MergeLists(Text::FromBytes(c.templateText), c.groups), c.expected) << c.templateText;
}

TEST(ListMerger, StoredGroupsComeBackAsSavedInTheirPlaces)
{
    const std::vector<std::vector<Text>> cases = {
        {Text(), Text(), Text("a\r\nb"), Text(), Text("c")},
        {Text("x|*|y"), Text("1|nr|2"), Text("p|~q"), Text("end|")},
        {Text("|"), Text("*|"), Text("|n")},
        {Text("one")},
        {},
    };
    for (const std::vector<Text>& groups : cases) {
        const Text stored = MergerGroupsToText(groups);
        EXPECT_EQ(stored.bytes().find("\r\n"), std::string::npos);
        EXPECT_EQ(MergerGroupsFromText(stored), groups) << stored.bytes();
    }
    EXPECT_EQ(MergerGroupsToText({Text("a\r\nb"), Text("c")}), Text("a|nr|b|*|c"));
    // A value written by older versions reads as before.
    EXPECT_EQ(MergerGroupsFromText(Text("a|nr|b|*|c|d")), (std::vector<Text>{Text("a\r\nb"), Text("c|d")}));
}

TEST(AddressSplitter, SplitsItemsIntoSourceAndTargetLines)
{
    struct Case {
        Text input;
        Text addressSeparator;
        Text itemSeparator;
        Text sources;
        Text targets;
    };
    const Case cases[] = {
        {Text("C:\\123 *** C:\\8734\r\nC:\\784 *** D:\\jhdf\\df7823x"), Text(" *** "), Text("\r\n"),
         Text("C:\\123\r\nC:\\784\r\n"), Text("C:\\8734\r\nD:\\jhdf\\df7823x\r\n")},
        {Text("a *** b\r\nlonely"), Text(" *** "), Text("\r\n"), Text("a\r\nlonely\r\n"), Text("b\r\n\r\n")},
        {Text("a>b\r\n\r\n   \r\n  c>d  "), Text(">"), Text("\r\n"), Text("a\r\nc\r\n"), Text("b\r\nd\r\n")},
        {Text("a,b,c;d,e"), Text(), Text(";"), Text("a\r\nd\r\n"), Text("b\r\ne\r\n")},
        {Text("a>b\r\nc>d"), Text(">"), Text(), Text("a\r\n"), Text("b\r\nc\r\n")},
        {Text(), Text(">"), Text("\r\n"), Text(), Text()},
    };
    for (const Case& c : cases) {
        const SplitAddresses result = SplitAddressPairs(c.input, c.addressSeparator, c.itemSeparator);
        EXPECT_EQ(result.sources, c.sources) << c.input.bytes();
        EXPECT_EQ(result.targets, c.targets) << c.input.bytes();
    }
}
