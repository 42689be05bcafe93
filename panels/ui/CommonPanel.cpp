#include "panels/ui/CommonPanel.h"

#include "panels/ui/ComboChoice.h"
#include "panels/ui/WidgetControls.h"
#include "ui_CommonPanel.h"

#include <QIntValidator>

namespace {

using MainName = CommonRenameSettings::MainName;

}  // namespace

CommonPanel::CommonPanel(const PanelContext& context, QWidget* parent)
    : ColumnPanel(ColumnId::Common, context, parent), ui(std::make_unique<Ui::CommonPanel>())
{
    ui->setupUi(this);
    for (QLineEdit* edit : {ui->编辑框位置, ui->编辑框算值})
        edit->setValidator(new QIntValidator(edit));

    for (QWidget* w : {ui->选择框数字, ui->选择框小写, ui->选择框附加, ui->选择框指定位置, ui->选择框替换})
        RefreshAndTriggerOnChange(w);
    RefreshAndTriggerOnChange(ui->组合框算法);
    for (QWidget* w :
         {ui->选择框左边, ui->选择框校准, ui->选择框独立, ui->选择框繁体, ui->选择框金额, ui->选择框附加左边})
        TriggerOnChange(w);
    for (QWidget* w :
         {ui->编辑框初始, ui->编辑框间隔, ui->编辑框零数, ui->编辑框附加内容, ui->编辑框位置, ui->编辑框算值})
        TriggerOnChange(w);
    TriggerOnChange(ui->编辑框新主名);
    TriggerOnChange(ui->编辑框新副名);

    connect(ui->选择框改主名, &QAbstractButton::toggled, this, [this] {
        if (!Filling())
            OnChangeMainNameClicked();
    });
    connect(ui->选择框改副名, &QAbstractButton::toggled, this, [this] {
        if (Filling())
            return;
        if (ui->选择框改副名->isChecked())
            ui->编辑框新副名->setFocus();
        Refresh();
        TriggerAutoPreview();
    });
    connect(ui->组合框主名, &QComboBox::currentIndexChanged, this, [this] {
        if (!Filling())
            OnMainNameModeChosen();
    });
    ConnectPlaceholderButton(ui->按钮元符, ui->编辑框新主名);
}

CommonPanel::~CommonPanel() = default;

ColumnSettings CommonPanel::Settings() const
{
    CommonRenameSettings s;
    s.changeMainName = ui->选择框改主名->isChecked();
    s.mainNameMode = ComboChoice<MainName>(ui->组合框主名);
    s.mainNameTemplate = BoxText(ui->编辑框新主名);
    NumberingSettings& n = s.numbering.emplace();
    n.digitsOrLetters = ui->选择框数字->isChecked();
    n.onLeft = ui->选择框左边->isChecked();
    n.lowerCase = ui->选择框小写->isChecked();
    n.start = BoxNumber(ui->编辑框初始);
    n.step = BoxNumber(ui->编辑框间隔);
    // A box the main-name mode has disabled does not count.
    n.atPosition = ui->选择框指定位置->isChecked() && ui->选择框指定位置->isEnabledTo(this);
    n.position = BoxNumber(ui->编辑框位置);
    n.operation = ComboChoice<NumberOperation>(ui->组合框算法);
    n.operand = BoxNumber(ui->编辑框算值);
    n.replaceAtPosition = ui->选择框替换->isChecked();
    n.zeroCount = BoxNumber(ui->编辑框零数);
    n.autoAlign = ui->选择框校准->isChecked();
    n.restartPerFolder = ui->选择框独立->isChecked();
    n.traditional = ui->选择框繁体->isChecked();
    n.money = ui->选择框金额->isChecked();
    n.append = ui->选择框附加->isChecked();
    n.appendText = BoxText(ui->编辑框附加内容);
    n.appendLeft = ui->选择框附加左边->isChecked();
    s.changeExtension = ui->选择框改副名->isChecked();
    s.newExtension = BoxText(ui->编辑框新副名);
    return s;
}

void CommonPanel::OnChangeMainNameClicked()
{
    if (ui->选择框改主名->isChecked() && ComboChoice<MainName>(ui->组合框主名) != MainName::OldAndNumber)
        ui->编辑框新主名->setFocus();
    Refresh();
    TriggerAutoPreview();
}

void CommonPanel::OnMainNameModeChosen()
{
    OnChangeMainNameClicked();
    // Taking the number from the name only makes sense while the old main name is kept.
    ui->选择框指定位置->setEnabled(ComboChoice<MainName>(ui->组合框主名) == MainName::OldAndNumber);
    Refresh();
}

void CommonPanel::Refresh()
{
    // After an apply the box follows the main-name mode too, so a scheme renames as it was saved.
    ui->选择框指定位置->setEnabled(ComboChoice<MainName>(ui->组合框主名) == MainName::OldAndNumber);

    const bool digits = ui->选择框数字->isChecked();
    const bool lower = ui->选择框小写->isChecked();
    ui->选择框校准->setEnabled(digits && lower);
    ui->编辑框零数->setEnabled(digits && lower);
    ui->选择框繁体->setEnabled(digits && !lower);
    ui->选择框金额->setEnabled(digits && !lower);

    const bool append = ui->选择框附加->isChecked();
    ui->编辑框附加内容->setEnabled(append);
    ui->选择框附加左边->setEnabled(append);

    const bool atPosition = ui->选择框指定位置->isChecked() && ui->选择框指定位置->isEnabledTo(this);
    for (QWidget* w :
         std::initializer_list<QWidget*>{ui->编辑框位置, ui->组合框算法, ui->编辑框算值, ui->选择框替换})
        w->setEnabled(atPosition);
    if (!ui->组合框算法->isEnabledTo(this) ||
        ComboChoice<NumberOperation>(ui->组合框算法) == NumberOperation::None)
        ui->编辑框算值->setEnabled(false);
    for (QWidget* w : std::initializer_list<QWidget*>{ui->编辑框初始, ui->编辑框间隔, ui->选择框独立})
        w->setEnabled(!atPosition);
    ui->选择框左边->setEnabled(!(ui->选择框替换->isEnabledTo(this) && ui->选择框替换->isChecked()));

    const bool changeMain = ui->选择框改主名->isChecked();
    const MainName mode = ComboChoice<MainName>(ui->组合框主名);
    ui->分组框编号->setVisible(changeMain && mode != MainName::TemplateOnly);
    ui->组合框主名->setEnabled(changeMain);
    ui->编辑框新主名->setEnabled(changeMain && mode != MainName::OldAndNumber);
    ui->编辑框新副名->setEnabled(ui->选择框改副名->isChecked());
}
