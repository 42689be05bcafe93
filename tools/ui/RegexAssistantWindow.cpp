#include "tools/ui/RegexAssistantWindow.h"

#include "core/config/ConfigStore.h"
#include "core/config/SettingsSection.h"
#include "core/text/CharLength.h"
#include "core/ui/ControlItems.h"
#include "core/ui/EditBoxText.h"
#include "core/ui/FramedScreenFit.h"
#include "core/ui/OwnedWindow.h"
#include "core/ui/WindowControls.h"
#include "core/ui/WindowGeometry.h"
#include "platform/ShellOpen.h"
#include "tools/regex/HelpPages.h"
#include "tools/regex/SyntaxTable.h"
#include "tools/ui/SplitterBar.h"
#include "ui_RegexAssistantWindow.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QTimer>
#include <QToolButton>

namespace {

// The addresses behind the header strip's logo and its 软件主页 link.
const char kMakerHomePage[] = "https://zelk.example.org/";
const char kMakerRegexPage[] = "https://zelk.example.org/regex/";

// The layout the window had when it closed. It is kept in the section of the window's placement
// (the placement's default name), after the placement's keys.
struct RegexAssistantLayout {
    int extractSplitter1 = 0;  // the splitter bars' tops
    int extractSplitter2 = 0;
    int replaceSplitter1 = 0;
    int replaceSplitter2 = 0;
    int replaceSplitter3 = 0;
    Text copyFormat;   // the tag of 标签19
    int page = 0;      // the page of 选择夹
    Text extractPath;  // the tags of the two batch labels
    Text replacePath;
};

SettingsSection<RegexAssistantLayout> RegexAssistantLayoutSection()
{
    using S = RegexAssistantLayout;
    return {"主界面.尺寸",
            {
                {"分隔条_提取1", &S::extractSplitter1},
                {"分隔条_提取2", &S::extractSplitter2},
                {"分隔条_替换1", &S::replaceSplitter1},
                {"分隔条_替换2", &S::replaceSplitter2},
                {"分隔条_替换3", &S::replaceSplitter3},
                {"复制表达式", &S::copyFormat},
                {"当前栏目", &S::page},
                {"提取路径", &S::extractPath},
                {"替换路径", &S::replacePath},
            }};
}

// The splitter tops of the record, in the order of the window's splitters below.
int RegexAssistantLayout::*const kSplitterTops[] = {
    &RegexAssistantLayout::extractSplitter1, &RegexAssistantLayout::extractSplitter2,
    &RegexAssistantLayout::replaceSplitter1, &RegexAssistantLayout::replaceSplitter2,
    &RegexAssistantLayout::replaceSplitter3};

}  // namespace

Text RegexAssistantWindow::Caption()
{
    return "Zelk·正则表达式助手(Tolvane) v1.6.3.1"_t + Text::FromBytes(std::string(17, ' ')) +
           "基于PCRE2正则引擎"_t;
}

RegexAssistantWindow::RegexAssistantWindow(ConfigStore& store, std::string dataFolder, QWidget* parent)
    : QWidget(parent, OwnedWindowFlags()),
      ui(std::make_unique<Ui::RegexAssistantWindow>()),
      store_(store),
      dataFolder_(std::move(dataFolder))
{
    ui->setupUi(this);
    SetControlTag(ui->标签19, Text("#0"));
    WireControls();

    FillSyntaxList();
    LoadExpressionLibraryIntoBox();
    PersistRegexAssistantSettings(false);
    if (ui->组合框经典正则->currentIndex() < 0 && ui->组合框经典正则->count() > 0)
        ui->组合框经典正则->setCurrentIndex(0);
    OnPageChanged(ui->选择夹->currentIndex());
    ready_ = true;
    setWindowTitle(Caption().toQString());
    LayOutRegexAssistant();
}

RegexAssistantWindow::~RegexAssistantWindow() = default;

