#include "panels/ui/AttributePanel.h"

#include "batch/columns/AttributeSettings.h"
#include "ui_AttributePanel.h"

AttributePanel::AttributePanel(const PanelContext& context, QWidget* parent)
    : ColumnPanel(ColumnId::Attributes, context, parent), ui(std::make_unique<Ui::AttributePanel>())
{
    ui->setupUi(this);
}

AttributePanel::~AttributePanel() = default;

ColumnSettings AttributePanel::Settings() const
{
    AttributeSettings s;
    if (ui->选择框只读->isChecked())
        s.attributes |= 1;
    if (ui->选择框隐藏->isChecked())
        s.attributes |= 2;
    if (ui->选择框系统->isChecked())
        s.attributes |= 4;
    if (ui->选择框存档->isChecked())
        s.attributes |= 32;
    return s;
}

void AttributePanel::MirrorAttributes(int attributes)
{
    if (!ui->选择框反映参数->isChecked())
        return;
    ui->选择框只读->setChecked(attributes & 1);
    ui->选择框隐藏->setChecked(attributes & 2);
    ui->选择框系统->setChecked(attributes & 4);
    ui->选择框存档->setChecked(attributes & 32);
}
