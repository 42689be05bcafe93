#include "shell/ui/MainWindow.h"

#include "core/TaskRunState.h"
#include "ui_MainWindow.h"

#include <QCloseEvent>
#include <QLabel>

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent), ui(std::make_unique<Ui::MainWindow>())
{
    ui->setupUi(this);
    CreateStatusPanes();
    connect(ui->图形按钮停止, &QToolButton::clicked, this, [] {
        gTaskRunState.userStopped = true;
        gTaskRunState.taskRunning = false;
    });
}

MainWindow::~MainWindow() = default;

QLabel* MainWindow::StatusPane(int index) const
{
    return (index >= 0 && index < 3) ? statusPanes_[index] : nullptr;
}

QTableView* MainWindow::FileList() const
{
    return ui->列表框;
}

QProgressBar* MainWindow::ProgressBar() const
{
    return ui->进度条;
}

QToolButton* MainWindow::StopButton() const
{
    return ui->图形按钮停止;
}

void MainWindow::CreateStatusPanes()
{
    static const int kPaneWidths[3] = {120, 120, 0};
    for (int i = 0; i < 3; ++i) {
        auto* pane = new QLabel(ui->状态条);
        pane->setObjectName(QStringLiteral("状态条窗格%1").arg(i));
        pane->setMinimumWidth(kPaneWidths[i]);
        pane->setTextFormat(Qt::PlainText);
        // The last pane takes the rest of the bar; a long text is cut, its tip shows it whole.
        ui->状态条->addWidget(pane, i == 2 ? 1 : 0);
        statusPanes_[i] = pane;
    }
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

void MainWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    PlaceStatusControls();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (!destroyingSent_) {
        destroyingSent_ = true;
        emit Destroying();
    }
    event->accept();
}
