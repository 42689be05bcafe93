#include "panels/ui/TimeRenamePanel.h"

#include "core/text/TextSplit.h"
#include "panels/ui/ComboChoice.h"
#include "panels/ui/TokenButtons.h"
#include "panels/ui/WidgetControls.h"
#include "ui_TimeRenamePanel.h"

#include <QToolButton>

TimeRenamePanel::TimeRenamePanel(const PanelContext& context, QWidget* parent)
    : ColumnPanel(ColumnId::TimeRename, context, parent), ui(std::make_unique<Ui::TimeRenamePanel>())
{
    ui->setupUi(this);
    RefreshAndTriggerOnChange(ui->选择框转到中文);
    for (QWidget* w : {static_cast<QWidget*>(ui->选择框补齐零位), static_cast<QWidget*>(ui->选择框单值模式),
                       static_cast<QWidget*>(ui->选择框零处理), static_cast<QWidget*>(ui->组合框对象),
                       static_cast<QWidget*>(ui->编辑框表达式)})
        TriggerOnChange(w);
    ConnectPlaceholderButton(ui->按钮元符, ui->编辑框表达式);
}

TimeRenamePanel::~TimeRenamePanel() = default;

void TimeRenamePanel::PrepareControls()
{
    if (buttonsBuilt_)
        return;
    buttonsBuilt_ = true;
    QToolButton* model = ui->按钮模板;
    const Text space = "空格"_t;
    const auto tokens = [](const char* utf8) { return SplitText(Text::FromUtf8(utf8), Text(" ")); };
    // Row 1 inserts its captions as they stand, row 2 the time elements "<年>".
    for (QToolButton* button :
         CopyButtonRow(model, tokens("年 季 月 周 日 时 分 秒 星期 - / : . 空格"), model->x(), model->y())) {
        const Text caption = Text::FromQString(button->text());
        const Text token = caption == space ? Text(" ") : caption;
        connect(button, &QAbstractButton::clicked, this,
                [this, token] { InsertAtCaret(ui->编辑框表达式, token); });
    }
    for (QToolButton* button : CopyButtonRow(model, tokens("年 季 月 周 日 时 分 秒 星 汉星 英星 简英星"),
                                             model->x(), ui->标签2->y(), QStringLiteral("元素"))) {
        const Text token = Text("<") + Text::FromQString(button->text()) + Text(">");
        connect(button, &QAbstractButton::clicked, this,
                [this, token] { InsertAtCaret(ui->编辑框表达式, token); });
    }
}

ColumnSettings TimeRenamePanel::Settings() const
{
    TimeRenameSettings s;
    s.templateText = BoxText(ui->编辑框表达式);
    s.padZeros = ui->选择框补齐零位->isChecked();
    s.toChinese = ui->选择框转到中文->isChecked();
    s.singleDigit = ui->选择框单值模式->isChecked();
    s.zeroChar = ui->选择框零处理->isChecked();
    s.timeSource = ComboChoice<ItemTime>(ui->组合框对象);
    return s;
}

void TimeRenamePanel::Refresh()
{
    const bool chinese = ui->选择框转到中文->isChecked();
    ui->选择框单值模式->setEnabled(chinese);
    ui->选择框零处理->setEnabled(chinese);
}
