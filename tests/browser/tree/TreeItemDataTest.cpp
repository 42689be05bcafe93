// The item data string of a tree: records, searches by level, caption, image, value and state.
#include "browser/tree/TreeItemData.h"

#include <gtest/gtest.h>

namespace {

// Roots A(0) and B(3) and C(7); A has a1(1) with a11(2); B has b1(4), b2(5) with b21(6).
TreeItemData SampleTree()
{
    TreeItemData data;
    data.Clear();
    data.MakeItemBlock(Text("A"), 2, 2, 10, 2, 0, 1);
    data.MakeItemBlock(Text("a1"), 0, 0, 11, 0, 1, 2);
    data.MakeItemBlock(Text("Doc a11"), 0, 1, 12, 0, 0, 3);
    data.MakeItemBlock(Text("B"), 3, 3, 20, 1, 1, 1);
    data.MakeItemBlock(Text("b1"), 4, 4, 21, 0, 0, 2);
    data.MakeItemBlock(Text("b2"), 4, 4, 11, 0, 2, 2);
    data.MakeItemBlock("子\\夹"_t, 0, 0, 23, 0, 0, 3);
    data.MakeItemBlock(Text("C"), 5, 5, 30, 0, 0, 1);
    return data;
}

std::vector<int> AtLevel(const TreeItemData& data, int level, int parent = -1, int stop = -1)
{
    std::vector<int> numbers;
    data.FindItemsAtLevel(numbers, level, parent, stop);
    return numbers;
}

}  // namespace

TEST(TreeItemData, ItemsAtLevel)
{
    const TreeItemData data = SampleTree();
    EXPECT_EQ(AtLevel(data, 1), (std::vector<int>{0, 3, 7}));
    EXPECT_EQ(AtLevel(data, 2, 0), (std::vector<int>{1}));  // the first root's children only
    EXPECT_EQ(AtLevel(data, 2, 3), (std::vector<int>{4, 5}));
    EXPECT_EQ(AtLevel(data, 3, 3), (std::vector<int>{6}));  // grandchildren of one root
    EXPECT_EQ(AtLevel(data, 2, 7), (std::vector<int>{}));   // no children: stops at once
    EXPECT_EQ(AtLevel(data, 3, 4), (std::vector<int>{}));   // stops at the next sibling
    EXPECT_EQ(AtLevel(data, 1, -1, 4), (std::vector<int>{0, 3}));
    EXPECT_EQ(AtLevel(data, 2, 99), (std::vector<int>{}));
}

TEST(TreeItemData, SearchesByImageValueAndState)
{
    const TreeItemData data = SampleTree();
    std::vector<int> numbers;
    EXPECT_EQ(data.FindItemsByImage(numbers, 4), 2);
    EXPECT_EQ(numbers, (std::vector<int>{4, 5}));
    data.FindItemsBySelectedImage(numbers, 1);
    EXPECT_EQ(numbers, (std::vector<int>{2}));
    data.FindItemsByValue(numbers, 11);
    EXPECT_EQ(numbers, (std::vector<int>{1, 5}));
    std::vector<int32_t> values;
    data.FindItemsByStateByte(numbers, false, &values);
    EXPECT_EQ(numbers, (std::vector<int>{1, 3}));
    EXPECT_EQ(values, (std::vector<int32_t>{11, 20}));
    data.FindExpandedItems(numbers);
    EXPECT_EQ(numbers, (std::vector<int>{0}));
    std::vector<Text> captions;
    EXPECT_EQ(data.ListCaptions(captions), 8);
    EXPECT_EQ(captions[6], "子\\夹"_t);
}

TEST(TreeItemData, MakeItemBlockClampsStateAndLevel)
{
    TreeItemData data;
    data.Clear();
    EXPECT_EQ(data.MakeItemBlock(Text("x"), 1, 2, 3, 0x101, 7, 0), 0);
    const auto records = data.Records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].stateByte, 64);
    EXPECT_EQ(records[0].level, 1);
    EXPECT_EQ(records[0].flags, 1);
    EXPECT_EQ(data.GetBytes().size(), 2u + 20u);
}

