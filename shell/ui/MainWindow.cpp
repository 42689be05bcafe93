#include "shell/ui/MainWindow.h"

#include "batch/run/BatchServices.h"
#include "batch/ui/DuplicatePromptWindow.h"
#include "batch/ui/QtBatchUi.h"
#include "browser/list/FileListModel.h"
#include "browser/list/ListLoader.h"
#include "core/RunState.h"
#include "core/config/ConfigStore.h"
#include "core/files/FolderNaming.h"
#include "core/services/Messages.h"
#include "core/ui/FramedScreenFit.h"
#include "core/ui/Tooltips.h"
#include "net/ftp/FtpSession.h"
#include "platform/ShellOpen.h"
#include "shell/CommandLine.h"
#include "shell/FirstStartNotice.h"
#include "shell/ui/MainTrayIcon.h"
#include "shell/ui/controllers/BatchAreaController.h"
#include "shell/ui/controllers/LayoutController.h"
#include "shell/ui/controllers/ListCommandsController.h"
#include "shell/ui/controllers/ListFilterController.h"
#include "shell/ui/controllers/ListViewController.h"
#include "shell/ui/controllers/MenuController.h"
#include "shell/ui/controllers/SettingsController.h"
#include "shell/ui/preview/ItemPreview.h"
#include "ui_MainWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QToolButton>

MainWindow::MainWindow(ConfigStore& store, BatchServices& services, QWidget* parent)
    : QMainWindow(parent), ui(std::make_unique<Ui::MainWindow>()), store_(store), services_(services)
{
    ui->setupUi(this);
    CreateStatusPanes();
    model_ = new FileListModel(this);
    ui->列表框->setModel(model_);  // the settings hide list columns
    model_->SetSelectionModel(ui->列表框->selectionModel());
    loader_ = new ListLoader(*model_, services_.Run(), &services_.Ftp(), this);
    loader_->SetOptionsSource([this] { return filter_->ReadListOptions(); });

    // The batch engine's windows: progress, failure summaries, duplicate prompt.
    batchUi_ = std::make_unique<QtBatchUi>();
    batchUi_->SetProgressBar(ui->进度条);
    batchUi_->SetOwners(this, nullptr);
    services_.SetUi(batchUi_.get());
    duplicateHost_ = std::make_unique<QtDuplicatePromptHost>(this);
    services_.Duplicates().SetHost(duplicateHost_.get());

    // The creation handler's order: tree pane, tool tips, settings, list, tray icon.
    treePane_ = std::make_unique<TreePaneController>(*ui, store_, services_, *loader_, this);
    SetMainWindowTooltips();
    batchArea_ = std::make_unique<BatchAreaController>(*ui, store_, services_, *model_, *batchUi_, this);
    layout_ = std::make_unique<LayoutController>(*ui, *statusPanes_[2], *treePane_, *batchArea_);
    connect(batchArea_.get(), &BatchAreaController::LayoutWanted, layout_.get(),
            &LayoutController::LayoutMainWindow);
    menus_ = std::make_unique<MenuController>(*ui, store_, services_, *model_, *batchArea_, this);
    filter_ = std::make_unique<ListFilterController>(*ui, store_, *model_, *loader_, *menus_, this);
    settings_ = std::make_unique<SettingsController>(
        *ui, store_, services_, SettingsParts{*treePane_, *batchArea_, *layout_, *menus_, *filter_, *loader_},
        this);
    settings_->Load();
    model_->SetColumnFlags(menus_->ColumnFlagsFromMenus());
    services_.Run().taskIdle = true;
    WireTaskClaimHooks();
    listView_ = std::make_unique<ListViewController>(*ui, services_, *model_, *loader_, *treePane_,
                                                     *statusPanes_[0], *statusPanes_[1], this);
    listCommands_ = std::make_unique<ListCommandsController>(
        *ui, store_, services_, *model_, *loader_,
        ListCommandsParts{*treePane_, *batchArea_, *menus_, *filter_, *listView_,
                          [this] { preview_->ShowItemPreview(true); }},
        this);
    preview_ = new ItemPreview(store_, this, ui->列表框, *model_);
    connect(this, &MainWindow::Destroying, preview_, &ItemPreview::DeleteWindows);
    connect(ui->列表框->selectionModel(), &QItemSelectionModel::currentRowChanged, batchArea_.get(),
            &BatchAreaController::MirrorRowAttributes);
    tray_ = new MainTrayIcon(this, ui->帮助);
    // The desktop's opener runs on its own; when it cannot open an item the user reads why, the
    // item named as the list shows it (a name in GBK bytes decoded, not as "?").
    platform::SetDesktopFailureReporter([](const std::string& item, const std::string& reason) {
        ShowMessage("无法打开："_t + FsPathTextInFolders(item) + "\r\n原因："_t + Text::FromUtf8(reason),
                    kButtonsOk | kIconWarning);
    });
    batchArea_->TrackItemUnderMouse();
}

MainWindow::~MainWindow()
{
    OnMainWindowDestroying();
    platform::SetDesktopFailureReporter({});
    services_.Run().SetClaimHooks({});
    if (services_.Ui() == batchUi_.get())
        services_.SetUi(nullptr);
    services_.Duplicates().SetHost(nullptr);
    // The panel saves its settings as it goes, while the store and the list still exist.
    delete batchArea_->Panel();
    // Owned windows (extended filter, export, tools) go while the form exists: the focus leaving
    // them reaches the window's focus handlers.
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child->isWindow())
            delete child;
}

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

