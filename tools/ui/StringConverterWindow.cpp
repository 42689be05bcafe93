#include "tools/ui/StringConverterWindow.h"

#include "core/config/SettingsSection.h"
#include "core/services/Messages.h"
#include "core/services/Threads.h"
#include "core/text/CharCount.h"
#include "core/text/ChineseScript.h"
#include "core/text/CodeLists.h"
#include "core/text/TextFiles.h"
#include "core/ui/EditBoxText.h"
#include "core/ui/OwnedWindow.h"
#include "naming/convert/CharacterWidth.h"
#include "naming/convert/TextConversions.h"
#include "tools/strings/ByteLists.h"
#include "tools/strings/HostLookup.h"
#include "tools/strings/TextCommands.h"
#include "tools/strings/UrlCoding.h"
#include "ui_StringConverterWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QMouseEvent>
#include <QTabBar>

namespace {

// Section 字符串转换器.查询字符次数: the count panel's boxes; the check's key is its name.
struct CharCountSettings {
    Text characters;
    bool ignoreCase = false;
};

SettingsSection<CharCountSettings> CharCountSection()
{
    return {"字符串转换器.查询字符次数",
            {
                {"欲查询字符", &CharCountSettings::characters},
                {"选择框忽略大小写", &CharCountSettings::ignoreCase},
            }};
}

}  // namespace

StringConverterWindow::StringConverterWindow(ConfigStore& store, QWidget* parent)
    : QMainWindow(parent, OwnedWindowFlags()),
      ui(std::make_unique<Ui::StringConverterWindow>()),
      store_(store)
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    // The panel floats above both tabs.
    ui->分组框字符串数目->setParent(ui->选择夹);
    ui->分组框字符串数目->hide();
    ui->分组框字符串数目->installEventFilter(this);
    ui->选择夹->tabBar()->installEventFilter(this);
    ui->选择夹->installEventFilter(this);
    connect(ui->编辑框结果, &QPlainTextEdit::textChanged, this, [this] { ui->选择夹->setCurrentIndex(1); });
    WireConversions();
    WireCounts();
    PersistCharCountSettings(false);
}

StringConverterWindow::~StringConverterWindow()
{
    PersistCharCountSettings(true);
}

void StringConverterWindow::WireConversions()
{
    const auto on = [this](QAction* item, std::function<Text(const Text&)> conversion) {
        connect(item, &QAction::triggered, this, [this, conversion] { Convert(conversion); });
    };
    on(ui->内码到字符, [](const Text& t) { return ConvertCharCodeList(true, t); });
    on(ui->字符到内码, [](const Text& t) { return ConvertCharCodeList(false, t); });
    on(ui->十六进制到字符, [](const Text& t) { return TextUpToZeroByte(HexTextToBytes(t)); });
    on(ui->字符到十六进制, [](const Text& t) { return BytesToHexText(t.bytes()); });
    on(ui->二进制到字符, [](const Text& t) { return TextUpToZeroByte(BinaryTextToBytes(t)); });
    on(ui->字符到二进制, [](const Text& t) { return BytesToBinaryText(t.bytes()); });
    on(ui->URL编码, [](const Text& t) { return UrlEncode(t); });
    on(ui->URL解码, [](const Text& t) { return UrlDecode(t, false); });
    on(ui->简体汉字到繁体, ToTraditionalChinese);
    on(ui->繁体汉字到简体, ToSimplifiedChinese);
    on(ui->汉字到拼音, CharactersToPinyin);
    on(ui->全角字符到半角, ToHalfWidth);
    on(ui->半角字符到全角, ToFullWidth);
    on(ui->小写字母到大写, [](const Text& t) { return ChangeLetterCase(t, LetterCase::Upper); });
    on(ui->大写字母到小写, [](const Text& t) { return ChangeLetterCase(t, LetterCase::Lower); });
    on(ui->间隔首字母大写的单词, SpaceOutCamelCaseWords);
    connect(ui->以IP查询主机名, &QAction::triggered, this, [this] { ConvertLines(HostNameOfAddress); });
    connect(ui->以主机名查询IP, &QAction::triggered, this, [this] { ConvertLines(AddressOfHostName); });
    connect(ui->数值千分位, &QAction::triggered, this, [this] { ConvertLines(NumberLineWithSeparators); });
}