void RegexAssistantWindow::WireControls()
{
    for (QLabel* label : findChildren<QLabel*>())
        if (label->cursor().shape() == Qt::PointingHandCursor)
            label->installEventFilter(this);
    for (QPlainTextEdit* box : {ui->编辑框提取表达式, ui->编辑框匹配表达式, ui->编辑框替换表达式})
        box->installEventFilter(this);
    for (QWidget* page : {ui->页提取, ui->页替换, ui->页语法})
        page->installEventFilter(this);

    for (QCheckBox* box : {ui->选择框忽略大小写, ui->选择框多行模式, ui->选择框单行模式, ui->选择框扩展模式,
                           ui->选择框替换全部, ui->选择框矫正换行, ui->选择框自动执行})
        connect(box, &QCheckBox::clicked, this, [this] { AutoRunRegexTest(); });
    const auto autoExtract = [this] {
        if (ui->选择框自动执行->isChecked())
            RunRegexExtractTest();
    };
    const auto autoReplace = [this] {
        if (ui->选择框自动执行->isChecked())
            RunRegexReplaceTest();
    };
    connect(ui->编辑框提取文本, &QPlainTextEdit::textChanged, this, autoExtract);
    connect(ui->编辑框提取表达式, &QPlainTextEdit::textChanged, this, autoExtract);
    for (QPlainTextEdit* box : {ui->编辑框替换文本, ui->编辑框匹配表达式, ui->编辑框替换表达式})
        connect(box, &QPlainTextEdit::textChanged, this, autoReplace);

    connect(ui->组合框经典正则, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        if (index >= 0 && static_cast<size_t>(index) < classicExpressions_.size())
            InsertIntoActivePatternBox(
                classicExpressions_[static_cast<size_t>(index)].expression.toQString());
    });
    connect(ui->选择夹, &QTabWidget::currentChanged, this, &RegexAssistantWindow::OnPageChanged);
    ui->语法->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ui->语法, &QTreeWidget::customContextMenuRequested, this, [this](const QPoint& position) {
        if (QTreeWidgetItem* item = ui->语法->itemAt(position))
            ui->语法->setCurrentItem(item);
        if (QTreeWidgetItem* current = ui->语法->currentItem())
            QGuiApplication::clipboard()->setText(current->text(0));
    });

    for (QWidget* splitter :
         {ui->分隔条_提取1, ui->分隔条_提取2, ui->分隔条_替换1, ui->分隔条_替换2, ui->分隔条_替换3})
        new SplitterBar(
            splitter, [this, splitter] { return SplitterBounds(splitter); },
            [this, splitter](int top) {
                splitter->move(splitter->x(), top);
                splitter->setProperty("wantedTop", top);
                LayOutRegexAssistant();
            });

    logoTimer_ = new QTimer(this);
    logoTimer_->setInterval(20);
    connect(logoTimer_, &QTimer::timeout, this, &RegexAssistantWindow::AnimateAssistantLogo);
    logoTimer_->start();
}

void RegexAssistantWindow::FillSyntaxList()
{
    for (const SyntaxRow& row : SyntaxTable()) {
        auto* item = new QTreeWidgetItem(ui->语法);
        item->setText(0, row.expression.toQString());
        item->setText(1, row.note.toQString());
        if (row.expression.empty() || CharLengthAt(row.expression.view(), 0) > 1)
            continue;
        auto* button = new QToolButton(ui->超级按钮->parentWidget());
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setText(row.expression.toQString());
        button->setToolTip(row.note.toQString());
        const int byteWidth = 7 * static_cast<int>(row.expression.size());
        button->resize(std::max(byteWidth, button->fontMetrics().horizontalAdvance(button->text()) + 6),
                       ui->超级按钮->height());
        connect(button, &QToolButton::clicked, this,
                [this, button] { InsertIntoActivePatternBox(button->text().trimmed()); });
        syntaxButtons_.push_back(button);
    }
    ui->语法->resizeColumnToContents(0);
    ui->语法->resizeColumnToContents(1);
}

