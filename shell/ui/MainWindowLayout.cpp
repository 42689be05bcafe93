// The main window's layout by code: every pane is placed from the window's size, the sizes the
// user chose and the expanders' open state (ComputeMainLayout), on every resize of the client
// area and after every change that moves a pane.

#include "core/ui/ControlItems.h"
#include "panels/ui/FunctionPanel.h"
#include "shell/ui/MainWindow.h"
#include "shell/ui/SplitterDrag.h"
#include "ui_MainWindow.h"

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

}  // namespace

void MainWindow::WireLayoutControls()
{
    ui->客户区->installEventFilter(this);
    connect(ui->伸缩钮左, &QToolButton::clicked, this, &MainWindow::ToggleLeftExpander);
    connect(ui->伸缩钮右, &QToolButton::clicked, this, &MainWindow::ToggleRightExpander);
    connect(ui->伸缩钮下, &QToolButton::clicked, this, &MainWindow::ToggleBottomExpander);
    new SplitterDrag(ui->分隔条上, [this](int x) { OnTopSplitterMoved(x); });
    new SplitterDrag(ui->分隔条左, [this](int x) { OnLeftSplitterMoved(x); });
    new SplitterDrag(ui->分隔条右, [this](int x) { OnRightSplitterMoved(x); });
    connect(ui->工具栏, &QAction::triggered, this, [this] { LayoutMainWindow(); });
    connect(ui->图形弹出, &QToolButton::clicked, this, [this] { ui->过滤->popup(QCursor::pos()); });
}

MainLayoutInput MainWindow::CurrentLayoutInput() const
{
    MainLayoutInput in;
    in.client = ui->客户区->size();
    in.sizes = layout_;
    in.pathBoxLeft = ui->图片框路径->x();
    in.goToWidth = ui->图形转到->width();
    in.topSplitterWidth = ui->分隔条上->width();
    in.filterComboWidth = ui->组合框过滤->width();
    in.popupWidth = ui->图形弹出->width();
    in.treeWidth = tree_.window->width();
    in.treeOpen = IsOpen(ui->伸缩钮左);
    in.leftSplitterWidth = ui->分隔条左->width();
    in.leftExpander = ui->伸缩钮左->size();
    in.toolbarShown = ui->工具栏->isChecked();
    in.toolbarHeight = ui->工具条->height();
    in.batchArea = ui->批量任务区->isChecked();
    in.functionTreeWidth = ui->功能树->width();
    in.functionTreeOpen = IsOpen(ui->伸缩钮右);
    in.rightSplitterWidth = ui->分隔条右->width();
    in.rightExpander = ui->伸缩钮右->size();
    in.functionPanelOpen = IsOpen(ui->伸缩钮下);
    in.bottomStripHeight = ui->标签下->height();
    in.bottomExpander = ui->伸缩钮下->size();
    return in;
}

void MainWindow::LayoutMainWindow()
{
    MainLayoutInput in = CurrentLayoutInput();
    // The column panel's rows wrap to the width the panel gets, so its height follows that width.
    if (functionPanel_)
        in.functionPanelHeight = functionPanel_->PreferredHeight(ComputeMainLayout(in).functionPanel.width());
    const MainLayoutResult out = ComputeMainLayout(in);
    ui->状态条->show();

    Place(ui->图片框路径, out.pathBox);
    Place(ui->编辑框路径, QRect(QPoint(0, 0), ui->图片框路径->contentsRect().size()));
    Place(ui->图形转到, out.goTo);
    Place(ui->分隔条上, out.topSplitter);
    Place(ui->组合框过滤, out.filterCombo);
    Place(ui->编辑框过滤, out.filterBox);
    Place(ui->图形弹出, out.popup);

    Place(tree_.window, out.tree);
    tree_.window->setVisible(out.treeVisible);
    Place(ui->分隔条左, out.leftSplitter);
    Place(ui->伸缩钮左, out.leftExpander);
    ui->伸缩钮左->raise();

    Place(ui->工具条, out.toolbar);
    ui->工具条->setVisible(out.toolbarVisible);

    QWidget* const batchWidgets[] = {ui->伸缩钮右, ui->伸缩钮下, ui->标签下, ui->分隔条右};
    if (out.batchVisible) {
        Place(ui->功能树, out.functionTree);
        Place(ui->分隔条右, out.rightSplitter);
        Place(ui->伸缩钮右, out.rightExpander);
        Place(ui->标签下, out.bottomStrip);
        Place(ui->伸缩钮下, out.bottomExpander);
        for (QWidget* widget : batchWidgets)
            widget->show();
        ui->伸缩钮右->raise();
        ui->伸缩钮下->raise();
        ui->功能树->setVisible(out.functionTreeVisible);
        if (functionPanel_) {
            Place(functionPanel_, out.functionPanel);
            functionPanel_->setVisible(out.functionPanelVisible);
        }
    } else {
        ui->伸缩钮右->move(out.rightExpander.topLeft());
        ui->伸缩钮下->move(out.bottomExpander.topLeft());
        for (QWidget* widget : batchWidgets)
            widget->hide();
        ui->功能树->hide();
        if (functionPanel_)
            functionPanel_->hide();
    }

    Place(ui->列表框, out.list);
    PlaceStatusControls();
    // The path segment buttons follow the new width once the breadcrumb bar is built; until then
    // the path box fills the bar.
}

// The stop button and the progress bar sit over the start of pane 2 while a task runs.
void MainWindow::PlaceStatusControls()
{
    QLabel* pane = statusPanes_[2];
    const int left = pane->x();
    ui->图形按钮停止->move(left, 2);
    const int barLeft = left + ui->图形按钮停止->width();
    ui->进度条->setGeometry(barLeft, 2, std::max(0, ui->状态条->width() - barLeft), 20);
    ui->图形按钮停止->raise();
    ui->进度条->raise();
}

void MainWindow::ToggleToolbar()
{
    ui->工具栏->setChecked(!ui->工具栏->isChecked());
    LayoutMainWindow();
}

namespace {

void ToggleTag(QObject* expander)
{
    SetControlTag(expander, IsOpen(expander) ? Text("0") : Text("1"));
}

}  // namespace

void MainWindow::ToggleLeftExpander()
{
    ToggleTag(ui->伸缩钮左);
    LayoutMainWindow();
}

void MainWindow::ToggleRightExpander()
{
    ToggleTag(ui->伸缩钮右);
    LayoutMainWindow();
}

void MainWindow::ToggleBottomExpander()
{
    ToggleTag(ui->伸缩钮下);
    LayoutMainWindow();
}

void MainWindow::OnTopSplitterMoved(int position)
{
    layout_.filterWidth = FilterWidthAfterTopSplitter(ui->客户区->width(), position, ui->分隔条上->width());
    LayoutMainWindow();
}

void MainWindow::OnLeftSplitterMoved(int position)
{
    if (position != 0) {
        SetControlTag(ui->伸缩钮左, Text("1"));
        tree_.window->resize(position, tree_.window->height());
    } else {
        // The pane closes; its width is kept for the next opening.
        SetControlTag(ui->伸缩钮左, Text("0"));
    }
    LayoutMainWindow();
}

void MainWindow::OnRightSplitterMoved(int position)
{
    const int width =
        FunctionTreeWidthAfterRightSplitter(ui->客户区->width(), position, ui->分隔条右->width());
    if (width >= 0) {
        SetControlTag(ui->伸缩钮右, Text("1"));
        ui->功能树->resize(width, ui->功能树->height());
    } else {
        SetControlTag(ui->伸缩钮右, Text("0"));
    }
    LayoutMainWindow();
}
