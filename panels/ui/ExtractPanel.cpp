#include "panels/ui/ExtractPanel.h"

#include "panels/ui/ComboChoice.h"
#include "panels/ui/WidgetControls.h"
#include "ui_ExtractPanel.h"

#include <QIntValidator>

namespace {

using ExtractMode = ExtractRenameSettings::Mode;

// 组合框位置类型 lists the cuts from Left on.
CutType PositionCut(const QComboBox* combo)
{
    return static_cast<CutType>(combo->currentIndex() + static_cast<int>(CutType::Left));
}

}  // namespace

ExtractPanel::ExtractPanel(const PanelContext& context, QWidget* parent)
    : ColumnPanel(ColumnId::Extract, context, parent), ui(std::make_unique<Ui::ExtractPanel>())
{
    ui->setupUi(this);
    for (QLineEdit* edit : {ui->编辑框行号, ui->编辑框返回索引, ui->编辑框子索引, ui->编辑框开始位置,
                            ui->编辑框提取数目, ui->编辑框位置, ui->编辑框数目})
        edit->setValidator(new QIntValidator(edit));

    for (QWidget* w : std::initializer_list<QWidget*>{ui->组合框再截取, ui->组合框位置类型, ui->选择框再组合,
                                                      ui->选择框全局, ui->选择框空则下行})
        RefreshAndTriggerOnChange(w);
    connect(ui->选择夹, &QTabWidget::currentChanged, this, [this] {
        if (Filling())
            return;
        Refresh();
        TriggerAutoPreview();
    });
    for (QWidget* w : std::initializer_list<QWidget*>{
             ui->组合框空格, ui->组合框大小写, ui->组合框全半角, ui->组合框繁简体, ui->选择框忽视大小写,
             ui->选择框空格空行, ui->选择框忽视大小写2, ui->选择框多行})
        TriggerOnChange(w);
    for (QWidget* w : std::initializer_list<QWidget*>{ui->编辑框头元素, ui->编辑框尾元素, ui->编辑框行号,
                                                      ui->编辑框表达式, ui->编辑框返回索引, ui->编辑框子索引,
                                                      ui->编辑框开始位置, ui->编辑框提取数目, ui->编辑框位置,
                                                      ui->编辑框数目, ui->编辑框再组合})
        TriggerOnChange(w);
    ConnectPlaceholderButton(ui->按钮元符, ui->编辑框再组合);
}

ExtractPanel::~ExtractPanel() = default;

ColumnSettings ExtractPanel::Settings() const
{
    ExtractRenameSettings s;
    s.mode = PageChoice<ExtractMode>(ui->选择夹);
    s.headText = BoxText(ui->编辑框头元素);
    s.tailText = BoxText(ui->编辑框尾元素);
    // Two pages have a case box of their own.
    s.ignoreCase =
        s.mode == ExtractMode::Regex ? ui->选择框忽视大小写2->isChecked() : ui->选择框忽视大小写->isChecked();
    s.lineNumber = BoxNumber(ui->编辑框行号);
    s.emptyTakesNext = ui->选择框空则下行->isChecked();
    s.spacesAreEmpty = ui->选择框空格空行->isChecked();
    s.pattern = BoxText(ui->编辑框表达式);
    s.multiline = ui->选择框多行->isChecked();
    s.global = ui->选择框全局->isChecked();
    s.matchIndex = BoxNumber(ui->编辑框返回索引);
    s.subMatchIndex = static_cast<int>(BoxNumber(ui->编辑框子索引) & 0xFF);
    s.positionMode = PositionCut(ui->组合框位置类型);
    s.startPosition = BoxNumber(ui->编辑框开始位置);
    s.count = BoxNumber(ui->编辑框提取数目);
    s.spaces = ComboChoice<SpaceTrim>(ui->组合框空格);
    s.letterCase = ComboChoice<LetterCase>(ui->组合框大小写);
    s.width = ComboChoice<WidthConversion>(ui->组合框全半角);
    s.script = ComboChoice<ScriptConversion>(ui->组合框繁简体);
    s.recutMode = ComboChoice<CutType>(ui->组合框再截取);
    s.recutPosition = BoxNumber(ui->编辑框位置);
    s.recutCount = BoxNumber(ui->编辑框数目);
    s.templateText = ui->选择框再组合->isChecked() ? BoxText(ui->编辑框再组合) : Text();
    return s;
}

void ExtractPanel::Refresh()
{
    ui->选择框空格空行->setEnabled(ui->选择框空则下行->isChecked());
    ui->编辑框返回索引->setEnabled(ui->选择框全局->isChecked());
    ui->组合框再截取->setEnabled(PageChoice<ExtractMode>(ui->选择夹) != ExtractMode::Position);
    const bool recut = ui->组合框再截取->isEnabledTo(this);
    const CutType recutMode = ComboChoice<CutType>(ui->组合框再截取);
    ui->编辑框数目->setEnabled(recut && recutMode != CutType::None);
    ui->编辑框位置->setEnabled(recut && recutMode == CutType::Middle);
    ui->编辑框开始位置->setEnabled(PositionCut(ui->组合框位置类型) == CutType::Middle);
    const bool recombine = ui->选择框再组合->isChecked();
    ui->编辑框再组合->setEnabled(recombine);
    ui->按钮元符->setEnabled(recombine);
}