void RegexAssistantWindow::LoadExpressionLibraryIntoBox()
{
    classicExpressions_ = LoadExpressionLibrary(dataFolder_);
    ui->组合框经典正则->clear();
    for (const ClassicExpression& item : classicExpressions_)
        ui->组合框经典正则->addItem(item.name.toQString());
}

void RegexAssistantWindow::PersistRegexAssistantSettings(bool save)
{
    WindowControlsOptions options;
    options.restore = !save;
    options.section = "正则调试器"_t;
    PersistWindowControls(store_, this, options);
    QWidget* const splitters[] = {ui->分隔条_提取1, ui->分隔条_提取2, ui->分隔条_替换1, ui->分隔条_替换2,
                                  ui->分隔条_替换3};
    static_assert(std::size(splitters) == std::size(kSplitterTops));
    const auto shownLayout = [&] {
        RegexAssistantLayout layout;
        for (size_t i = 0; i < std::size(splitters); ++i)
            layout.*kSplitterTops[i] = splitters[i]->y();
        layout.copyFormat = ControlTag(ui->标签19);
        layout.page = ui->选择夹->currentIndex();
        layout.extractPath = ControlTag(ui->标签批量提取);
        layout.replacePath = ControlTag(ui->标签批量替换);
        return layout;
    };
    if (save) {
        SaveWindowGeometry(store_, this);
        RegexAssistantLayoutSection().Save(store_, shownLayout());
        return;
    }
    LoadWindowGeometry(store_, this);
    RegexAssistantLayout layout = shownLayout();
    RegexAssistantLayoutSection().Load(store_, layout);
    for (size_t i = 0; i < std::size(splitters); ++i) {
        splitters[i]->move(splitters[i]->x(), layout.*kSplitterTops[i]);
        splitters[i]->setProperty("wantedTop", layout.*kSplitterTops[i]);
    }
    // A size stored by another window of the shared placement may be too small for this one's
    // controls: the layout sets the least size that shows them all.
    LayOutRegexAssistant();
    FitWindowToScreen(this, false);  // a place stored on a larger screen is brought inside this one
    SetControlTag(ui->标签19, layout.copyFormat);
    ui->选择夹->setCurrentIndex(layout.page);
    SetControlTag(ui->标签批量提取, layout.extractPath);
    SetControlTag(ui->标签批量替换, layout.replacePath);
}

void RegexAssistantWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The fit at the start knew no frame: the framed window, title bar and all, must fit the
    // screen too (its form is taller than a small screen).
    FitToScreenOnceFramed(this);
}

void RegexAssistantWindow::closeEvent(QCloseEvent* event)
{
    // A batch or a test that lets events run is still on the stack: ask it to stop first.
    if (batchRunning_ || extractRunning_) {
        batchStopRequested_ = true;
        event->ignore();
        return;
    }
    PersistRegexAssistantSettings(true);
    event->accept();
}

void RegexAssistantWindow::AnimateAssistantLogo()
{
    QWidget* logo = ui->图片Zelk软件;
    const int leftLimit = ui->图片软件主页->x() + ui->图片软件主页->width() + 20;
    const int rightLimit = ui->超级链接框2->x() - 20;
    if (logoMovingRight_) {
        logo->move(logo->x() + 1, logo->y());
        if (logo->x() + logo->width() > rightLimit)
            logoMovingRight_ = false;
    } else {
        logo->move(logo->x() - 1, logo->y());
        if (logo->x() < leftLimit)
            logoMovingRight_ = true;
    }
}

void RegexAssistantWindow::OnPageChanged(int index)
{
    ui->框4->setVisible(index == 0 || index == 1);
    ui->选择框替换全部->setEnabled(index != 0);
}