TEST(TreeItemData, SetStateBytes)
{
    TreeItemData data = SampleTree();  // states: 16 32 16 32 16 48 16 16
    data.SetStateBytes(true, nullptr, nullptr, true);
    std::vector<int> ticked;
    data.FindItemsByStateByte(ticked, false);
    EXPECT_EQ(ticked, (std::vector<int>{0, 2, 4, 6, 7}));  // 16 -> 32; 32 and 48 -> 16

    const std::vector<int32_t> values = {10, 30};
    const int32_t grey = 4;
    data.SetStateBytes(false, &values, &grey);
    data.FindItemsByStateByte(ticked, false);
    EXPECT_EQ(ticked, (std::vector<int>{0, 7}));
    const auto records = data.Records();
    EXPECT_EQ(records[4].stateByte, 48);
    EXPECT_EQ(records[1].stateByte, 16);
}

TEST(TreeItemData, TextSearches)
{
    const TreeItemData data = SampleTree();
    Text caption;
    TreeItemData::TextMatch doc{Text("doc")};
    EXPECT_EQ(data.FindNextItemByText(-1, doc, &caption), 2);
    EXPECT_EQ(caption, Text("Doc a11"));
    doc.ignoreCase = false;
    EXPECT_EQ(data.FindNextItemByText(-1, doc, &caption), -1);
    EXPECT_EQ(caption, Text());

    // With a wanted level the result is the match's ancestor at that level.
    int level = 0;
    TreeItemData::TextMatch b21{"子"_t};
    EXPECT_EQ(data.FindNextItemByText(-1, b21, &caption, &level, 1), 3);
    EXPECT_EQ(caption, Text("B"));
    EXPECT_EQ(level, 1);

    // "?" stands for zero or one character: with case ignored "B" itself matches.
    TreeItemData::TextMatch wildcard{Text("b?"), true, true, true, true};
    EXPECT_EQ(data.FindNextItemByText(-1, wildcard), 3);
    wildcard.ignoreCase = false;
    EXPECT_EQ(data.FindNextItemByText(-1, wildcard), 4);
    EXPECT_EQ(data.FindNextItemByText(4, wildcard), 5);
    EXPECT_EQ(data.FindPreviousItemByText(-1, wildcard), 5);
    EXPECT_EQ(data.FindPreviousItemByText(5, wildcard), 4);
    TreeItemData::TextMatch whole{Text("a1"), true, true};
    EXPECT_EQ(data.FindNextItemByText(-1, whole), 1);

    bool stop = true;
    EXPECT_EQ(data.FindNextItemByText(-1, whole, nullptr, nullptr, 0, &stop), -1);
}

TEST(TreeItemData, FindItemByPath)
{
    const TreeItemData data = SampleTree();
    EXPECT_EQ(data.FindItemByPath("anything\\a1\\Doc a11"_t), 2);
    EXPECT_EQ(data.FindItemByPath(Text("A\\a1\\missing")), 1);  // the deepest part that exists
    // A part only matches inside the branch of the previous step.
    EXPECT_EQ(data.FindItemByPath(Text("A\\b2")), 0);

    TreeItemData slashes;
    slashes.Clear();
    slashes.MakeItemBlock(Text("R"), 0, 0, 0, 0, 0, 1);
    slashes.MakeItemBlock("子\\夹"_t, 0, 0, 0, 0, 0, 2);
    EXPECT_EQ(slashes.FindItemByPath("R\\子%5C夹"_t), 1);
    EXPECT_EQ(slashes.FindItemByPath("R\\子%5c夹"_t), 1);
    EXPECT_EQ(data.FindItemByPath(Text()), -1);
}

TEST(TreeItemData, EmptyAndCutShortData)
{
    TreeItemData data;
    std::vector<int> numbers;
    EXPECT_EQ(data.FindItemsAtLevel(numbers, 1), 0);
    EXPECT_EQ(data.FindNextItemByText(-1, {Text("x")}), -1);
    std::vector<Text> captions;
    EXPECT_EQ(data.ListCaptions(captions), 0);

    TreeItemData cut = SampleTree();
    std::string bytes = cut.GetBytes();
    bytes.resize(bytes.size() - 3);  // the last record's block is cut short
    cut.Load(bytes);
    EXPECT_EQ(cut.Records().size(), 7u);
}
