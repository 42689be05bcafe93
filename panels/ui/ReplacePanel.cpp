#include "panels/ui/ReplacePanel.h"

#include "panels/ui/WidgetControls.h"
#include "ui_ReplacePanel.h"

#include <QIntValidator>

ReplacePanel::ReplacePanel(const PanelContext& context, QWidget* parent)
    : ColumnPanel(ColumnId::Replace, context, parent), ui(std::make_unique<Ui::ReplacePanel>())
{
    ui->setupUi(this);
    ui->编辑框替换数->setValidator(new QIntValidator(ui->编辑框替换数));

    connect(ui->选择框替换路径, &QAbstractButton::toggled, this, [this] {
        if (Filling())
            return;
        Refresh();
        emit ExecuteToolbarStateChanged();
        TriggerAutoPreview();
    });
    RefreshAndTriggerOnChange(ui->选择框使用正则);
    for (QWidget* w : {ui->选择框保留原件, ui->选择框忽视大小写, ui->选择框全局匹配})
        TriggerOnChange(w);
    for (QWidget* w : {ui->编辑框欲替换, ui->编辑框替换成, ui->编辑框替换数})
        TriggerOnChange(w);
    ConnectPlaceholderButton(ui->按钮元符, ui->编辑框替换成);
}

ReplacePanel::~ReplacePanel() = default;

ColumnSettings ReplacePanel::Settings() const
{
    ReplaceRenameSettings s;
    s.findText = BoxText(ui->编辑框欲替换);
    s.replacement = BoxText(ui->编辑框替换成);
    s.count = BoxNumber(ui->编辑框替换数);
    s.replacePath = ui->选择框替换路径->isChecked();
    s.keepOriginal = ui->选择框保留原件->isChecked();
    s.useRegex = ui->选择框使用正则->isChecked();
    s.ignoreCase = ui->选择框忽视大小写->isChecked();
    s.global = ui->选择框全局匹配->isChecked();
    return s;
}

void ReplacePanel::Refresh()
{
    ui->选择框保留原件->setEnabled(ui->选择框替换路径->isChecked());
    const bool regex = ui->选择框使用正则->isChecked();
    ui->编辑框替换数->setEnabled(!regex);
    ui->选择框全局匹配->setEnabled(regex);
    ui->标签8->setText(regex ? QStringLiteral("匹配式") : QStringLiteral("欲替换"));
    ui->标签11->setText(regex ? QStringLiteral("替换式") : QStringLiteral("替换成"));
}
