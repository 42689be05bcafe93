#include "panels/ui/TagRenamePanel.h"

#include "core/text/TextSplit.h"
#include "panels/ui/TokenButtons.h"
#include "panels/ui/WidgetControls.h"
#include "ui_TagRenamePanel.h"

#include <QToolButton>

TagRenamePanel::TagRenamePanel(const PanelContext& context, QWidget* parent)
    : ColumnPanel(ColumnId::TagRename, context, parent), ui(std::make_unique<Ui::TagRenamePanel>())
{
    ui->setupUi(this);
    // The two radio buttons exclude each other: the first one's change stands for both.
    TriggerOnChange(ui->单选框v1);
    TriggerOnChange(ui->选择框补充);
    TriggerOnChange(ui->编辑框组合表达式);
    ConnectPlaceholderButton(ui->按钮元符, ui->编辑框组合表达式);
}

TagRenamePanel::~TagRenamePanel() = default;

void TagRenamePanel::PrepareControls()
{
    if (buttonsBuilt_)
        return;
    buttonsBuilt_ = true;
    const std::vector<Text> fields = SplitText(
        "歌手,歌名,专辑,作曲,版权,备注,音轨,编码,流派,歌词,年代,网址,版本,码率,频率,声道,时长,描述,演奏,轨道"_t,
        Text(","));
    QToolButton* model = ui->按钮模板;
    const std::vector<Text> first(fields.begin(), fields.begin() + 10);
    const std::vector<Text> second(fields.begin() + 10, fields.end());
    std::vector<QToolButton*> buttons = CopyButtonRow(model, first, model->x(), model->y());
    for (QToolButton* b : CopyButtonRow(model, second, model->x(), model->y() + model->height()))
        buttons.push_back(b);
    for (QToolButton* button : buttons) {
        const Text token = Text("<") + Text::FromQString(button->text()) + Text(">");
        connect(button, &QAbstractButton::clicked, this,
                [this, token] { InsertAtCaret(ui->编辑框组合表达式, token); });
    }
}

ColumnSettings TagRenamePanel::Settings() const
{
    TagRenameSettings s;
    s.templateText = BoxText(ui->编辑框组合表达式);
    s.preferId3v1 = ui->单选框v1->isChecked();
    s.completeFromOther = ui->选择框补充->isChecked();
    return s;
}
