#include "panels/ui/TextContentPanel.h"

#include "batch/columns/TextContentSettings.h"
#include "core/ui/EditBoxText.h"
#include "core/ui/InfoInputDialog.h"
#include "panels/ui/ComboChoice.h"
#include "panels/ui/WidgetControls.h"
#include "ui_TextContentPanel.h"

#include <QIntValidator>

TextContentPanel::TextContentPanel(const PanelContext& context, QWidget* parent)
    : ColumnPanel(ColumnId::TextContent, context, parent), ui(std::make_unique<Ui::TextContentPanel>())
{
    ui->setupUi(this);
    ui->编辑框间隔符->setText(QStringLiteral(" "));  // a form cannot hold a text of one space
    for (QLineEdit* edit : {ui->编辑框位置, ui->编辑框替换次})
        edit->setValidator(new QIntValidator(edit));
    const auto refresh = [this] {
        if (!Filling())
            Refresh();
    };
    connect(ui->选择框正则, &QAbstractButton::toggled, this, refresh);
    connect(ui->选择夹, &QTabWidget::currentChanged, this, refresh);
    for (QComboBox* combo : {ui->组合框位置类型, ui->组合框数字, ui->组合框拼音})
        connect(combo, &QComboBox::currentIndexChanged, this, refresh);

    ConnectPlaceholderButton(ui->按钮元符, ui->编辑框欲插入);
    ConnectPlaceholderButton(ui->按钮元符2, ui->编辑框欲插入2);
    ConnectPlaceholderButton(ui->按钮元符3, ui->编辑框替换式);
    connect(ui->按钮编辑, &QAbstractButton::clicked, this, [this] {
        Text entered;
        if (ShowInfoInputDialog(BoxText(ui->编辑框欲插入), "请输入欲插入到元素区间（头尾元素之间）的文本："_t,
                                "元素区间插入"_t, window(), &entered))
            SetEditBoxText(ui->编辑框欲插入, entered);
    });
    connect(ui->按钮编辑2, &QAbstractButton::clicked, this,
            [this] { EditTextInDialog(ui->编辑框欲插入2, "请输入欲插入到指定位置的文本："_t); });
    connect(ui->按钮编辑t, &QAbstractButton::clicked, this, [this] {
        EditTextInDialog(ui->编辑框替换式, "请输入"_t + Text::FromQString(ui->标签11->text()) + "文本："_t);
    });
    connect(ui->按钮编辑p, &QAbstractButton::clicked, this, [this] {
        EditTextInDialog(ui->编辑框匹配式, "请输入"_t + Text::FromQString(ui->标签8->text()) + "文本："_t);
    });
}

TextContentPanel::~TextContentPanel() = default;

