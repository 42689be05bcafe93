#include "panels/ui/ConvertPanel.h"

#include "panels/ui/ComboChoice.h"
#include "panels/ui/WidgetControls.h"
#include "ui_ConvertPanel.h"

#include <QIntValidator>

ConvertPanel::ConvertPanel(const PanelContext& context, QWidget* parent)
    : ColumnPanel(ColumnId::Convert, context, parent), ui(std::make_unique<Ui::ConvertPanel>())
{
    ui->setupUi(this);
    ui->编辑框间隔符->setText(QStringLiteral(" "));  // the form's reader drops a text of blanks
    for (QLineEdit* edit : {ui->编辑框位置, ui->编辑框数目})
        edit->setValidator(new QIntValidator(edit));
    for (QWidget* w : {ui->组合框截取, ui->组合框数字, ui->组合框拼音})
        RefreshAndTriggerOnChange(w);
    for (QWidget* w : {ui->组合框空格, ui->组合框大小写, ui->组合框全半角, ui->组合框繁简体})
        TriggerOnChange(w);
    for (QWidget* w :
         {ui->选择框到繁体, ui->选择框到金额, ui->选择框零处理, ui->选择框单值模式, ui->选择框首拼模式})
        TriggerOnChange(w);
    for (QWidget* w : {ui->编辑框位置, ui->编辑框数目, ui->编辑框间隔符})
        TriggerOnChange(w);
}

ConvertPanel::~ConvertPanel() = default;

ColumnSettings ConvertPanel::Settings() const
{
    ConvertRenameSettings s;
    s.cutMode = ComboChoice<CutType>(ui->组合框截取);
    s.cutPosition = BoxNumber(ui->编辑框位置);
    s.cutCount = BoxNumber(ui->编辑框数目);
    s.spaces = ComboChoice<SpaceTrim>(ui->组合框空格);
    s.letterCase = ComboChoice<LetterCase>(ui->组合框大小写);
    s.width = ComboChoice<WidthConversion>(ui->组合框全半角);
    s.script = ComboChoice<ScriptConversion>(ui->组合框繁简体);
    s.pinyin = ComboChoice<PinyinStyle>(ui->组合框拼音);
    s.initialsOnly = ui->选择框首拼模式->isChecked();
    s.pinyinSeparator = BoxText(ui->编辑框间隔符);
    s.digits = ComboChoice<DigitConversion>(ui->组合框数字);
    s.traditional = ui->选择框到繁体->isChecked();
    s.money = ui->选择框到金额->isChecked();
    s.singleDigit = ui->选择框单值模式->isChecked();
    s.zeroChar = ui->选择框零处理->isChecked();
    return s;
}

void ConvertPanel::Refresh()
{
    const CutType cut = ComboChoice<CutType>(ui->组合框截取);
    ui->编辑框数目->setEnabled(cut != CutType::None);
    ui->编辑框位置->setEnabled(cut == CutType::Middle);
    const bool numerals = ComboChoice<DigitConversion>(ui->组合框数字) == DigitConversion::ToChineseNumerals;
    for (QWidget* w : std::initializer_list<QWidget*>{ui->选择框到金额, ui->选择框到繁体, ui->选择框零处理,
                                                      ui->选择框单值模式})
        w->setEnabled(numerals);
    const bool pinyin = ComboChoice<PinyinStyle>(ui->组合框拼音) != PinyinStyle::None;
    ui->编辑框间隔符->setEnabled(pinyin);
    ui->选择框首拼模式->setEnabled(pinyin);
}
