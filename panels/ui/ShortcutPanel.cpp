#include "panels/ui/ShortcutPanel.h"

#include "batch/columns/ShortcutSettings.h"
#include "panels/ui/ComboChoice.h"
#include "panels/ui/WidgetControls.h"
#include "ui_ShortcutPanel.h"

#include <QIntValidator>

ShortcutPanel::ShortcutPanel(const PanelContext& context, QWidget* parent)
    : ColumnPanel(ColumnId::Shortcut, context, parent), ui(std::make_unique<Ui::ShortcutPanel>())
{
    ui->setupUi(this);
    ui->编辑框替换数->setValidator(new QIntValidator(ui->编辑框替换数));
    for (QWidget* w :
         {ui->选择框路径, ui->选择框使用正则, ui->选择框参数, ui->选择框风格, ui->选择框图标, ui->选择框描述})
        RefreshAndTriggerOnChange(w);
    for (QWidget* w : {ui->选择框忽略大小写, ui->选择框全局匹配})
        TriggerOnChange(w);
    for (QWidget* w : {ui->编辑框欲替换, ui->编辑框替换成, ui->编辑框替换数, ui->编辑框参数, ui->编辑框图标,
                       ui->编辑框图序, ui->编辑框描述})
        TriggerOnChange(w);
    TriggerOnChange(ui->组合框风格);
    ConnectPlaceholderButton(ui->按钮元符t, ui->编辑框替换成);
    ConnectPlaceholderButton(ui->按钮元符y, ui->编辑框参数);
    ConnectPlaceholderButton(ui->按钮元符b, ui->编辑框图标);
    ConnectPlaceholderButton(ui->按钮元符m, ui->编辑框描述);
}

ShortcutPanel::~ShortcutPanel() = default;

ColumnSettings ShortcutPanel::Settings() const
{
    ShortcutSettings s;
    if (ui->选择框路径->isChecked()) {
        s.targetMatch = BoxText(ui->编辑框欲替换);
        s.targetReplace = BoxText(ui->编辑框替换成);
        const int count = static_cast<int>(BoxNumber(ui->编辑框替换数));
        s.targetCount = count < 1 ? -1 : count;
        s.ignoreCase = ui->选择框忽略大小写->isChecked();
        s.useRegex = ui->选择框使用正则->isChecked();
        s.global = ui->选择框全局匹配->isChecked();
    }
    if (ui->选择框参数->isChecked())
        s.arguments = BoxText(ui->编辑框参数);
    if (ui->选择框风格->isChecked())
        s.windowStyle = ComboChoice<ShortcutWindowStyle>(ui->组合框风格);
    if (ui->选择框图标->isChecked()) {
        s.iconFile = BoxText(ui->编辑框图标);
        s.iconIndex = BoxText(ui->编辑框图序);
    }
    if (ui->选择框描述->isChecked())
        s.description = BoxText(ui->编辑框描述);
    return s;
}

void ShortcutPanel::Refresh()
{
    const bool target = ui->选择框路径->isChecked();
    for (QWidget* w :
         std::initializer_list<QWidget*>{ui->编辑框欲替换, ui->编辑框替换成, ui->编辑框替换数, ui->按钮元符t,
                                         ui->选择框忽略大小写, ui->选择框使用正则})
        w->setEnabled(target);
    const bool regex = target && ui->选择框使用正则->isChecked();
    ui->选择框全局匹配->setEnabled(regex);
    ui->编辑框替换数->setEnabled(target && !regex);
    ui->编辑框参数->setEnabled(ui->选择框参数->isChecked());
    ui->按钮元符y->setEnabled(ui->选择框参数->isChecked());
    ui->组合框风格->setEnabled(ui->选择框风格->isChecked());
    for (QWidget* w : std::initializer_list<QWidget*>{ui->编辑框图标, ui->编辑框图序, ui->按钮元符b})
        w->setEnabled(ui->选择框图标->isChecked());
    ui->编辑框描述->setEnabled(ui->选择框描述->isChecked());
    ui->按钮元符m->setEnabled(ui->选择框描述->isChecked());
}