bool RegexAssistantWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        if (auto* box = qobject_cast<QPlainTextEdit*>(watched))
            activePatternBox_ = box;
    } else if (event->type() == QEvent::Resize &&
               (watched == ui->页提取 || watched == ui->页替换 || watched == ui->页语法)) {
        LayOutPages();
    } else if (event->type() == QEvent::MouseButtonPress) {
        if (auto* label = qobject_cast<QLabel*>(watched)) {
            OnLabelPressed(label, static_cast<QMouseEvent*>(event)->button());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void RegexAssistantWindow::OnLabelPressed(QLabel* label, Qt::MouseButton button)
{
    if (label == ui->标签批量提取 || label == ui->标签批量替换) {
        if (button == Qt::LeftButton || button == Qt::RightButton)
            OnBatchLabel(label, button == Qt::RightButton);
        return;
    }
    if (button != Qt::LeftButton)
        return;
    struct BoxLabels {
        QLabel* clear;
        QLabel* paste;
        QLabel* copy;
        QPlainTextEdit* box;
    };
    const BoxLabels boxes[] = {
        {ui->标签23, ui->标签10, ui->标签11, ui->编辑框提取文本},
        {ui->标签22, ui->标签8, ui->标签9, ui->编辑框提取表达式},
        {ui->标签27, ui->标签20, ui->标签21, ui->编辑框替换文本},
        {ui->标签25, ui->标签14, ui->标签15, ui->编辑框匹配表达式},
        {ui->标签24, ui->标签16, ui->标签17, ui->编辑框替换表达式},
        {nullptr, nullptr, ui->标签18, ui->编辑框替换结果},
    };
    for (const BoxLabels& entry : boxes) {
        if (label == entry.clear)
            ReplacePlainText(entry.box, QString());
        else if (label == entry.paste)
            ReplacePlainText(entry.box, QGuiApplication::clipboard()->text());
        else if (label == entry.copy)
            CopyText(label, PlainTextOf(entry.box));
    }
    if (label == ui->标签提取)
        RunRegexExtractTest();
    else if (label == ui->标签替换)
        RunRegexReplaceTest();
    else if (label == ui->标签13)
        CopyExtractResults(label);
    else if (label == ui->标签19)
        EditCopyFormat();
    else if (label == ui->超级链接框2)
        OpenRegexHelpPage(RegexHelpPage::Primer, dataFolder_);
    else if (label == ui->超级链接框3)
        OpenRegexHelpPage(RegexHelpPage::Article, dataFolder_);
    else if (label == ui->图片Zelk软件)
        platform::ShellOpen(kMakerHomePage);
    else if (label == ui->图片软件主页 || label == ui->文字软件主页)
        platform::ShellOpen(kMakerRegexPage);
}

void RegexAssistantWindow::CopyText(QLabel* label, const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
    ShowCopiedFor(label);
}

void RegexAssistantWindow::ShowCopiedFor(QLabel* label)
{
    // The caption says "已复制" for a second; the window stays usable meanwhile.
    label->setText(QStringLiteral("已复制"));
    QTimer::singleShot(1000, label, [label] { label->setText(QStringLiteral("复制")); });
}

void RegexAssistantWindow::InsertIntoActivePatternBox(const QString& text)
{
    if (!activePatternBox_)
        return;
    activePatternBox_->insertPlainText(text);
    activePatternBox_->setFocus();
}

void RegexAssistantWindow::AutoRunRegexTest()
{
    if (!ui->选择框自动执行->isChecked())
        return;
    if (ui->选择夹->currentIndex() != 0)
        RunRegexReplaceTest();
    else
        RunRegexExtractTest();
}

RegexRunOptions RegexAssistantWindow::ReadOptions() const
{
    RegexRunOptions options;
    options.ignoreCase = ui->选择框忽略大小写->isChecked();
    options.multiline = ui->选择框多行模式->isChecked();
    options.singleLine = ui->选择框单行模式->isChecked();
    options.extended = ui->选择框扩展模式->isChecked();
    options.replaceAll = ui->选择框替换全部->isChecked();
    options.fixLineEnds = ui->选择框矫正换行->isChecked();
    return options;
}

RegexAssistantWindow* OpenRegexAssistant(ConfigStore& store, const std::string& dataFolder, QWidget* owner)
{
    auto* window = new RegexAssistantWindow(store, dataFolder, owner);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    return window;
}
