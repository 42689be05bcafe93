#include "shell/MainLayoutGeometry.h"

#include <cmath>

namespace {

// Positions are computed in doubles and cut toward zero when they are applied.
int Cut(double value)
{
    return static_cast<int>(std::trunc(value));
}

}  // namespace

MainLayoutResult ComputeMainLayout(const MainLayoutInput& in)
{
    MainLayoutResult out;
    const int width = in.client.width();
    const int height = in.client.height();
    const int top = MainLayout::kBodyTop;

    // The path and filter row.
    const int pathBarRight = width - in.sizes.filterWidth - in.topSplitterWidth;
    out.pathBox = QRect(in.pathBoxLeft, 1, pathBarRight - in.pathBoxLeft - in.goToWidth, 24);
    out.goTo = QRect(pathBarRight - in.goToWidth + 2, 0, in.goToWidth, 25);
    out.topSplitter = QRect(pathBarRight + 2, 1, in.topSplitterWidth, 24);
    out.popup = QRect(width - in.popupWidth, 0, in.popupWidth, 25);
    out.filterCombo = QRect(out.topSplitter.x() + in.topSplitterWidth, 1, in.filterComboWidth, 23);
    out.filterBox = QRect(out.filterCombo.x() + in.filterComboWidth, 1,
                          in.sizes.filterWidth - in.popupWidth - in.filterComboWidth, 23);

    // The tree pane and its splitter; the expander sits on the splitter, centred.
    const int bodyHeight = height - top;
    out.tree = QRect(0, top, in.treeWidth, bodyHeight);
    out.treeVisible = in.treeOpen;
    out.leftSplitter = QRect(in.treeOpen ? in.treeWidth : 0, top, in.leftSplitterWidth, bodyHeight);
    out.leftExpander =
        QRect(out.leftSplitter.x(), Cut(top + bodyHeight / 2.0 - in.leftExpander.height() / 2.0),
              in.leftExpander.width(), in.leftExpander.height());
    const int leftSplitterRight = out.leftSplitter.x() + in.leftSplitterWidth;
    const int leftExpanderRight = out.leftExpander.x() + in.leftExpander.width();

    const int toolbarHeight = in.toolbarShown ? in.toolbarHeight : 0;
    out.toolbarVisible = in.toolbarShown;
    out.toolbar = QRect(leftSplitterRight, top, width - leftSplitterRight, in.toolbarHeight);

    const int treeHeight = bodyHeight - toolbarHeight;
    int rightExpanderLeft = width;
    int bottomExpanderTop = height;
    out.batchVisible = in.batchArea;
    if (in.batchArea) {
        out.functionTree =
            QRect(width - in.functionTreeWidth, top + toolbarHeight, in.functionTreeWidth, treeHeight);
        const int x = in.functionTreeOpen ? out.functionTree.x() : width;
        out.rightSplitter =
            QRect(x - in.rightSplitterWidth, out.functionTree.y(), in.rightSplitterWidth, treeHeight);
        out.rightExpander =
            QRect(out.rightSplitter.x(),
                  Cut(out.rightSplitter.y() + treeHeight / 2.0 - in.rightExpander.height() / 2.0),
                  in.rightExpander.width(), in.rightExpander.height());
        rightExpanderLeft = out.rightExpander.x();

        const int bottom = in.functionPanelOpen ? in.functionPanelHeight : 0;
        out.bottomStrip = QRect(leftExpanderRight, height - in.bottomStripHeight - bottom,
                                rightExpanderLeft - leftExpanderRight, in.bottomStripHeight);
        out.bottomExpander =
            QRect(Cut(out.bottomStrip.x() + out.bottomStrip.width() / 2.0 - in.bottomExpander.width() / 2.0),
                  out.bottomStrip.y(), in.bottomExpander.width(), in.bottomExpander.height());
        bottomExpanderTop = out.bottomExpander.y();
        out.functionPanel = QRect(out.bottomStrip.x(), out.bottomStrip.y() + in.bottomStripHeight,
                                  out.bottomStrip.width(), in.functionPanelHeight);
        out.functionTreeVisible = in.functionTreeOpen;
        out.functionPanelVisible = in.functionPanelOpen;
    } else {
        out.rightExpander = QRect(width, 0, in.rightExpander.width(), in.rightExpander.height());
        out.bottomExpander = QRect(0, height, in.bottomExpander.width(), in.bottomExpander.height());
        out.functionTreeVisible = false;
        out.functionPanelVisible = false;
    }

    // The list fills what is left between the expanders, below the toolbar.
    const int listTop = top + toolbarHeight;
    out.list =
        QRect(leftExpanderRight, listTop, rightExpanderLeft - leftExpanderRight, bottomExpanderTop - listTop);
    return out;
}

int FilterWidthAfterTopSplitter(int clientWidth, int position, int topSplitterWidth)
{
    return clientWidth - position - topSplitterWidth;
}

int FunctionTreeWidthAfterRightSplitter(int clientWidth, int position, int rightSplitterWidth)
{
    const int closedAt = clientWidth - rightSplitterWidth;
    if (std::abs(position - closedAt) <= 0)
        return -1;
    return clientWidth - position - rightSplitterWidth;
}
