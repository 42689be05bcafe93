#include "batch/ui/UndoViewerWindow.h"

#include "batch/run/BatchServices.h"
#include "batch/undo/UndoEngine.h"
#include "core/services/Messages.h"
#include "core/ui/OwnedWindow.h"
#include "ui_UndoViewerWindow.h"

#include <QTimer>

namespace {

constexpr int kEntryIdRole = Qt::UserRole;

}  // namespace

namespace {

// Each kind's name in the viewer.
struct KindName {
    Text operator()(const RenameUndoList&) const { return "文件改名"_t; }
    Text operator()(const std::vector<PathChangeEntry>&) const { return "路径变动"_t; }
    Text operator()(const std::vector<ContentUndoEntry>&) const { return "文本修改"_t; }
    Text operator()(const TimeUndoList&) const { return "时间写入"_t; }
    Text operator()(const std::vector<AttributeUndoEntry>&) const { return "属性写入"_t; }
    Text operator()(const std::vector<ShortcutUndoEntry>&) const { return "快捷写入"_t; }
    Text operator()(const std::vector<SplitUndoEntry>&) const { return "文件分割"_t; }
    Text operator()(const std::vector<MergeUndoEntry>&) const { return "文件合并"_t; }
    Text operator()(const std::vector<ImageUndoEntry>&) const { return "图片转换"_t; }
    Text operator()(const std::vector<TagUndoEntry>&) const { return "曲目写入"_t; }
    Text operator()(const std::vector<CipherUndoEntry>&) const { return "加密解密"_t; }
};

}  // namespace

Text UndoKindName(const UndoRecord& record)
{
    return record.Empty() ? "未明情况"_t : record.Visit(KindName());
}

UndoViewerWindow::UndoViewerWindow(BatchServices& services, FileListAccess& list, QWidget* owner)
    : QWidget(owner, OwnedWindowFlags()),
      ui(std::make_unique<Ui::UndoViewerWindow>()),
      services_(services),
      history_(services.History()),
      list_(list)
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    connect(ui->按钮撤销, &QPushButton::clicked, this, &UndoViewerWindow::UndoSelectedRecord);
    connect(ui->按钮删除, &QPushButton::clicked, this, &UndoViewerWindow::DeleteSelectedUndoRecord);
    connect(ui->按钮清空, &QPushButton::clicked, this, &UndoViewerWindow::ClearUndoHistory);
    subscription_ = history_.Subscribe([this] { FillUndoViewer(); });
    // No signal tells when a task starts or ends, so the window looks at the flags.
    taskWatch_ = new QTimer(this);
    taskWatch_->setInterval(100);
    connect(taskWatch_, &QTimer::timeout, this, &UndoViewerWindow::FollowTaskState);
    taskWatch_->start();
    FillUndoViewer();
    FollowTaskState();
}

UndoViewerWindow::~UndoViewerWindow()
{
    history_.Unsubscribe(subscription_);
}

void UndoViewerWindow::FollowTaskState()
{
    setEnabled(!undoing_ && !services_.Run().taskRunning.load());
}

void UndoViewerWindow::FillUndoViewer()
{
    const UndoEntryId current = CurrentEntryId();
    QTreeWidget* rows = ui->列表框;
    const QSignalBlocker quiet(rows);
    rows->clear();
    const UndoHistoryList& history = history_;
    for (std::size_t number = 1; number <= history.Size(); ++number) {
        const UndoRecord& record = history.Entry(number);
        auto* row = new QTreeWidgetItem(rows);
        row->setText(0, QString::number(number));
        row->setText(1, UndoKindName(record).toQString());
        if (!record.Empty())
            row->setText(2, QString::number(record.EntryCount()));
        row->setData(0, kEntryIdRole, QVariant::fromValue<qulonglong>(history.IdOf(number)));
        if (history.IdOf(number) == current)
            rows->setCurrentItem(row);
    }
}

UndoEntryId UndoViewerWindow::CurrentEntryId() const
{
    const QTreeWidgetItem* row = ui->列表框->currentItem();
    return row ? row->data(0, kEntryIdRole).toULongLong() : 0;
}

void UndoViewerWindow::SelectRowAt(int row)
{
    QTreeWidget* rows = ui->列表框;
    rows->setCurrentItem(row < rows->topLevelItemCount() ? rows->topLevelItem(row) : nullptr);
}

void UndoViewerWindow::UndoSelectedRecord()
{
    const UndoEntryId id = CurrentEntryId();
    if (id == 0) {
        ShowMessage("请先选中要还原的撤销记录！"_t);
        return;
    }
    if (services_.Run().taskRunning.load())
        return;
    const int row = ui->列表框->currentIndex().row();
    undoing_ = true;
    setEnabled(false);
    if (const std::size_t number = history_.NumberOf(id))
        UndoBatchRun(services_, number, list_);
    undoing_ = false;
    FollowTaskState();
    // A refused undo leaves its entry, and the part an undo could not restore stays too.
    if (history_.NumberOf(id) == 0)
        SelectRowAt(row);
}

void UndoViewerWindow::DeleteSelectedUndoRecord()
{
    const UndoEntryId id = CurrentEntryId();
    if (id == 0) {
        ShowMessage("请先选中要删除的撤销记录！"_t);
        return;
    }
    if (services_.Run().taskRunning.load())
        return;
    const int row = ui->列表框->currentIndex().row();
    if (const std::size_t number = history_.NumberOf(id))
        history_.Remove(number);
    SelectRowAt(row);
}

void UndoViewerWindow::ClearUndoHistory()
{
    if (ui->列表框->topLevelItemCount() == 0) {
        ShowMessage("不存在撤销记录！"_t);
        return;
    }
    if (ShowMessage("确定要清空全部撤销记录吗？"_t, kButtonsOkCancel) != kButtonOk)
        return;
    if (services_.Run().taskRunning.load())
        return;  // the task may have started while the question was open
    history_.Clear();
}
