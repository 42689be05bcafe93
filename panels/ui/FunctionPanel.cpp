#include "panels/ui/FunctionPanel.h"

#include "batch/run/FileListAccess.h"
#include "batch/run/RunBatch.h"
#include "batch/undo/UndoEngine.h"
#include "batch/undo/UndoHistory.h"
#include "core/services/Messages.h"
#include "core/ui/FolderPicker.h"
#include "core/ui/InfoInputDialog.h"
#include "panels/ColumnSchemes.h"
#include "panels/ui/ColumnPanels.h"
#include "panels/ui/SchemeBar.h"
#include "ui_FunctionPanel.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMouseEvent>

FunctionPanel::FunctionPanel(const PanelContext& context, QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::FunctionPanel>()), context_(context)
{
    ui->setupUi(this);
    schemeBar_ = new SchemeBar(ui->编辑框名称, ui->组合框方案, *context_.schemes, this);
    for (QWidget* link : {ui->超级链接框复制, ui->超级链接框粘贴, ui->超级链接框增加, ui->超级链接框修改,
                          ui->超级链接框删除}) {
        link->setCursor(Qt::PointingHandCursor);
        link->installEventFilter(this);
    }
    dialogs_.pickFolder = [](const std::string& initial) {
        return BrowseForFolder(initial, "选择一个要转移到的目录："_t);
    };
    dialogs_.askPreviewCount = [this](const Text& proposal) -> std::optional<Text> {
        Text entered;
        if (!ShowInfoInputDialog(
                proposal,
                "请输入自动预览的项目数。自动预览发生在功能面板中的组件被调整（如单击、输入内容等）时，将当前组件设置动态反映为指定数量的项目的预览效果"_t,
                "自动预览次数！"_t, this, &entered))
            return std::nullopt;
        return entered;
    };
    worker_ = std::make_unique<AutoPreviewWorker>(*context_.services, [this](AutoPreviewResult result) {
        QMetaObject::invokeMethod(
            this, [this, result = std::move(result)] { ApplyPreviewResult(result); }, Qt::QueuedConnection);
    });
    ConnectToolbar();
    ConnectMenus();
    // The undo button follows the history: enabled while there is something to undo.
    UndoHistoryList& history = context_.services->History();
    SetUndoButtonEnabled(!history.Empty());
    undoSubscription_ =
        history.SubscribeAvailability([this](bool available) { SetUndoButtonEnabled(available); });
    LoadPanelSettings();
}

FunctionPanel::~FunctionPanel()
{
    context_.services->History().Unsubscribe(undoSubscription_);
    // The worker first: no preview may deliver into a panel that is going away.
    worker_.reset();
    SavePanelSettings();
    for (auto& [column, panel] : panels_)
        delete panel;  // each panel saves itself once as it goes
    panels_.clear();
    current_ = nullptr;
}

ColumnPanel* FunctionPanel::Panel(ColumnId column) const
{
    const auto it = panels_.find(column);
    return it == panels_.end() ? nullptr : it->second;
}

bool FunctionPanel::ShowColumn(ColumnId column)
{
    ColumnPanel* panel = Panel(column);
    if (!panel) {
        panel = CreateColumnPanel(column, context_, this);
        if (panel) {
            panel->hide();
            panels_[column] = panel;
            connect(panel, &ColumnPanel::AutoPreviewWanted, this, &FunctionPanel::TriggerAutoPreview);
            connect(panel, &ColumnPanel::ExecuteToolbarStateChanged, this,
                    &FunctionPanel::UpdateExecuteToolbar);
            connect(panel, &ColumnPanel::PlaceholderTreeWanted, this, &FunctionPanel::PlaceholderTreeWanted);
        }
    }
    if (shownColumn_ && *shownColumn_ != column) {
        // The texts of the column before would pass for this column's preview.
        worker_->Cancel();
        if (fileList_)
            ClearPreviewTexts(*fileList_);
    }
    if (current_ && current_ != panel) {
        const bool wasVisible = current_->isVisible();
        current_->hide();
        if (!wasVisible)  // hiding an unseen panel sends no hide event, so save it here
            current_->Save();
    }
    shownColumn_ = column;
    current_ = panel;
    ui->标签无面板->setVisible(!panel);
    ui->动作预览->setEnabled(panel != nullptr);
    ui->动作执行->setEnabled(panel != nullptr);
    if (panel) {
        FitCurrentPanel();
        panel->show();
    }
    UpdateExecuteToolbar();
    schemeBar_->ShowColumn(panel);
    PlaceSchemeBar();
    return panel != nullptr;
}

int FunctionPanel::PreferredHeight(int width) const
{
    const int panelHeight = current_ ? PanelHeight(width) : shownColumn_ ? ui->标签无面板->height() : 0;
    const int schemeHeight = current_ && ui->动作方案->isChecked() ? ui->方案框->height() : 0;
    return panelHeight + schemeHeight + ui->工具条执行->height();
}

