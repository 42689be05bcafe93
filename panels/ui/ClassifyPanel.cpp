#include "panels/ui/ClassifyPanel.h"

#include "batch/columns/ClassifySettings.h"
#include "panels/ui/BrowseFolderIntoEditBox.h"
#include "panels/ui/WidgetControls.h"
#include "ui_ClassifyPanel.h"

ClassifyPanel::ClassifyPanel(const PanelContext& context, QWidget* parent)
    : ColumnPanel(ColumnId::Classify, context, parent), ui(std::make_unique<Ui::ClassifyPanel>())
{
    ui->setupUi(this);
    for (QWidget* w : {ui->单选框移动, ui->单选框复制, ui->单选框仅生成, ui->单选框lnk, ui->单选框bat})
        RefreshAndTriggerOnChange(w);
    TriggerOnChange(ui->选择框相对);
    TriggerOnChange(ui->编辑框目录);
    ConnectPlaceholderButton(ui->钮元符, ui->编辑框目录);
    connect(ui->钮目录, &QAbstractButton::clicked, this,
            [this] { BrowseFolderIntoEditBox(ui->编辑框目录, "选择一个要归类到的文件夹："_t); });
}

ClassifyPanel::~ClassifyPanel() = default;

ColumnSettings ClassifyPanel::Settings() const
{
    ClassifySettings s;
    if (ui->单选框移动->isChecked())
        s.mode = ClassifySettings::Move;
    else if (ui->单选框复制->isChecked())
        s.mode = ClassifySettings::Copy;
    else if (ui->单选框仅生成->isChecked())
        s.mode = ClassifySettings::FolderOnly;
    else if (ui->单选框lnk->isChecked())
        s.mode = ClassifySettings::LnkShortcut;
    else
        s.mode = ui->选择框相对->isChecked() ? ClassifySettings::BatRelative : ClassifySettings::BatShortcut;
    s.folderTemplate = BoxText(ui->编辑框目录);
    return s;
}

void ClassifyPanel::Refresh()
{
    ui->选择框相对->setEnabled(ui->单选框bat->isChecked());
}
