#include "panels/ui/InsertPanel.h"

#include "panels/ui/WidgetControls.h"
#include "ui_InsertPanel.h"

#include <QIntValidator>

InsertPanel::InsertPanel(const PanelContext& context, QWidget* parent)
    : ColumnPanel(ColumnId::Insert, context, parent), ui(std::make_unique<Ui::InsertPanel>())
{
    ui->setupUi(this);
    for (QLineEdit* edit : {ui->编辑框位置, ui->编辑框相等数})
        edit->setValidator(new QIntValidator(edit));
    RefreshAndTriggerOnChange(ui->选择框强制相等);
    for (QWidget* w : {ui->组合框顺序, ui->组合框相等类型})
        TriggerOnChange(w);
    for (QWidget* w : {ui->选择框越位不插, ui->选择框截弃左边})
        TriggerOnChange(w);
    for (QWidget* w : {ui->编辑框位置, ui->编辑框字符串, ui->编辑框相等数})
        TriggerOnChange(w);
    ConnectPlaceholderButton(ui->按钮元符, ui->编辑框字符串);
}

InsertPanel::~InsertPanel() = default;

ColumnSettings InsertPanel::Settings() const
{
    InsertRenameSettings s;
    s.forward = ui->组合框顺序->currentIndex() == 0;
    s.position = BoxNumber(ui->编辑框位置);
    s.text = BoxText(ui->编辑框字符串);
    s.skipOutOfRange = ui->选择框越位不插->isChecked();
    s.forceLength = ui->选择框强制相等->isChecked();
    s.byCharacters = ui->组合框相等类型->currentIndex() == 0;
    s.length = BoxNumber(ui->编辑框相等数);
    s.cutLeft = ui->选择框截弃左边->isChecked();
    return s;
}

void InsertPanel::Refresh()
{
    const bool force = ui->选择框强制相等->isChecked();
    for (QWidget* w :
         std::initializer_list<QWidget*>{ui->组合框相等类型, ui->编辑框相等数, ui->选择框截弃左边})
        w->setEnabled(force);
}