void FunctionPanel::SaveSettings()
{
    SavePanelSettings();
    for (auto& [column, panel] : panels_)
        panel->Save();
}

Text FunctionPanel::CurrentColumnSettingsText() const
{
    return current_ ? current_->GatherSettings() : Text();
}

void FunctionPanel::ApplyColumnSettingsText(const Text& text, bool trigger)
{
    if (current_)
        current_->ApplySettings(text);
    if (trigger)
        TriggerAutoPreview();
}

void FunctionPanel::CopyColumnSettingsText()
{
    if (current_)
        QGuiApplication::clipboard()->setText(CurrentColumnSettingsText().toQString());
}

void FunctionPanel::PasteColumnSettingsText()
{
    const Text text = Text::FromQString(QGuiApplication::clipboard()->text());
    // Anything but a settings text would clear the whole panel.
    if (text.find(Text("|*|")) == Text::npos) {
        ShowStatus("剪贴板中没有栏目配置信息，未粘贴！"_t);
        return;
    }
    ApplyColumnSettingsText(text, true);
}

BatchRequest FunctionPanel::CurrentRequest() const
{
    BatchRequest request;
    request.settings = current_->Settings();
    request.functionPanel = State();
    return request;
}

void FunctionPanel::TriggerAutoPreview()
{
    if (!current_ || !fileList_ || !worker_)
        return;
    if (context_.services->Run().PanelLoading() || !ui->自动预览->isChecked())
        return;
    ::TriggerAutoPreview(*worker_, true, CurrentRequest(), *fileList_);
}

void FunctionPanel::OnListSelectionChanged()
{
    const bool previewRunning = !worker_->WaitUntilIdle(std::chrono::milliseconds(0));
    if (context_.services->Run().taskRunning && !previewRunning)
        return;
    TriggerAutoPreview();
}

void FunctionPanel::ApplyPreviewResult(const AutoPreviewResult& result)
{
    if (!worker_ || !fileList_ || !worker_->IsNewest(result.runId))
        return;
    ApplyAutoPreview(result, *fileList_);
    emit AutoPreviewApplied(result.runId);
}

void FunctionPanel::StartBatch(BatchMode mode)
{
    if (!current_ || !fileList_)
        return;
    // A preview that arrives during or after this run would write over what the run shows.
    worker_->Cancel();
    RunBatch(*context_.services, CurrentRequest(), *fileList_, mode);
}

void FunctionPanel::UndoNewest()
{
    if (fileList_)
        UndoNewestRun(*context_.services, *fileList_);
}

int FunctionPanel::PanelHeight(int width) const
{
    return current_->hasHeightForWidth() ? current_->heightForWidth(width) : current_->height();
}

// The shown column panel spans the function panel's width; its rows wrap to fit it.
void FunctionPanel::FitCurrentPanel()
{
    if (current_)
        current_->setGeometry(0, 0, width(), PanelHeight(width()));
}

void FunctionPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    FitCurrentPanel();
    const int barHeight = ui->工具条执行->height();
    ui->工具条执行->setGeometry(0, height() - barHeight, width(), barHeight);
    ui->标签无面板->resize(width(), ui->标签无面板->height());
    PlaceSchemeBar();
}

void FunctionPanel::PlaceSchemeBar()
{
    if (!current_) {
        ui->方案框->hide();  // no settings to keep in schemes
        return;
    }
    ui->方案框->setVisible(ui->动作方案->isChecked());
    ui->方案框->setGeometry(0, current_->height(), width(), ui->方案框->height());
    const int comboLeft = ui->组合框方案->x();
    ui->组合框方案->resize(std::max(0, ui->方案框->width() - comboLeft - 8), ui->组合框方案->height());
}

void FunctionPanel::LayoutSchemeBar()
{
    PlaceSchemeBar();
    emit LayoutWanted();
}

bool FunctionPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::MouseButtonPress)
        return QWidget::eventFilter(watched, event);
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const bool left = mouse->button() == Qt::LeftButton;
    if (watched == ui->超级链接框删除 && mouse->button() == Qt::RightButton)
        schemeBar_->Clear();
    else if (!left)
        return QWidget::eventFilter(watched, event);
    else if (watched == ui->超级链接框复制)
        CopyColumnSettingsText();
    else if (watched == ui->超级链接框粘贴)
        PasteColumnSettingsText();
    else if (watched == ui->超级链接框增加)
        schemeBar_->Add();
    else if (watched == ui->超级链接框修改)
        schemeBar_->Modify();
    else if (watched == ui->超级链接框删除)
        schemeBar_->Delete();
    else
        return QWidget::eventFilter(watched, event);
    return true;
}
