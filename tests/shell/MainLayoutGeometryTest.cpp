#include "shell/MainLayoutGeometry.h"

#include <gtest/gtest.h>

namespace {

MainLayoutInput Window1000x600()
{
    MainLayoutInput in;
    in.client = QSize(1000, 600);
    in.treeWidth = 200;
    in.functionTreeWidth = 160;
    in.functionPanelHeight = 250;
    return in;
}

}  // namespace

TEST(MainLayout, AllPanesOpenShareTheBody)
{
    const MainLayoutResult out = ComputeMainLayout(Window1000x600());
    // Path row: the filter area takes 300 pixels at the right.
    EXPECT_EQ(out.topSplitter.x(), 1000 - 300 - 4 + 2);
    EXPECT_EQ(out.popup, QRect(968, 0, 32, 25));
    EXPECT_EQ(out.filterBox.width(), 300 - 32 - 94);
    EXPECT_EQ(out.pathBox.width(), 1000 - 300 - 4 - 96 - 32);
    // Tree at the left, its splitter right of it with the expander centred on it.
    EXPECT_EQ(out.tree, QRect(0, 26, 200, 574));
    EXPECT_EQ(out.leftSplitter.x(), 200);
    EXPECT_EQ(out.leftExpander, QRect(200, 26 + 287 - 24, 7, 48));
    // Toolbar across the right part; function tree below it at the right edge.
    EXPECT_EQ(out.toolbar, QRect(207, 26, 793, 28));
    EXPECT_EQ(out.functionTree, QRect(840, 54, 160, 546));
    EXPECT_EQ(out.rightSplitter.x(), 833);
    // Function panel at the bottom, strip above it, list between the expanders.
    EXPECT_EQ(out.functionPanel, QRect(207, 350, 626, 250));
    EXPECT_EQ(out.bottomStrip, QRect(207, 343, 626, 7));
    EXPECT_EQ(out.list, QRect(207, 54, 626, 343 - 54));
}

TEST(MainLayout, ClosingPanesGivesTheListTheirSpace)
{
    struct Case {
        const char* name;
        void (*change)(MainLayoutInput&);
        QRect list;
    } cases[] = {
        {"batch area off", [](MainLayoutInput& in) { in.batchArea = false; }, QRect(207, 54, 793, 546)},
        {"function panel closed", [](MainLayoutInput& in) { in.functionPanelOpen = false; },
         QRect(207, 54, 626, 593 - 54)},
        {"function tree closed", [](MainLayoutInput& in) { in.functionTreeOpen = false; },
         QRect(207, 54, 993 - 207, 289)},
        {"tree pane closed", [](MainLayoutInput& in) { in.treeOpen = false; }, QRect(7, 54, 826, 289)},
        {"toolbar hidden", [](MainLayoutInput& in) { in.toolbarShown = false; },
         QRect(207, 26, 626, 343 - 26)},
    };
    for (const Case& c : cases) {
        MainLayoutInput in = Window1000x600();
        c.change(in);
        const MainLayoutResult out = ComputeMainLayout(in);
        EXPECT_EQ(out.list, c.list) << c.name;
    }
}

TEST(MainLayout, BatchAreaOffHidesItsPanes)
{
    MainLayoutInput in = Window1000x600();
    in.batchArea = false;
    const MainLayoutResult out = ComputeMainLayout(in);
    EXPECT_FALSE(out.batchVisible);
    EXPECT_FALSE(out.functionTreeVisible);
    EXPECT_FALSE(out.functionPanelVisible);
    EXPECT_EQ(out.rightExpander.x(), 1000);
    EXPECT_EQ(out.bottomExpander.y(), 600);
}

TEST(MainLayout, SchemeBarHeightMakesTheListShorter)
{
    MainLayoutInput in = Window1000x600();
    const int before = ComputeMainLayout(in).list.height();
    in.functionPanelHeight += 35;
    EXPECT_EQ(ComputeMainLayout(in).list.height(), before - 35);
}

TEST(MainLayout, SplitterDragsGiveWidths)
{
    EXPECT_EQ(FilterWidthAfterTopSplitter(1000, 600, 4), 396);
    EXPECT_EQ(FunctionTreeWidthAfterRightSplitter(1000, 993, 7), -1)
        << "dragged to the right edge closes the tree";
    EXPECT_EQ(FunctionTreeWidthAfterRightSplitter(1000, 793, 7), 200);
}
