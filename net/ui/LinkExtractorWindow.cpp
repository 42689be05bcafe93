#include "net/ui/LinkExtractorWindow.h"

#include "core/config/ConfigStore.h"
#include "core/config/SettingsSection.h"
#include "core/services/Messages.h"
#include "core/text/TextSearch.h"
#include "core/ui/EditBoxText.h"
#include "core/ui/OwnedWindow.h"
#include "core/ui/Tooltips.h"
#include "net/links/LinkExtraction.h"
#include "ui_LinkExtractorWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QMouseEvent>
#include <QSignalBlocker>

namespace {

const Text kLineJoin("|nr|");

// Section 工具_下载地址提取器: the rules and the boxes as they were left. Texts are kept with
// "\r\n" line breaks; the sources' line breaks are stored as |nr|.
struct LinkExtractorSettings {
    Text schemes;  // every rule (JoinLinkRuleSchemes)
    Text ruleName;
    Text pattern;
    bool firstOnly = false;
    bool ignoreCase = false;
    bool useSubmatch = false;
    Text submatchIndex;
    Text sources;
};

SettingsSection<LinkExtractorSettings> LinkExtractorSection()
{
    using S = LinkExtractorSettings;
    return {"工具_下载地址提取器",
            {
                {"规则方案", &S::schemes},
                {"规则名称", &S::ruleName},
                {"规则数据", &S::pattern},
                {"只提取一条", &S::firstOnly},
                {"忽视大小写", &S::ignoreCase},
                {"提取子匹配", &S::useSubmatch},
                {"子索引", &S::submatchIndex},
                {"来源", &S::sources},
            }};
}

// What the boxes show now (the rules are the window's own list, not a box).
LinkExtractorSettings LinkSettingsShown(const Ui::LinkExtractorWindow& ui)
{
    LinkExtractorSettings shown;
    shown.ruleName = FromEditText(ui.组合框名称->currentText());
    shown.pattern = FromEditText(ui.编辑框规则->text());
    shown.firstOnly = ui.选择框只提取一次->isChecked();
    shown.ignoreCase = ui.选择框忽视大小写->isChecked();
    shown.useSubmatch = ui.选择框提取子匹配->isChecked();
    shown.submatchIndex = FromEditText(ui.编辑框索引->text());
    shown.sources = ReplaceText(FromEditText(PlainTextOf(ui.编辑框来源)), Text("\r\n"), kLineJoin);
    return shown;
}

}  // namespace

LinkExtractorWindow::LinkExtractorWindow(ConfigStore& store, QWidget* parent)
    : QWidget(parent, OwnedWindowFlags()), ui(std::make_unique<Ui::LinkExtractorWindow>()), store_(store)
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    // The name box keeps exactly what is typed: a new rule's name is not completed to an old one.
    ui->组合框名称->setCompleter(nullptr);
    AddTooltip(ui->按钮加, "左击添加新规则，右击修改当前规则"_t);
    AddTooltip(ui->按钮减, "左击删除当前规则，右击清空全部规则"_t);
    for (QObject* watched : {static_cast<QObject*>(ui->分组框1), static_cast<QObject*>(ui->分组框2),
                             static_cast<QObject*>(ui->按钮加), static_cast<QObject*>(ui->按钮减)})
        watched->installEventFilter(this);

    connect(ui->按钮执行, &QPushButton::clicked, this, &LinkExtractorWindow::RunOrStop);
    connect(ui->按钮执行1, &QPushButton::clicked, this, &LinkExtractorWindow::ShowHelp);
    connect(ui->按钮加, &QPushButton::clicked, this, &LinkExtractorWindow::AddRule);
    connect(ui->按钮减, &QPushButton::clicked, this, &LinkExtractorWindow::DeleteRule);
    connect(ui->组合框名称, qOverload<int>(&QComboBox::activated), this,
            &LinkExtractorWindow::ShowSelectedRule);
    PersistSettings(false);
}

LinkExtractorWindow::~LinkExtractorWindow()
{
    PersistSettings(true);
}

void LinkExtractorWindow::closeEvent(QCloseEvent* event)
{
    // A run still going ends at its next check; the window goes once the run has returned, never
    // while the run is on the stack.
    running_ = false;
    if (runActive_)
        setAttribute(Qt::WA_DeleteOnClose, false);
    QWidget::closeEvent(event);
}

