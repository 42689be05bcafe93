#include "panels/ui/ListPanel.h"

#include "core/ui/FileDialogs.h"
#include "panels/ui/WidgetControls.h"
#include "ui_ListPanel.h"

ListPanel::ListPanel(const PanelContext& context, QWidget* parent)
    : ColumnPanel(ColumnId::List, context, parent), ui(std::make_unique<Ui::ListPanel>())
{
    ui->setupUi(this);
    importDialog_ = new CommonFileDialog(this, QStringLiteral("通用对话框导入"));
    importDialog_->title = "选择一个包含有文件名列表的文本文件"_t;
    importDialog_->filter = "Txt 文本|*.txt;*.text|Ini 配置|*.ini;*.inf|全部文件|*.*"_t;

    // The two radio buttons exclude each other: the first one's change stands for both.
    RefreshAndTriggerOnChange(ui->单选框手动);
    RefreshAndTriggerOnChange(ui->选择框再组合);
    for (QWidget* w : {static_cast<QWidget*>(ui->编辑框手动), static_cast<QWidget*>(ui->编辑框路径),
                       static_cast<QWidget*>(ui->编辑框再组合)})
        TriggerOnChange(w);
    connect(ui->按钮路径, &QAbstractButton::clicked, this, &ListPanel::ChooseListFile);
    ConnectPlaceholderButton(ui->按钮元符, ui->编辑框再组合);
}

ListPanel::~ListPanel() = default;

void ListPanel::ChooseListFile()
{
    if (importDialog_->Open())
        ui->编辑框路径->setText(importDialog_->fileName.toQString());
}

ColumnSettings ListPanel::Settings() const
{
    ListRenameSettings s;
    s.manual = ui->单选框手动->isChecked();
    s.manualNames = BoxText(ui->编辑框手动);
    s.listPath = BoxText(ui->编辑框路径);
    s.recombine = ui->选择框再组合->isChecked();
    s.recombineTemplate = BoxText(ui->编辑框再组合);
    return s;
}

void ListPanel::Refresh()
{
    ui->编辑框手动->setEnabled(ui->单选框手动->isChecked());
    const bool fromFile = ui->单选框路径->isChecked();
    ui->编辑框路径->setEnabled(fromFile);
    ui->按钮路径->setEnabled(fromFile);
    const bool recombine = ui->选择框再组合->isChecked();
    ui->编辑框再组合->setEnabled(recombine);
    ui->按钮元符->setEnabled(recombine);
}