QTreeWidget* MainWindow::FunctionTree() const
{
    return ui->功能树;
}

FunctionPanel* MainWindow::Panel() const
{
    return batchArea_->Panel();
}

QAction* MainWindow::Action(const char* name) const
{
    return findChild<QAction*>(QString::fromUtf8(name));
}

void MainWindow::DockDirectoryTree(DirectoryTreeSeam seam)
{
    treePane_->Dock(std::move(seam));
    layout_->LayoutMainWindow();
}

void MainWindow::CreateStatusPanes()
{
    static const int kPaneWidths[3] = {120, 120, 0};
    for (int i = 0; i < 3; ++i) {
        auto* pane = new QLabel(ui->状态条);
        pane->setObjectName(QStringLiteral("状态条窗格%1").arg(i));
        pane->setMinimumWidth(kPaneWidths[i]);
        pane->setTextFormat(Qt::PlainText);
        // One line high; a long text neither widens the window nor grows the bar, it is cut and
        // its tip shows it whole.
        pane->setSizePolicy(i == 2 ? QSizePolicy::Ignored : QSizePolicy::Preferred, QSizePolicy::Fixed);
        // The last pane takes the rest of the bar.
        ui->状态条->addWidget(pane, i == 2 ? 1 : 0);
        statusPanes_[i] = pane;
    }
    // StopTask also abandons a pending FTP connect, which could otherwise run on for a minute.
    // The button is hidden through a queued call, so a click can come after the run gave the run
    // back: there is nothing left to stop, and the run's closing status stays.
    connect(ui->图形按钮停止, &QToolButton::clicked, this, [this] {
        if (!services_.Run().TaskHoldsRun())
            return;
        services_.Run().StopTask();
        ShowStatus("手动终止执行，请等待线程退出..."_t);
    });
}

// A claimed run shows the stop button (from any thread); a new claim or the stop button aborts a
// pending FTP connect.
void MainWindow::WireTaskClaimHooks()
{
    QToolButton* stopButton = ui->图形按钮停止;
    services_.Run().SetClaimHooks({[stopButton = QPointer<QToolButton>(stopButton)](bool shown) {
                                       QMetaObject::invokeMethod(qApp, [stopButton, shown] {
                                           if (stopButton)
                                               stopButton->setVisible(shown);
                                       });
                                   },
                                   CloseFtpConnectionIfConnecting});
}

void MainWindow::SetMainWindowTooltips()
{
    AddTooltip(ui->图形按钮后退, "后退到上一个目录节点"_t);
    AddTooltip(ui->图形按钮前进, "前进到下一个目录节点"_t);
    AddTooltip(ui->图形按钮上级, "跳到当前节点的父节点"_t);
    AddTooltip(ui->编辑框路径, "当前选择节点的路径，或输入路径跳转到节点(仅支持我的电脑和桌面项跳转)"_t);
    AddTooltip(ui->图形转到, "跳转到路径节点"_t);
    AddTooltip(ui->组合框过滤, "选择一个过滤引擎或禁止过滤"_t);
    AddTooltip(ui->编辑框过滤, Text());
    AddTooltip(ui->图形弹出, "弹出过滤选项菜单"_t);
    AddTooltip(ui->图形按钮停止, "点击停止当前正在执行的项目"_t);
    AddTooltip(ui->编辑框增强数值,
               "指定包含多组（被非数字相隔的）数字的文本中某一组数字。\r\n\r\n"
               "从 1 开始，1 代表第一组 2 代表第二组...\r\n\r\n"
               "可逆向为负数，如 -1 代表从右往左第一组， -2 代表从右往左第二组...\r\n\r\n"
               "0 代表相加全部数字串"_t);
    AddTooltip(ui->功能树, Text());
    AddTooltip(ui->列表框, Text());
}

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (firstActivationDone_)
        return;
    // A window manager frames the window after it is shown: the frame must fit the screen too.
    const SettingsController::ScreenFit& fit = settings_->ScreenFitAtLoad();
    FitToScreenOnceFramed(this, fit.size, fit.fill);
    // The first showing stands for the first activation: a window on a display without a window
    // manager may never be activated.
    QTimer::singleShot(0, this, [this] { OnMainWindowFirstActivated(); });
}

void MainWindow::OnMainWindowFirstActivated()
{
    if (firstActivationDone_)
        return;
    firstActivationDone_ = true;
    std::vector<Text>& arguments = CommandLineArgs();
    if (!arguments.empty()) {
        const std::vector<Text> paths = std::move(arguments);
        arguments.clear();
        listView_->AddPathsToList(paths, true, true);
    } else {
        treePane_->LoadStartFolder();
    }
    ShowFirstStartNoticeOnce(store_);
    // A second instance learns now, not at its close, that its settings will not be kept.
    store_.ReportIfChangesAreNotSaved();
}

void MainWindow::OnMainWindowDestroying()
{
    if (destroyingDone_)
        return;
    destroyingDone_ = true;
    settings_->Save();
    delete tray_;
    tray_ = nullptr;
    emit Destroying();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    OnMainWindowDestroying();
    event->accept();
    // A run or load going on stops after its current row, so the event loop (and the program)
    // can end now instead of when the run would have finished, with no window left to show it.
    if (!services_.Run().taskIdle)
        services_.Run().StopTask();
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    if (layout_)
        layout_->PlaceStatusControls();
}