bool LinkExtractorWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::MouseButtonPress)
        return QWidget::eventFilter(watched, event);
    const Qt::MouseButton button = static_cast<QMouseEvent*>(event)->button();
    if (button == Qt::LeftButton && watched == ui->分组框1)
        PasteSources();
    else if (button == Qt::LeftButton && watched == ui->分组框2)
        CopyResults();
    else if (button == Qt::RightButton && watched == ui->按钮加)
        ModifyRule();
    else if (button == Qt::RightButton && watched == ui->按钮减)
        ClearRules();
    else
        return QWidget::eventFilter(watched, event);
    return true;
}

void LinkExtractorWindow::PersistSettings(bool save)
{
    LinkExtractorSettings settings = LinkSettingsShown(*ui);
    if (save) {
        settings.schemes = JoinLinkRuleSchemes(schemes_);
        LinkExtractorSection().Save(store_, settings);
        return;
    }
    settings.schemes = BuiltInLinkRuleSchemes();
    LinkExtractorSection().Load(store_, settings);
    schemes_ = ParseLinkRuleSchemes(settings.schemes);
    {
        const QSignalBlocker blocker(ui->组合框名称);
        ui->组合框名称->clear();
        for (const LinkRuleScheme& scheme : schemes_)
            ui->组合框名称->addItem(scheme.name.toQString());
        ui->组合框名称->setEditText(settings.ruleName.toQString());
    }
    ui->编辑框规则->setText(settings.pattern.toQString());
    ui->选择框只提取一次->setChecked(settings.firstOnly);
    ui->选择框忽视大小写->setChecked(settings.ignoreCase);
    ui->选择框提取子匹配->setChecked(settings.useSubmatch);
    if (ui->组合框名称->currentText().isEmpty()) {
        const QSignalBlocker blocker(ui->组合框名称);
        ui->组合框名称->setCurrentIndex(0);
        ShowSelectedRule();
        // The rule now shown gives the sub-index its value when the ini holds none.
        LinkExtractorSettings shownRule = LinkSettingsShown(*ui);
        LinkExtractorSection().Load(store_, shownRule);
        settings.submatchIndex = shownRule.submatchIndex;
    }
    ui->编辑框索引->setText(settings.submatchIndex.toQString());
    ReplacePlainText(ui->编辑框来源, ToEditText(ReplaceText(settings.sources, kLineJoin, Text("\r\n"))));
}

void LinkExtractorWindow::RunOrStop()
{
    if (ui->按钮执行->text() == QStringLiteral("执行")) {
        RunExtraction();
        return;
    }
    if (running_)
        running_ = false;
    else
        ShowStatus("正在退出中，请稍后.."_t);
}

void LinkExtractorWindow::RunExtraction()
{
    ui->按钮执行->setText(QStringLiteral("停止"));
    running_ = true;
    runActive_ = true;
    ui->编辑框结果->clear();

    LinkExtractionRequest request;
    request.sources = FromEditText(PlainTextOf(ui->编辑框来源));
    request.pattern = FromEditText(ui->编辑框规则->text());
    request.ignoreCase = ui->选择框忽视大小写->isChecked();
    request.firstOnly = ui->选择框只提取一次->isChecked();
    request.options = [this] {
        return LinkMatchOptions{ui->选择框提取子匹配->isChecked(), Text::FromQString(ui->编辑框索引->text())};
    };
    request.addResult = [this](const Text& line) {
        ui->编辑框结果->moveCursor(QTextCursor::End);
        ui->编辑框结果->insertPlainText(ToEditText(line));
    };
    request.running = [this] { return running_; };
    RunLinkExtraction(request);

    runActive_ = false;
    running_ = false;
    ui->按钮执行->setText(QStringLiteral("执行"));
    ShowStatus("提取完成"_t);
    if (!isVisible() && !testAttribute(Qt::WA_DeleteOnClose))
        deleteLater();  // closed while the run went on
}

LinkRuleScheme LinkExtractorWindow::RuleFromControls() const
{
    return {Text::FromQString(ui->组合框名称->currentText()),
            Text::FromQString(ui->编辑框规则->text()),
            ui->选择框只提取一次->isChecked(),
            ui->选择框忽视大小写->isChecked(),
            ui->选择框提取子匹配->isChecked(),
            Text::FromQString(ui->编辑框索引->text())};
}

