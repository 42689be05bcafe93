// The tree-view driver over a plain QTreeWidget: pre-order numbers, batch inserts, ticks and the
// item data it produces.
#include "browser/tree/TreeItemData.h"
#include "browser/ui/tree/TreeViewDriver.h"

#include <QListWidget>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

TreeItemSpec Spec(const char* caption, int value = 0)
{
    return TreeItemSpec{Text::FromUtf8(caption), 0, 0, value, false};
}

std::vector<std::string> Captions(TreeViewDriver& driver)
{
    std::vector<std::string> captions;
    for (int n = 0; n < driver.GetCount(); ++n)
        captions.push_back(driver.GetItemText(n).ToUtf8());
    return captions;
}

// Roots A (children a1, a2 with a21) and B.
struct SampleTree {
    SampleTree()
    {
        EXPECT_TRUE(driver.Attach(&tree));
        driver.EnableCheckBoxes();
        driver.InsertItems(-1, {Spec("A"), Spec("B")});
        driver.InsertItems(0, {Spec("a1"), Spec("a2")});
        driver.InsertItems(2, {Spec("a21")});
    }
    QTreeWidget tree;
    TreeViewDriver driver;
};

}  // namespace

TEST(TreeViewDriver, NumbersArePreOrderOverCollapsedBranches)
{
    SampleTree t;
    EXPECT_EQ(Captions(t.driver), (std::vector<std::string>{"A", "a1", "a2", "a21", "B"}));
    EXPECT_EQ(t.driver.GetIndentLevel(3), 3);
    EXPECT_EQ(t.driver.GetParentItem(3), 2);
    EXPECT_EQ(t.driver.GetParentItem(4), -1);
    EXPECT_EQ(t.driver.GetChildItems(0), (std::vector<int>{1, 2}));
    EXPECT_EQ(t.driver.GetChildItems(-1), (std::vector<int>{0, 4}));
    EXPECT_EQ(t.driver.ItemNumberOfHandle(t.tree.topLevelItem(1)), 5);
    EXPECT_EQ(t.driver.ItemNumberOfHandle(nullptr), 0);
    EXPECT_FALSE(t.driver.IsExpanded(0));

    // Bad numbers give the failure values and send nothing.
    EXPECT_EQ(t.driver.GetItemText(5), Text());
    EXPECT_EQ(t.driver.GetItemImage(-2), -1);
    EXPECT_EQ(t.driver.GetIndentLevel(99), 0);
    EXPECT_FALSE(t.driver.SetChecked(5));
    EXPECT_FALSE(t.driver.DeleteItem(-1));
}

TEST(TreeViewDriver, InsertPositionsAndBadParents)
{
    SampleTree t;
    t.driver.InsertItems(0, {Spec("x"), Spec("y"), Spec("z")}, TreeViewDriver::kFirst, true);
    EXPECT_EQ(Captions(t.driver), (std::vector<std::string>{"A", "x", "y", "z", "a1", "a2", "a21", "B"}));
    t.driver.InsertItems(99, {Spec("root")}, 9, true);  // a bad parent makes roots; position 9 is "last"
    EXPECT_EQ(t.driver.GetItemText(t.driver.GetCount() - 1), Text("root"));
    EXPECT_EQ(t.driver.GetIndentLevel(t.driver.GetCount() - 1), 1);
    const int count = t.driver.GetCount();
    EXPECT_EQ(t.driver.InsertItems(0, {}), 0);
    EXPECT_EQ(t.driver.GetCount(), count);
    EXPECT_EQ(t.driver.InsertItem(4, TreeItemSpec{Text("placeholder owner"), 1, 2, 7, true}), 5);
    EXPECT_EQ(t.driver.GetItemText(6), Text("?"));
    EXPECT_EQ(t.driver.GetItemSelectedImage(5), 2);
    EXPECT_EQ(t.driver.GetItemData(5), 7);
}

TEST(TreeViewDriver, TickedItemsIncludeCollapsedBranches)
{
    SampleTree t;
    EXPECT_TRUE(t.driver.GetCheckedItems().empty());
    t.driver.SetChecked(0);
    EXPECT_EQ(t.driver.GetCheckedItems(), std::vector<int>{1});
    t.driver.SetChecked(3);
    t.tree.topLevelItem(1)->setCheckState(0, Qt::PartiallyChecked);  // a grey box counts as ticked
    EXPECT_EQ(t.driver.GetCheckedItems(), (std::vector<int>{1, 4, 5}));
    t.driver.SetChecked(0, false);
    EXPECT_EQ(t.driver.GetCheckedItems(), (std::vector<int>{4, 5}));
}

TEST(TreeViewDriver, DeletionsRenumberAndAutoRefreshOffKeepsInsertedItemsUnnumbered)
{
    SampleTree t;
    t.driver.DeleteChildren(0);
    EXPECT_EQ(Captions(t.driver), (std::vector<std::string>{"A", "B"}));

    t.driver.SetAutoRefresh(false);
    t.driver.InsertItems(-1, {Spec("C")}, TreeViewDriver::kFirst, true);
    EXPECT_EQ(t.driver.GetItemText(0), Text("A"));  // the old numbering stands
    EXPECT_EQ(t.driver.GetCount(), 2);
    t.driver.Refresh();
    EXPECT_EQ(Captions(t.driver), (std::vector<std::string>{"C", "A", "B"}));

    t.driver.DeleteItem(0);  // removals renumber even without auto-refresh
    EXPECT_EQ(Captions(t.driver), (std::vector<std::string>{"A", "B"}));
    t.driver.DeleteAllItems();
    EXPECT_EQ(t.driver.GetCount(), 0);
    EXPECT_EQ(t.driver.GetSelectedItem(), -1);
}

TEST(TreeViewDriver, ItemDataMatchesTheTree)
{
    SampleTree t;
    t.driver.SetChecked(2);
    t.driver.SetBold(2);
    t.driver.Expand(0);
    TreeItemData data;
    data.Load(t.driver.GetItemDataBytes());
    const auto records = data.Records();
    ASSERT_EQ(records.size(), 5u);
    EXPECT_EQ(records[2].caption, Text("a2"));
    EXPECT_EQ(records[2].stateByte, 32);
    EXPECT_EQ(records[2].flags, 1);
    EXPECT_EQ(records[0].flags, 2);
    EXPECT_EQ(records[1].stateByte, 16);
    EXPECT_EQ(records[3].level, 3);
}

TEST(TreeViewDriver, AttachRefusesOtherWidgetsAndSelectsFromCode)
{
    SampleTree t;
    QListWidget list;
    EXPECT_FALSE(t.driver.Attach(&list));
    EXPECT_EQ(t.driver.Tree(), &t.tree);
    t.driver.SelectItem(3);
    EXPECT_EQ(t.driver.GetSelectedItem(), 3);
    t.driver.EnsureVisible(3);
    EXPECT_TRUE(t.driver.IsExpanded(2));
    EXPECT_EQ(t.driver.ItemHasChildren(2), 1);
}