ColumnSettings TextContentPanel::Settings() const
{
    using Mode = TextContentSettings::Mode;
    using Position = TextContentSettings::PositionType;
    TextContentSettings s;
    s.mode = PageChoice<Mode>(ui->选择夹);
    s.keepUndo = ui->选择框支持撤销->isChecked();
    switch (s.mode) {
        case Mode::Markers:
            s.headMarker = BoxText(ui->编辑框头元素);
            s.tailMarker = BoxText(ui->编辑框尾元素);
            s.ignoreCase = ui->选择框忽视大小写->isChecked();
            s.insertTemplate = BoxText(ui->编辑框欲插入);
            break;
        case Mode::Position:
            s.positionType = ComboChoice<Position>(ui->组合框位置类型);
            s.position = static_cast<int>(BoxNumber(ui->编辑框位置));
            if (s.position < 1)
                s.position = 1;
            s.insertTemplate = BoxText(ui->编辑框欲插入2);
            if (s.positionType == Position::BeforeText || s.positionType == Position::AfterText) {
                s.locateText = BoxText(ui->编辑框字符串);
                s.ignoreCase = ui->选择框忽视大小写2->isChecked();
            }
            break;
        case Mode::Replace:
            s.matchText = BoxText(ui->编辑框匹配式);
            s.replaceTemplate = BoxText(ui->编辑框替换式);
            s.replaceCount = static_cast<int>(BoxNumber(ui->编辑框替换次));
            if (s.replaceCount < 1)
                s.replaceCount = -1;
            s.ignoreCase = ui->选择框忽视大小写3->isChecked();
            s.useRegex = ui->选择框正则->isChecked();
            s.multiline = ui->选择框多行->isChecked();
            s.global = ui->选择框全局->isChecked();
            break;
        case Mode::Convert: {
            TextConversionOptions& c = s.conversions;
            c.spaces = ComboChoice<SpaceTrim>(ui->组合框空格);
            c.width = ComboChoice<WidthConversion>(ui->组合框全半角);
            c.letterCase = ComboChoice<LetterCase>(ui->组合框大小写);
            c.script = ComboChoice<ScriptConversion>(ui->组合框繁简体);
            c.pinyin = ComboChoice<PinyinStyle>(ui->组合框拼音);
            c.initialsOnly = ui->选择框首拼模式->isChecked();
            c.pinyinSeparator = BoxText(ui->编辑框间隔符);
            c.digits = ComboChoice<DigitConversion>(ui->组合框数字);
            c.traditional = ui->选择框到繁体->isChecked();
            c.money = ui->选择框到金额->isChecked();
            c.zeroChar = ui->选择框零处理->isChecked();
            c.singleDigit = ui->选择框单值模式->isChecked();
            s.targetEncoding = ComboChoice<TextContentSettings::TargetEncoding>(ui->组合框编码);
            break;
        }
    }
    return s;
}

void TextContentPanel::Refresh()
{
    using Position = TextContentSettings::PositionType;
    bool numbered = false;  // 编辑框位置 holds a line, character or occurrence number
    bool byText = false;    // 编辑框字符串 holds the text whose occurrences are counted
    switch (ComboChoice<Position>(ui->组合框位置类型)) {
        case Position::FileStart:
        case Position::FileEnd:
            ui->标签6->setText(QStringLiteral("无效："));
            break;
        case Position::LineStart:
        case Position::LineEnd:
            numbered = true;
            ui->标签6->setText(QStringLiteral("行号："));
            ui->编辑框位置->setToolTip(QStringLiteral("从 1 开始的行号"));
            break;
        case Position::BeforeCharacter:
            numbered = true;
            ui->标签6->setText(QStringLiteral("位置："));
            ui->编辑框位置->setToolTip(
                QStringLiteral("字符位置，从 1 开始。这里汉字（双字节）、半角英文（单字节）等都算一个字符"));
            break;
        case Position::BeforeText:
        case Position::AfterText:
            numbered = byText = true;
            ui->标签6->setText(QStringLiteral("第几："));
            ui->编辑框位置->setToolTip(
                QStringLiteral("如果字符串在文件中多次出现，请指定要定位的那个，默认为 1 即可"));
            break;
    }
    ui->编辑框位置->setEnabled(numbered);
    ui->编辑框字符串->setEnabled(byText);
    ui->选择框忽视大小写2->setEnabled(byText);

    const bool regex = ui->选择框正则->isChecked();
    ui->编辑框替换次->setEnabled(!regex);
    ui->选择框多行->setEnabled(regex);
    ui->选择框全局->setEnabled(regex);
    ui->标签8->setText(regex ? QStringLiteral("匹配式") : QStringLiteral("欲替换"));
    ui->标签11->setText(regex ? QStringLiteral("替换式") : QStringLiteral("替换成"));

    const bool toNumerals =
        ComboChoice<DigitConversion>(ui->组合框数字) == DigitConversion::ToChineseNumerals;
    for (QWidget* w : std::initializer_list<QWidget*>{ui->选择框到金额, ui->选择框到繁体, ui->选择框零处理,
                                                      ui->选择框单值模式})
        w->setEnabled(toNumerals);
    const bool pinyin = ComboChoice<PinyinStyle>(ui->组合框拼音) != PinyinStyle::None;
    ui->编辑框间隔符->setEnabled(pinyin);
    ui->选择框首拼模式->setEnabled(pinyin);
}