bool LinkExtractorWindow::CheckRuleInput()
{
    if (ui->编辑框规则->text().isEmpty()) {
        ShowMessage("请先输入规则表达式"_t);
        ui->编辑框规则->setFocus();
        return false;
    }
    if (ui->组合框名称->currentText().isEmpty()) {
        ShowMessage("请先输入规则名称"_t);
        ui->组合框名称->setFocus();
        return false;
    }
    return true;
}

void LinkExtractorWindow::AddRule()
{
    if (!CheckRuleInput())
        return;
    const LinkRuleScheme rule = RuleFromControls();
    schemes_.push_back(rule);
    const QSignalBlocker blocker(ui->组合框名称);
    ui->组合框名称->addItem(rule.name.toQString());
    currentIndex_ = ui->组合框名称->count() - 1;
    ui->组合框名称->setCurrentIndex(currentIndex_);
    ShowStatus("已添加新规则方案"_t);
}

void LinkExtractorWindow::ModifyRule()
{
    if (!CheckRuleInput())
        return;
    if (currentIndex_ < 0 || ui->组合框名称->count() == 0 ||
        currentIndex_ >= static_cast<int>(schemes_.size()))
        return;
    // The item keeps its old caption: a new name shows when the window reads the list again.
    schemes_[static_cast<std::size_t>(currentIndex_)] = RuleFromControls();
    ShowStatus("已修改到当前规则方案"_t);
}

void LinkExtractorWindow::DeleteRule()
{
    if (currentIndex_ < 0 || ui->组合框名称->count() == 0 ||
        currentIndex_ >= static_cast<int>(schemes_.size())) {
        ShowMessage("请先选择一个规则方案再删除！"_t);
        return;
    }
    schemes_.erase(schemes_.begin() + currentIndex_);
    const QSignalBlocker blocker(ui->组合框名称);
    ui->组合框名称->removeItem(currentIndex_);
    currentIndex_ = std::min(currentIndex_, ui->组合框名称->count() - 1);
    ui->组合框名称->setCurrentIndex(currentIndex_);
    ShowSelectedRule();
    ShowStatus("已删除当前规则方案"_t);
}

void LinkExtractorWindow::ClearRules()
{
    if (ShowMessage("确定要清空规则吗？"_t, kButtonsOkCancel) == kButtonCancel)
        return;
    const QSignalBlocker blocker(ui->组合框名称);
    ui->组合框名称->clear();
    schemes_.clear();
    currentIndex_ = -1;
}

void LinkExtractorWindow::ShowSelectedRule()
{
    currentIndex_ = ui->组合框名称->currentIndex();
    if (ui->组合框名称->count() == 0 || currentIndex_ < 0 ||
        currentIndex_ >= static_cast<int>(schemes_.size()))
        return;
    const LinkRuleScheme& rule = schemes_[static_cast<std::size_t>(currentIndex_)];
    ui->编辑框规则->setText(rule.pattern.toQString());
    ui->选择框只提取一次->setChecked(rule.firstOnly);
    ui->选择框忽视大小写->setChecked(rule.ignoreCase);
    ui->选择框提取子匹配->setChecked(rule.useSubmatch);
    ui->编辑框索引->setText(rule.submatchIndex.toQString());
}

void LinkExtractorWindow::ShowHelp()
{
    ShowMessage(
        "本工具用正则表达式从大量网页中一次性批量提取 P2P 视频播放器所需的直接播放（下载）地址，"
        "无需逐个打开网页。\r\n\r\n"
        "【输入来源地址】每行一个，可以是网页地址，也可以是本地网页文件的路径，两者可以混合使用。\r\n\r\n"
        "【提取正则表达式】栏目，可以设定提取规则，还可以左击、右击【+】、【-】按钮来分别添加、修改、删除和清空规则方案。"_t);
}

void LinkExtractorWindow::PasteSources()
{
    ReplacePlainText(ui->编辑框来源, QApplication::clipboard()->text());
    ShowStatus("已粘贴"_t);
}

void LinkExtractorWindow::CopyResults()
{
    QApplication::clipboard()->setText(PlainTextOf(ui->编辑框结果));
    ShowStatus("已复制"_t);
}
