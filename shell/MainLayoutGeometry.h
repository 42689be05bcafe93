#pragma once
// Where every pane of the main window goes, computed from the window's size, the pane sizes the
// user chose and the open or closed state of the expanders. Pure arithmetic, so the rules can be
// checked without a window; the window applies the result.
//
// Coordinates are those of the window's client area below the menu bar. The status bar is not
// part of it (Qt keeps it below the central widget), so the body reaches down to the area's
// bottom edge.

#include <QRect>
#include <QSize>

// The sizes that stay between layouts (MainLayout): the filter area's width right of the path bar.
struct MainLayout {
    static constexpr int kBodyTop = 26;  // the path and filter row above the body
    int filterWidth = 300;               // 区1.右边宽
};

struct MainLayoutInput {
    QSize client;
    MainLayout sizes;
    // The path and filter row.
    int pathBoxLeft = 96;
    int goToWidth = 32;
    int topSplitterWidth = 4;
    int filterComboWidth = 94;
    int popupWidth = 32;
    // The directory tree pane and its splitter and expander at the left.
    int treeWidth = 200;
    bool treeOpen = true;  // tag of 伸缩钮左 is "1"
    int leftSplitterWidth = 7;
    QSize leftExpander{7, 48};
    // The main toolbar above the list.
    bool toolbarShown = true;
    int toolbarHeight = 28;
    // The batch area: function tree at the right, function panel below the list.
    bool batchArea = true;
    int functionTreeWidth = 160;
    bool functionTreeOpen = true;  // tag of 伸缩钮右
    int rightSplitterWidth = 7;
    QSize rightExpander{7, 48};
    bool functionPanelOpen = true;  // tag of 伸缩钮下
    int functionPanelHeight = 0;    // FunctionPanelHeight: 0 before the first column choice
    int bottomStripHeight = 7;
    QSize bottomExpander{48, 7};
};

struct MainLayoutResult {
    QRect pathBox, goTo, topSplitter, filterCombo, filterBox, popup;
    QRect tree, leftSplitter, leftExpander;
    bool treeVisible = true;
    QRect toolbar;
    bool toolbarVisible = true;
    // Batch area; when it is off only rightExpander.left and bottomExpander.top are meaningful.
    bool batchVisible = true;
    QRect functionTree, rightSplitter, rightExpander, bottomStrip, bottomExpander, functionPanel;
    bool functionTreeVisible = true;
    bool functionPanelVisible = true;
    QRect list;
};

MainLayoutResult ComputeMainLayout(const MainLayoutInput& in);

// The filter width after the top splitter was dragged to `position` (its new left edge).
int FilterWidthAfterTopSplitter(int clientWidth, int position, int topSplitterWidth);
// The function tree's width after the right splitter was dragged to `position`; -1 when it
// was dragged to the right edge, which closes the tree.
int FunctionTreeWidthAfterRightSplitter(int clientWidth, int position, int rightSplitterWidth);
