#include "panels/ui/PathTransferPanel.h"

#include "panels/ui/WidgetControls.h"
#include "ui_PathTransferPanel.h"

#include <QPlainTextEdit>

PathTransferPanel::PathTransferPanel(const PanelContext& context, QWidget* parent)
    : ColumnPanel(ColumnId::PathTransfer, context, parent), ui(std::make_unique<Ui::PathTransferPanel>())
{
    ui->setupUi(this);
    connect(ui->按钮转换, &QAbstractButton::clicked, this, [this] {
        if (Context().openPathSplitter)
            Context().openPathSplitter();
    });
}

PathTransferPanel::~PathTransferPanel() = default;

ColumnSettings PathTransferPanel::Settings() const
{
    PathTransferSettings s;
    s.sourcePaths = BoxText(ui->编辑框源路径);
    s.targetPaths = BoxText(ui->编辑框目标路径);
    s.copy = ui->单选框复制->isChecked();
    return s;
}

void PathTransferPanel::Refresh()
{
    // The sample lines are the boxes' placeholders; an older build kept them as the boxes' text,
    // and stored settings may still hold them.
    for (QPlainTextEdit* box : {ui->编辑框源路径, ui->编辑框目标路径})
        if (box->toPlainText() == box->placeholderText())
            box->clear();
}

void PathTransferPanel::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);  // saved on destruction only
}
