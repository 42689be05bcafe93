#include "tools/ui/SequenceGeneratorWindow.h"

#include "core/config/ConfigStore.h"
#include "core/config/StoredForms.h"
#include "core/ui/ControlSettings.h"
#include "core/ui/EditBoxText.h"
#include "core/ui/OwnedWindow.h"
#include "ui_SequenceGeneratorWindow.h"

#include <QApplication>
#include <QClipboard>

SequenceGeneratorWindow::SequenceGeneratorWindow(ConfigStore& store, QWidget* owner)
    : QWidget(owner, OwnedWindowFlags()), ui(std::make_unique<Ui::SequenceGeneratorWindow>()), store_(store)
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    connect(ui->按钮生成, &QPushButton::clicked, this, &SequenceGeneratorWindow::GenerateSequence);
    connect(ui->按钮复制, &QPushButton::clicked, this,
            [this] { QApplication::clipboard()->setText(PlainTextOf(ui->编辑框结果)); });
    connect(ui->按钮关闭序列, &QPushButton::clicked, this, &QWidget::close);
    PersistSequenceGeneratorSettings(false);
}

SequenceGeneratorWindow::~SequenceGeneratorWindow()
{
    PersistSequenceGeneratorSettings(true);
}

SequenceSettings SequenceGeneratorWindow::ReadSettings() const
{
    SequenceSettings settings;
    settings.start = Text::FromQString(ui->编辑框起始值->text());
    settings.step = Text::FromQString(ui->编辑框间隔值->text());
    settings.end = Text::FromQString(ui->编辑框终止值->text());
    settings.zeros = Text::FromQString(ui->编辑框零位数->text());
    settings.separator = Text::FromQString(ui->编辑框间隔符->text());
    settings.templateText = Text::FromQString(ui->编辑框扩展组合->text());
    settings.useTemplate = ui->选择框扩展组合->isChecked();
    settings.digits = ui->单选框数字->isChecked();
    settings.fixedWidth = ui->选择框校准队形->isChecked();
    settings.upper = ui->选择框转为大写->isChecked();
    settings.formal = ui->选择框到繁体->isChecked();
    settings.amount = ui->选择框到金额->isChecked();
    return settings;
}

void SequenceGeneratorWindow::GenerateSequence()
{
    ReplacePlainText(ui->编辑框结果, ToEditText(::GenerateSequence(ReadSettings())));
}

void SequenceGeneratorWindow::PersistSequenceGeneratorSettings(bool save)
{
    store_.SetSection("字符串转换器.递进序列"_t);
    const std::pair<const char*, QLineEdit*> texts[] = {
        {"起始值", ui->编辑框起始值}, {"间隔值", ui->编辑框间隔值}, {"终止值", ui->编辑框终止值},
        {"间隔符", ui->编辑框间隔符}, {"零位数", ui->编辑框零位数}, {"扩展组合文本", ui->编辑框扩展组合},
    };
    QAbstractButton* const boxes[] = {ui->选择框校准队形, ui->选择框转为大写, ui->选择框到繁体,
                                      ui->选择框到金额, ui->选择框扩展组合};
    for (const auto& [key, box] : texts) {
        const Text present = Text::FromQString(box->text());
        if (save)
            store_.SetText(Text::FromUtf8(key), present);
        else
            box->setText(store_.GetText(Text::FromUtf8(key), present).toQString());
    }
    if (save) {
        SaveRadioButton(store_, ui->单选框数字);
        for (QAbstractButton* box : boxes)
            SaveCheckBox(store_, box);
        return;
    }
    for (QAbstractButton* box : boxes)
        LoadCheckBox(store_, box);
    // The two radio buttons exclude each other, so the stored one decides which one is checked
    // (unchecking the checked one alone would leave it checked).
    const Text presentDigits = config::FormatStoredBool(ui->单选框数字->isChecked());
    const bool digits = config::IsStoredTrue(store_.GetText("单选框数字"_t, presentDigits));
    (digits ? ui->单选框数字 : ui->单选框字母)->setChecked(true);
}
