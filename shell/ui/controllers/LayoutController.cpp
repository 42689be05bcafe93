#include "shell/ui/controllers/LayoutController.h"

#include "core/ui/ControlItems.h"
#include "panels/ui/FunctionPanel.h"
#include "shell/ui/SplitterDrag.h"
#include "shell/ui/controllers/BatchAreaController.h"
#include "shell/ui/controllers/TreePaneController.h"
#include "ui_MainWindow.h"

#include <QEvent>
#include <QLabel>
#include <QMenu>

namespace {

bool IsOpen(const QObject* expander)
{
    return ControlTag(expander) == Text("1");
}

void Place(QWidget* widget, const QRect& rect)
{
    widget->setGeometry(rect.x(), rect.y(), std::max(0, rect.width()), std::max(0, rect.height()));
}

void ToggleTag(QObject* expander)
{
    SetControlTag(expander, IsOpen(expander) ? Text("0") : Text("1"));
}

}  // namespace

LayoutController::LayoutController(Ui::MainWindow& form, QLabel& statusPane,
                                   const TreePaneController& treePane, const BatchAreaController& batchArea)
    : ui_(form), statusPane_(statusPane), treePane_(treePane), batchArea_(batchArea)
{
    ui_.客户区->installEventFilter(this);
    connect(ui_.伸缩钮左, &QToolButton::clicked, this, &LayoutController::ToggleLeftExpander);
    connect(ui_.伸缩钮右, &QToolButton::clicked, this, &LayoutController::ToggleRightExpander);
    connect(ui_.伸缩钮下, &QToolButton::clicked, this, &LayoutController::ToggleBottomExpander);
    new SplitterDrag(ui_.分隔条上, [this](int x) { OnTopSplitterMoved(x); });
    new SplitterDrag(ui_.分隔条左, [this](int x) { OnLeftSplitterMoved(x); });
    new SplitterDrag(ui_.分隔条右, [this](int x) { OnRightSplitterMoved(x); });
    connect(ui_.工具栏, &QAction::triggered, this, [this] { LayoutMainWindow(); });
    connect(ui_.图形弹出, &QToolButton::clicked, this, [this] { ui_.过滤->popup(QCursor::pos()); });
}

bool LayoutController::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui_.客户区 && event->type() == QEvent::Resize)
        LayoutMainWindow();
    return QObject::eventFilter(watched, event);
}

MainLayoutInput LayoutController::CurrentLayoutInput() const
{
    MainLayoutInput in;
    in.client = ui_.客户区->size();
    in.sizes = layout_;
    in.pathBoxLeft = ui_.图片框路径->x();
    in.goToWidth = ui_.图形转到->width();
    in.topSplitterWidth = ui_.分隔条上->width();
    in.filterComboWidth = ui_.组合框过滤->width();
    in.popupWidth = ui_.图形弹出->width();
    in.treeWidth = treePane_.Pane()->width();
    in.treeOpen = IsOpen(ui_.伸缩钮左);
    in.leftSplitterWidth = ui_.分隔条左->width();
    in.leftExpander = ui_.伸缩钮左->size();
    in.toolbarShown = ui_.工具栏->isChecked();
    in.toolbarHeight = ui_.工具条->height();
    in.batchArea = ui_.批量任务区->isChecked();
    in.functionTreeWidth = ui_.功能树->width();
    in.functionTreeOpen = IsOpen(ui_.伸缩钮右);
    in.rightSplitterWidth = ui_.分隔条右->width();
    in.rightExpander = ui_.伸缩钮右->size();
    in.functionPanelOpen = IsOpen(ui_.伸缩钮下);
    in.bottomStripHeight = ui_.标签下->height();
    in.bottomExpander = ui_.伸缩钮下->size();
    return in;
}

