#include "panels/ui/DeletePanel.h"

#include "panels/ui/WidgetControls.h"
#include "ui_DeletePanel.h"

DeletePanel::DeletePanel(const PanelContext& context, QWidget* parent)
    : ColumnPanel(ColumnId::Delete, context, parent), ui(std::make_unique<Ui::DeletePanel>())
{
    ui->setupUi(this);
    RefreshAndTriggerOnChange(ui->组合框类型);
    for (QWidget* w : {ui->组合框顺序, ui->组合框方向})
        TriggerOnChange(w);
    for (QWidget* w : {ui->选择框包括, ui->选择框忽视})
        TriggerOnChange(w);
    for (QWidget* w : {ui->编辑框值, ui->编辑框数目, ui->编辑框替换为})
        TriggerOnChange(w);
    ConnectPlaceholderButton(ui->按钮元符, ui->编辑框替换为);
}

DeletePanel::~DeletePanel() = default;

ColumnSettings DeletePanel::Settings() const
{
    DeleteRenameSettings s;
    s.forward = ui->组合框顺序->currentIndex() == 0;
    s.byText = ui->组合框类型->currentIndex() == 0;
    // One box holds the anchor: a text, or a position.
    if (s.byText)
        s.text = BoxText(ui->编辑框值);
    else
        s.position = BoxNumber(ui->编辑框值);
    s.deleteLeft = ui->组合框方向->currentIndex() == 0;
    s.includeText = ui->选择框包括->isChecked();
    s.ignoreCase = ui->选择框忽视->isChecked();
    s.count = BoxNumber(ui->编辑框数目);
    s.replacement = BoxText(ui->编辑框替换为);
    return s;
}

void DeletePanel::Refresh()
{
    ui->选择框包括->setText(ui->组合框类型->currentIndex() == 0 ? QStringLiteral("包括该文字")
                                                                : QStringLiteral("包括该位置"));
}
