#include "shell/ui/controllers/BatchAreaController.h"

#include "batch/run/BatchServices.h"
#include "batch/ui/QtBatchUi.h"
#include "batch/ui/UndoViewerWindow.h"
#include "browser/list/FileListModel.h"
#include "browser/ui/tree/TreeViewDriver.h"
#include "core/ui/ControlItems.h"
#include "naming/store/PlaceholderStore.h"
#include "naming/ui/PlaceholderManagerWindow.h"
#include "naming/ui/PlaceholderPopupTree.h"
#include "naming/ui/ReferenceFormatWindow.h"
#include "panels/ColumnRegistry.h"
#include "panels/ColumnSchemes.h"
#include "panels/ui/AttributePanel.h"
#include "panels/ui/FunctionPanel.h"
#include "shell/FunctionTreeItems.h"
#include "tools/ui/PathSplitterWindow.h"
#include "ui_MainWindow.h"

#include "platform/FileAttributes.h"
#include "platform/FsPath.h"

#include <QTreeWidget>

#include <sys/stat.h>

namespace {

constexpr int kItemIndexRole = Qt::UserRole + 10;

}  // namespace

BatchAreaController::BatchAreaController(Ui::MainWindow& form, ConfigStore& store, BatchServices& services,
                                         FileListModel& model, QtBatchUi& batchUi, QWidget* window)
    : ui_(form), store_(store), services_(services), model_(model), batchUi_(batchUi), window_(window)
{
    FillFunctionTree();
}

BatchAreaController::~BatchAreaController() = default;

void BatchAreaController::FillFunctionTree()
{
    fillingTree_ = true;
    QTreeWidget* tree = ui_.功能树;
    tree->clear();
    treeItems_.clear();
    QTreeWidgetItem* group = nullptr;
    const auto& items = FunctionTreeItems();
    for (int index = 0; index < static_cast<int>(items.size()); ++index) {
        const FunctionTreeItem& item = items[static_cast<size_t>(index)];
        QTreeWidgetItem* node = item.IsGroup() ? new QTreeWidgetItem(tree) : new QTreeWidgetItem(group);
        if (item.IsGroup())
            group = node;
        node->setText(0, item.caption.toQString());
        node->setData(0, Qt::UserRole, item.value);
        node->setData(0, kItemIndexRole, index);
        treeItems_.push_back(node);
    }
    tree->expandAll();
    fillingTree_ = false;

    // Only a choice made by the user switches the panel; the program's own changes do not.
    connect(tree, &QTreeWidget::currentItemChanged, this, [this] {
        if (!fillingTree_)
            OnFunctionTreeChanged(1);
    });
    connect(tree, &QTreeWidget::itemDoubleClicked, this, [this] { ShowColumnPanel(true); });
    connect(ui_.批量任务区, &QAction::triggered, this, [this] {
        ui_.批量任务区->setChecked(!ui_.批量任务区->isChecked());
        ToggleBatchArea();
    });
    connect(ui_.按钮批处, &QAction::triggered, this, [this] { ToggleBatchArea(); });
}

void BatchAreaController::TrackItemUnderMouse()
{
    functionTreeDriver_ = std::make_unique<TreeViewDriver>();
    functionTreeDriver_->Attach(ui_.功能树);
    functionTreeDriver_->EnableTrackSelect();
}

int BatchAreaController::CurrentFunctionItem() const
{
    const QTreeWidgetItem* item = ui_.功能树->currentItem();
    return item ? item->data(0, kItemIndexRole).toInt() : -1;
}

void BatchAreaController::SetCurrentFunctionItem(int index)
{
    fillingTree_ = true;
    if (index >= 0 && index < static_cast<int>(treeItems_.size()))
        ui_.功能树->setCurrentItem(treeItems_[static_cast<size_t>(index)]);
    else
        ui_.功能树->setCurrentItem(nullptr);
    fillingTree_ = false;
}

void BatchAreaController::OnFunctionTreeChanged(int reason)
{
    if (reason != 2)
        ShowColumnPanel(true);
}