void LayoutController::LayoutMainWindow()
{
    MainLayoutInput in = CurrentLayoutInput();
    FunctionPanel* const functionPanel = batchArea_.Panel();
    // The column panel's rows wrap to the width the panel gets, so its height follows that width.
    if (functionPanel)
        in.functionPanelHeight = functionPanel->PreferredHeight(ComputeMainLayout(in).functionPanel.width());
    const MainLayoutResult out = ComputeMainLayout(in);
    ui_.状态条->show();

    Place(ui_.图片框路径, out.pathBox);
    Place(ui_.编辑框路径, QRect(QPoint(0, 0), ui_.图片框路径->contentsRect().size()));
    Place(ui_.图形转到, out.goTo);
    Place(ui_.分隔条上, out.topSplitter);
    Place(ui_.组合框过滤, out.filterCombo);
    Place(ui_.编辑框过滤, out.filterBox);
    Place(ui_.图形弹出, out.popup);

    QWidget* const treePane = treePane_.Pane();
    Place(treePane, out.tree);
    treePane->setVisible(out.treeVisible);
    Place(ui_.分隔条左, out.leftSplitter);
    Place(ui_.伸缩钮左, out.leftExpander);
    ui_.伸缩钮左->raise();

    Place(ui_.工具条, out.toolbar);
    ui_.工具条->setVisible(out.toolbarVisible);

    QWidget* const batchWidgets[] = {ui_.伸缩钮右, ui_.伸缩钮下, ui_.标签下, ui_.分隔条右};
    if (out.batchVisible) {
        Place(ui_.功能树, out.functionTree);
        Place(ui_.分隔条右, out.rightSplitter);
        Place(ui_.伸缩钮右, out.rightExpander);
        Place(ui_.标签下, out.bottomStrip);
        Place(ui_.伸缩钮下, out.bottomExpander);
        for (QWidget* widget : batchWidgets)
            widget->show();
        ui_.伸缩钮右->raise();
        ui_.伸缩钮下->raise();
        ui_.功能树->setVisible(out.functionTreeVisible);
        if (functionPanel) {
            Place(functionPanel, out.functionPanel);
            functionPanel->setVisible(out.functionPanelVisible);
        }
    } else {
        ui_.伸缩钮右->move(out.rightExpander.topLeft());
        ui_.伸缩钮下->move(out.bottomExpander.topLeft());
        for (QWidget* widget : batchWidgets)
            widget->hide();
        ui_.功能树->hide();
        if (functionPanel)
            functionPanel->hide();
    }

    Place(ui_.列表框, out.list);
    PlaceStatusControls();
    // The path segment buttons follow the new width once the breadcrumb bar is built; until then
    // the path box fills the bar.
}

// The stop button and the progress bar sit over the start of pane 2 while a task runs.
void LayoutController::PlaceStatusControls()
{
    const int left = statusPane_.x();
    ui_.图形按钮停止->move(left, 2);
    const int barLeft = left + ui_.图形按钮停止->width();
    ui_.进度条->setGeometry(barLeft, 2, std::max(0, ui_.状态条->width() - barLeft), 20);
    ui_.图形按钮停止->raise();
    ui_.进度条->raise();
}

void LayoutController::ToggleLeftExpander()
{
    ToggleTag(ui_.伸缩钮左);
    LayoutMainWindow();
}

void LayoutController::ToggleRightExpander()
{
    ToggleTag(ui_.伸缩钮右);
    LayoutMainWindow();
}

void LayoutController::ToggleBottomExpander()
{
    ToggleTag(ui_.伸缩钮下);
    LayoutMainWindow();
}

void LayoutController::OnTopSplitterMoved(int position)
{
    layout_.filterWidth = FilterWidthAfterTopSplitter(ui_.客户区->width(), position, ui_.分隔条上->width());
    LayoutMainWindow();
}

void LayoutController::OnLeftSplitterMoved(int position)
{
    QWidget* const treePane = treePane_.Pane();
    if (position != 0) {
        SetControlTag(ui_.伸缩钮左, Text("1"));
        treePane->resize(position, treePane->height());
    } else {
        // The pane closes; its width is kept for the next opening.
        SetControlTag(ui_.伸缩钮左, Text("0"));
    }
    LayoutMainWindow();
}

void LayoutController::OnRightSplitterMoved(int position)
{
    const int width =
        FunctionTreeWidthAfterRightSplitter(ui_.客户区->width(), position, ui_.分隔条右->width());
    if (width >= 0) {
        SetControlTag(ui_.伸缩钮右, Text("1"));
        ui_.功能树->resize(width, ui_.功能树->height());
    } else {
        SetControlTag(ui_.伸缩钮右, Text("0"));
    }
    LayoutMainWindow();
}
