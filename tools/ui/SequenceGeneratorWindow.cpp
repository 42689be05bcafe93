#include "tools/ui/SequenceGeneratorWindow.h"

#include "core/config/SettingsSection.h"
#include "core/ui/EditBoxText.h"
#include "core/ui/OwnedWindow.h"
#include "ui_SequenceGeneratorWindow.h"

#include <QApplication>
#include <QClipboard>

namespace {

// Section 字符串转换器.递进序列: the boxes as they were left; the check and radio keys are the
// names of their controls.
SettingsSection<SequenceSettings> SequenceGeneratorSection()
{
    using S = SequenceSettings;
    return {"字符串转换器.递进序列",
            {
                {"起始值", &S::start},
                {"间隔值", &S::step},
                {"终止值", &S::end},
                {"间隔符", &S::separator},
                {"零位数", &S::zeros},
                {"扩展组合文本", &S::templateText},
                {"单选框数字", &S::digits},
                {"选择框校准队形", &S::fixedWidth},
                {"选择框转为大写", &S::upper},
                {"选择框到繁体", &S::formal},
                {"选择框到金额", &S::amount},
                {"选择框扩展组合", &S::useTemplate},
            }};
}

}  // namespace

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
    SequenceSettings settings = ReadSettings();
    if (save) {
        SequenceGeneratorSection().Save(store_, settings);
        return;
    }
    SequenceGeneratorSection().Load(store_, settings);
    ui->编辑框起始值->setText(settings.start.toQString());
    ui->编辑框间隔值->setText(settings.step.toQString());
    ui->编辑框终止值->setText(settings.end.toQString());
    ui->编辑框间隔符->setText(settings.separator.toQString());
    ui->编辑框零位数->setText(settings.zeros.toQString());
    ui->编辑框扩展组合->setText(settings.templateText.toQString());
    ui->选择框校准队形->setChecked(settings.fixedWidth);
    ui->选择框转为大写->setChecked(settings.upper);
    ui->选择框到繁体->setChecked(settings.formal);
    ui->选择框到金额->setChecked(settings.amount);
    ui->选择框扩展组合->setChecked(settings.useTemplate);
    // The two radio buttons exclude each other, so the stored one decides which one is checked
    // (unchecking the checked one alone would leave it checked).
    (settings.digits ? ui->单选框数字 : ui->单选框字母)->setChecked(true);
}