FunctionPanel* BatchAreaController::Panel() const
{
    return functionPanel_;  // out of line: the conversion needs the whole panel type
}

FunctionPanel& BatchAreaController::EnsurePanel()
{
    if (functionPanel_)
        return *functionPanel_;
    PanelContext context{&store_, &ColumnSchemeListsObject(), &services_,
                         [this] { return CurrentLocalRowPath(); }};
    context.openPathSplitter = [this] { (new PathSplitterWindow(store_, window_))->show(); };
    auto* panel = new FunctionPanel(context, ui_.客户区);
    panel->setObjectName(QStringLiteral("功能面板"));
    panel->SetFileList(&model_);
    connect(panel, &FunctionPanel::LayoutWanted, this, &BatchAreaController::LayoutWanted);
    connect(ui_.列表框->selectionModel(), &QItemSelectionModel::selectionChanged, panel,
            &FunctionPanel::OnListSelectionChanged);
    connect(panel, &FunctionPanel::UndoViewerWanted, this,
            [this] { (new UndoViewerWindow(services_, model_, window_))->show(); });
    // The placeholder buttons of the panels open one popup tree over the window.
    auto* placeholders = new PlaceholderPopupTree(services_.Placeholders(), window_);
    connect(panel, &FunctionPanel::PlaceholderTreeWanted, this,
            [this, placeholders](QPoint at, QWidget* box) {
                if (ColumnPanel* shown = functionPanel_->CurrentPanel())
                    placeholders->ShowFor(shown->mapTo(window_, at), box);
            });
    connect(panel, &FunctionPanel::PlaceholderManagerWanted, this, [this] {
        auto* manager = window_->findChild<PlaceholderManagerWindow*>();
        if (!manager)
            manager = new PlaceholderManagerWindow(services_.Placeholders(), store_, window_);
        manager->show();
        manager->raise();
    });
    connect(panel, &FunctionPanel::PlaceholderFormatWanted, this,
            [this] { (new ReferenceFormatWindow(window_))->show(); });
    batchUi_.SetOwners(window_, panel);
    functionPanel_ = panel;
    return *panel;
}

void BatchAreaController::ShowColumnPanel(bool relayout)
{
    const int index = CurrentFunctionItem();
    const int columnItem = ColumnItemForChoice(index < 0 ? kDefaultFunctionTreeItem : index);
    if (columnItem != index) {
        SetCurrentFunctionItem(columnItem);
        if (columnItem >= 0)
            ShowColumnPanel(relayout);
        return;
    }
    if (!ui_.批量任务区->isChecked())
        return;
    EnsurePanel();
    const int value = FunctionTreeItems()[static_cast<size_t>(columnItem)].value;
    if (const auto column = ColumnFromTreeValue(value))
        functionPanel_->ShowColumn(*column);  // also hides the panel shown before and sets the toolbar
    if (relayout)
        emit LayoutWanted();
}

void BatchAreaController::ToggleBatchArea()
{
    const bool on = !ui_.批量任务区->isChecked();
    ui_.批量任务区->setChecked(on);
    ui_.按钮批处->setChecked(on);
    if (on) {
        SetControlTag(ui_.伸缩钮下, Text("1"));
        SetControlTag(ui_.伸缩钮右, Text("1"));
        ShowColumnPanel();
    }
    emit LayoutWanted();
}

void BatchAreaController::MirrorRowAttributes()
{
    auto* panel =
        functionPanel_ ? qobject_cast<AttributePanel*>(functionPanel_->Panel(ColumnId::Attributes)) : nullptr;
    const std::string path = CurrentLocalRowPath();
    if (!panel || path.empty())
        return;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return;  // gone since it was listed: the boxes keep the user's choice
    panel->MirrorAttributes(platform::ReadFileAttributes(path, st.st_mode, SplitFsPath(path).second));
}

std::string BatchAreaController::CurrentLocalRowPath() const
{
    const int row = ui_.列表框->currentIndex().row();
    if (row < 0 || row >= model_.RowCount() || IsFtpPath(model_.CellText(row, kColumnFolder)))
        return {};
    return model_.RowFsPath(row);
}