void StringConverterWindow::WireCounts()
{
    const auto show = [](int64_t number) { ShowMessage(Text::FromBytes(std::to_string(number))); };
    connect(ui->字数, &QAction::triggered, this, [this, show] { show(CountTextCharacters(SourceText())); });
    connect(ui->行数, &QAction::triggered, this,
            [this, show] { show(CountOccurrences(SourceText(), Text("\r\n"), false)); });
    connect(ui->空格数, &QAction::triggered, this,
            [this, show] { show(CountOccurrences(SourceText(), Text(" "), false)); });
    connect(ui->字节数, &QAction::triggered, this,
            [this] { ShowMessage(ByteCountMessage(static_cast<int64_t>(SourceText().size()))); });
    connect(ui->某符数, &QAction::triggered, this, [this] {
        CentreCountPanel();
        ui->分组框字符串数目->show();
        ui->分组框字符串数目->raise();
    });
    connect(ui->按钮关闭数目, &QPushButton::clicked, ui->分组框字符串数目, &QWidget::hide);
    connect(ui->按钮查询次数, &QPushButton::clicked, this, [this, show] {
        show(CountOccurrences(SourceText(), Text::FromQString(ui->编辑框欲查询字符->text()),
                              ui->选择框忽略大小写->isChecked()));
    });
}

Text StringConverterWindow::SourceText() const
{
    return FromEditText(PlainTextOf(ui->编辑框原文));
}

void StringConverterWindow::Convert(const std::function<Text(const Text&)>& conversion)
{
    ReplacePlainText(ui->编辑框结果, ToEditText(conversion(SourceText())));
    ui->选择夹->setCurrentIndex(1);
}

// Line by line, so that slow look-ups show their progress and the window stays responsive.
void StringConverterWindow::ConvertLines(const std::function<Text(const Text&)>& lineConversion)
{
    LineFile lines(SourceText());
    ui->编辑框结果->clear();
    Text line;
    while (lines.ReadLine(line)) {
        AppendPlainText(ui->编辑框结果, ToEditText(lineConversion(line) + Text("\r\n")));
        ProcessPendingEvents();
    }
    ui->选择夹->setCurrentIndex(1);
}

void StringConverterWindow::OnTabRightClick(int tab)
{
    QClipboard* clipboard = QApplication::clipboard();
    if (tab == 0) {
        ReplacePlainText(ui->编辑框原文, clipboard->text().remove(QLatin1Char('\r')));
        ui->选择夹->setCurrentIndex(0);
    } else {
        clipboard->setText(PlainTextOf(ui->编辑框结果));
    }
    QApplication::beep();
}

void StringConverterWindow::PersistCharCountSettings(bool save)
{
    CharCountSettings settings{Text::FromQString(ui->编辑框欲查询字符->text()),
                               ui->选择框忽略大小写->isChecked()};
    if (save) {
        CharCountSection().Save(store_, settings);
        return;
    }
    CharCountSection().Load(store_, settings);
    ui->编辑框欲查询字符->setText(settings.characters.toQString());
    ui->选择框忽略大小写->setChecked(settings.ignoreCase);
}

void StringConverterWindow::CentreCountPanel()
{
    QWidget* panel = ui->分组框字符串数目;
    const QSize area = ui->选择夹->size();
    panel->move(area.width() / 2 - panel->width() / 2, area.height() / 2 - panel->height() / 2);
}

bool StringConverterWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui->选择夹 && event->type() == QEvent::Resize)
        CentreCountPanel();
    if (watched == ui->选择夹->tabBar() && event->type() == QEvent::MouseButtonPress) {
        auto* press = static_cast<QMouseEvent*>(event);
        const int tab = ui->选择夹->tabBar()->tabAt(press->position().toPoint());
        if (press->button() == Qt::RightButton && tab >= 0) {
            OnTabRightClick(tab);
            return true;
        }
    }
    // The panel is dragged by its body.
    QWidget* panel = ui->分组框字符串数目;
    if (watched == panel && event->type() == QEvent::MouseButtonPress) {
        dragOffset_ = static_cast<QMouseEvent*>(event)->position().toPoint();
        return true;
    }
    if (watched == panel && event->type() == QEvent::MouseMove) {
        auto* move = static_cast<QMouseEvent*>(event);
        if (move->buttons() & Qt::LeftButton)
            panel->move(panel->mapToParent(move->position().toPoint() - dragOffset_));
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}
