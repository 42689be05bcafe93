#include "shell/ui/preview/TextReaderWindow.h"

#include "core/config/ConfigStore.h"
#include "core/config/SettingsSection.h"
#include "core/services/Threads.h"
#include "core/text/CharCount.h"
#include "core/text/PathParts.h"
#include "core/ui/ControlItems.h"
#include "core/ui/EditBoxText.h"
#include "core/ui/FramedScreenFit.h"
#include "core/ui/OwnedWindow.h"
#include "core/ui/Tooltips.h"
#include "core/ui/WindowGeometry.h"
#include "platform/DesktopCjkFont.h"
#include "shell/preview/TextHead.h"
#include "shell/preview/TextPaging.h"
#include "ui_TextReaderWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>

namespace {

// Section 文本查看器. Numbers are read as whole numbers first (int64), then narrowed where the
// window keeps an int.
struct TextReaderSettings {
    long long blockSize = 0;  // characters a page holds
    long long fontSize = 0;
    long long zoomStep = 0;
    long long textColor = 0;        // ColorToNumber
    long long backgroundColor = 0;  // ColorToNumber
    bool bold = false;
    long long scrollBar = 0;  // the scroll bar choice's index
    bool ignoreBlankLines = false;
    long long encoding = 0;  // the conversion choice's index
    Text font;
    Text typingSpeed;  // milliseconds, as typed
};

SettingsSection<TextReaderSettings> TextReaderSection()
{
    using S = TextReaderSettings;
    return {"文本查看器",
            {
                {"块大小", &S::blockSize},
                {"字号", &S::fontSize},
                {"缩放度", &S::zoomStep},
                {"文字颜色", &S::textColor},
                {"背景颜色", &S::backgroundColor},
                {"加粗", &S::bold},
                {"滚动条", &S::scrollBar},
                {"忽略空行", &S::ignoreBlankLines},
                {"转码", &S::encoding},
                {"字体", &S::font},
                {"打字速度", &S::typingSpeed},
            }};
}

// The page and font boxes take digits only; editing keys (no text) pass.
bool IsDroppedKey(const QKeyEvent* key)
{
    const QString typed = key->text();
    return !typed.isEmpty() && typed.at(0).isPrint() && !typed.at(0).isDigit();
}

constexpr int kTypedPagePauseMs = 2000;

}  // namespace

TextReaderWindow::TextReaderWindow(ConfigStore& store, QWidget* owner)
    : QWidget(owner, OwnedWindowFlags()), ui(std::make_unique<Ui::TextReaderWindow>()), store_(store)
{
    ui->setupUi(this);
    // Never smaller than what shows every control, whatever size the placement it shares with the
    // picture viewer and the regex assistant holds: the row of tools up to a font box still wide
    // enough to read, and below it a few lines of text above the typing panel.
    constexpr int kLeastFontBoxWidth = 120;
    constexpr int kLeastTextHeight = 60;
    setMinimumSize(ui->组合框字体->x() + kLeastFontBoxWidth + 3,
                   ui->标签1->height() + kLeastTextHeight + ui->分组框打字->height());
    typingTimer_.setObjectName(QStringLiteral("时钟打字"));
    WireControls();
    PersistTextViewerSettings(false);
    SetTooltips();
}

TextReaderWindow::~TextReaderWindow() = default;

void TextReaderWindow::SetTooltips()
{
    AddTooltip(ui->图形按钮上页, "左击到上页，右击到首页"_t);
    AddTooltip(ui->图形按钮下页, "左击到下页，右击到尾页"_t);
    AddTooltip(ui->编辑框页数, "当前页数 : 总页数"_t);
    AddTooltip(ui->图形按钮放大, "放大显示文字"_t);
    AddTooltip(ui->图形按钮缩小, "缩小显示文字"_t);
    AddTooltip(ui->编辑框字号, "当前字号 : 缩放间隔数"_t);
    AddTooltip(ui->颜色选择器字色, "文字颜色"_t);
    AddTooltip(ui->颜色选择器背景色, "背景色"_t);
    AddTooltip(ui->选择框加粗, "是否加粗文字"_t);
    AddTooltip(ui->组合框滚动条, "设置滚动条样式"_t);
    AddTooltip(ui->编辑框块大小, "设置每页显示的字符数目（即时生效）"_t);
    AddTooltip(ui->组合框转码, "设置查看文本的中文编码"_t);
    AddTooltip(ui->选择框忽略多余行, "自动忽略多余的空行的显示"_t);
}

void TextReaderWindow::WireControls()
{
    // Left click on a page button steps, right click goes to the first or last page.
    ui->图形按钮上页->setContextMenuPolicy(Qt::CustomContextMenu);
    ui->图形按钮下页->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ui->图形按钮上页, &QToolButton::clicked, this, [this] { StepPage(-1); });
    connect(ui->图形按钮下页, &QToolButton::clicked, this, [this] { StepPage(1); });
    connect(ui->图形按钮上页, &QWidget::customContextMenuRequested, this,
            [this] { ShowTextViewerPage(1, true); });
    connect(ui->图形按钮下页, &QWidget::customContextMenuRequested, this,
            [this] { ShowTextViewerPage(pageCount_, true); });
    connect(ui->编辑框页数, &QLineEdit::textEdited, this, [this] { OnPageBoxEdited(); });
    connect(ui->编辑框字号, &QLineEdit::textEdited, this, [this] { OnFontBoxEdited(); });
    connect(ui->图形按钮放大, &QToolButton::clicked, this, [this] { ZoomFont(true); });
    connect(ui->图形按钮缩小, &QToolButton::clicked, this, [this] { ZoomFont(false); });
    connect(ui->颜色选择器字色, &ColorPicker::colorChanged, this, [this] { ApplyTextStyle(); });
    connect(ui->颜色选择器背景色, &ColorPicker::colorChanged, this, [this] { ApplyTextStyle(); });
    connect(ui->选择框加粗, &QCheckBox::toggled, this, [this] { ApplyTextStyle(); });
    connect(ui->组合框滚动条, &QComboBox::currentIndexChanged, this, [this] { ApplyTextStyle(); });
    connect(ui->组合框字体, &QComboBox::currentTextChanged, this, [this] { ApplyTextStyle(); });
    connect(ui->选择框忽略多余行, &QCheckBox::clicked, this,
            [this] { ShowTextViewerPage(currentPage_, true); });
    connect(ui->组合框转码, &QComboBox::currentIndexChanged, this,
            [this] { ShowTextViewerPage(currentPage_, true); });
    connect(ui->编辑框块大小, &QSpinBox::valueChanged, this,
            [this](int value) { OnBlockSizeChanged(value); });
    connect(ui->按钮启动, &QPushButton::clicked, this, [this] { StartOrPauseTyping(); });
    connect(ui->按钮停止打字, &QPushButton::clicked, this, [this] { StopTyping(); });
    connect(ui->编辑框毫秒, &QSpinBox::valueChanged, this, [this](int value) {
        if (ui->按钮启动->text() == QStringLiteral("暂停"))
            typingTimer_.start(value);
    });
    connect(&typingTimer_, &QTimer::timeout, this, [this] { OnTypingTick(); });
    QWidget* const watched[] = {ui->编辑框页数, ui->编辑框字号, ui->分组框打字, ui->编辑框正文->viewport()};
    for (QWidget* box : watched)
        box->installEventFilter(this);
    ui->编辑框正文->viewport()->setMouseTracking(true);
    ui->编辑框正文->setMouseTracking(true);
}

// --- Reading and pages ---------------------------------------------------------------------------

void TextReaderWindow::OpenInTextViewer(const std::string& fsPath, const Text& path)
{
    if (isHidden())
        show();
    if (isMinimized())
        setWindowState(lastWindowState_);
    path_ = path;
    setWindowTitle(QStringLiteral("正在初始化中..."));
    const uint64_t read = ++pendingRead_;
    QPointer<TextReaderWindow> window(this);
    // A large file is read and decoded off the UI thread; only the newest read is shown.
    StartThread([fsPath, path, read, window](std::intptr_t) {
        auto head = std::make_shared<TextHead>(ReadTextHead(fsPath, path));
        QMetaObject::invokeMethod(
            qApp,
            [window, read, head] {
                if (window)
                    window->OnTextRead(read, head);
            },
            Qt::QueuedConnection);
    });
}

void TextReaderWindow::OnTextRead(uint64_t read, const std::shared_ptr<TextHead>& head)
{
    if (read != pendingRead_)
        return;
    shownRead_ = read;
    text_ = std::move(head->text);
    encodingLabel_ = head->encodingLabel;
    characterCount_ = head->characterCount;
    readError_ = head->readError;
    PaginateTextViewer();
}

void TextReaderWindow::PaginateTextViewer()
{
    pageCount_ = TextPageCount(characterCount_, blockSize_);
    currentPage_ = KeepPageInRange(currentPage_, pageCount_);
    const Text name = path_.empty() ? Text() : PathNamePart(path_);
    setWindowTitle((readError_.empty() ? TextReaderCaption(name, encodingLabel_, characterCount_)
                                       : UnreadableTextCaption(name, readError_))
                       .toQString());
    ShowTextViewerPageNumber(true);
}

void TextReaderWindow::ShowTextViewerPageNumber(bool showPage)
{
    ui->编辑框页数->setText(NumberPairText(currentPage_, pageCount_).toQString());
    if (showPage)
        ShowTextViewerPage(0, false);
}

void TextReaderWindow::ShowTextViewerPage(int64_t page, bool setPage)
{
    typingTimer_.stop();
    if (setPage)
        currentPage_ = page;
    const QString pageBox = NumberPairText(currentPage_, pageCount_).toQString();
    if (ui->编辑框页数->text() != pageBox)
        ui->编辑框页数->setText(pageBox);
    const PageView view{ui->选择框忽略多余行->isChecked(), ui->组合框转码->currentIndex()};
    ui->编辑框正文->setPlainText(readError_.empty()
                                     ? ToEditText(TextPage(text_, currentPage_, blockSize_, view))
                                     : ("无法读取此文件："_t + readError_).toQString());
    if (ui->按钮启动->text() == QStringLiteral("暂停")) {
        ui->按钮启动->setText(QStringLiteral("打字"));
        StartOrPauseTyping();
    }
}

void TextReaderWindow::StepPage(int delta)
{
    currentPage_ += delta;
    if (currentPage_ < 1)
        currentPage_ = pageCount_;
    else if (currentPage_ > pageCount_)
        currentPage_ = 1;
    ShowTextViewerPage(0, false);
}

void TextReaderWindow::OnPageBoxEdited()
{
    const auto typed = ParseNumberPair(Text::FromQString(ui->编辑框页数->text()));
    if (!typed || typed->right != pageCount_ || typed->left < 1 || typed->left > pageCount_) {
        ShowTextViewerPageNumber(false);
        return;
    }
    if (typed->left != currentPage_)
        ShowTextViewerPage(typed->left, true);
}

void TextReaderWindow::OnBlockSizeChanged(int value)
{
    blockSize_ = value > 0 ? value : 5000;
    if (!text_.empty())
        PaginateTextViewer();
}

// --- Font and view -------------------------------------------------------------------------------

void TextReaderWindow::ZoomFont(bool enlarge)
{
    fontSize_ += enlarge ? zoomStep_ : -zoomStep_;
    if (fontSize_ <= 0)
        fontSize_ = 9;
    ui->编辑框字号->setText(NumberPairText(fontSize_, zoomStep_).toQString());
    ApplyFontSize();
}

void TextReaderWindow::OnFontBoxEdited()
{
    const auto typed = ParseNumberPair(Text::FromQString(ui->编辑框字号->text()));
    if (typed && typed->right > 0) {
        zoomStep_ = static_cast<int>(std::min<int64_t>(typed->right, 1000));
        if (typed->left == fontSize_)
            return;
        if (typed->left > 0) {
            fontSize_ = static_cast<int>(std::min<int64_t>(typed->left, 1000));
            ApplyFontSize();
            return;
        }
    }
    ui->编辑框字号->setText(NumberPairText(fontSize_, zoomStep_).toQString());
}

void TextReaderWindow::ApplyFontSize()
{
    QFont font = ui->编辑框正文->font();
    font.setPointSize(fontSize_);
    ui->编辑框正文->setFont(font);
}

void TextReaderWindow::ApplyTextStyle()
{
    QPlainTextEdit* edit = ui->编辑框正文;
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Text, ui->颜色选择器字色->color());
    palette.setColor(QPalette::Base, ui->颜色选择器背景色->color());
    edit->setPalette(palette);
    QFont font(ui->组合框字体->currentText(), fontSize_);
    font.setBold(ui->选择框加粗->isChecked());
    edit->setFont(font);
    // 0 none, 1 horizontal, 2 vertical, 3 both; a horizontal bar means lines are not wrapped.
    const int bars = ui->组合框滚动条->currentIndex();
    const bool horizontal = bars == 1 || bars == 3;
    edit->setLineWrapMode(horizontal ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
    edit->setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    edit->setVerticalScrollBarPolicy(bars >= 2 ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

void TextReaderWindow::FillFontNames()
{
    QComboBox* combo = ui->组合框字体;
    const QSignalBlocker quiet(combo);
    combo->clear();
    combo->addItems(QFontDatabase::families());
}

// --- Typing animation ----------------------------------------------------------------------------

void TextReaderWindow::StartOrPauseTyping()
{
    const QString caption = ui->按钮启动->text();
    if (caption == QStringLiteral("打字")) {
        typedCount_ = 0;
        typingSource_ = FromEditText(ui->编辑框正文->toPlainText());
        ui->编辑框正文->clear();
        ui->按钮启动->setText(QStringLiteral("暂停"));
        typingTimer_.start(ui->编辑框毫秒->value());
        ui->按钮停止打字->setEnabled(true);
    } else if (caption == QStringLiteral("暂停")) {
        ui->按钮启动->setText(QStringLiteral("继续"));
        typingTimer_.stop();
    } else if (caption == QStringLiteral("继续")) {
        ui->按钮启动->setText(QStringLiteral("暂停"));
        typingTimer_.start(ui->编辑框毫秒->value());
    }
}

void TextReaderWindow::StopTyping()
{
    ui->按钮启动->setText(QStringLiteral("打字"));
    typingTimer_.stop();
    ui->编辑框正文->setPlainText(ToEditText(typingSource_));
    ui->按钮停止打字->setEnabled(false);
}

void TextReaderWindow::OnTypingTick()
{
    ++typedCount_;
    const Text typed = MidTextByCharacters(typingSource_, typedCount_, 1);
    if (!typed.empty()) {
        QPlainTextEdit* edit = ui->编辑框正文;
        edit->moveCursor(QTextCursor::End);
        edit->insertPlainText(ToEditText(typed));
    }
    if (typedCount_ == blockSize_) {
        // A pause on the finished page, then the next one; typing starts over there while the
        // button still reads 暂停.
        typingTimer_.stop();
        QTimer::singleShot(kTypedPagePauseMs, this, [this] { StepPage(1); });
    }
}

// --- Settings and window -------------------------------------------------------------------------

void TextReaderWindow::PersistTextViewerSettings(bool save)
{
    TextReaderSettings settings;
    settings.textColor = ColorToNumber(ui->颜色选择器字色->color());
    settings.backgroundColor = ColorToNumber(ui->颜色选择器背景色->color());
    settings.bold = ui->选择框加粗->isChecked();
    settings.scrollBar = ui->组合框滚动条->currentIndex();
    settings.ignoreBlankLines = ui->选择框忽略多余行->isChecked();
    settings.encoding = ui->组合框转码->currentIndex();
    settings.typingSpeed = Text::FromQString(ui->编辑框毫秒->text());
    if (save) {
        settings.blockSize = blockSize_;
        settings.fontSize = fontSize_;
        settings.zoomStep = zoomStep_;
        settings.font = Text::FromQString(ui->组合框字体->currentText());
        TextReaderSection().Save(store_, settings);
        SaveWindowGeometry(store_, this);
        return;
    }
    settings.blockSize = 5000;
    settings.fontSize = 11;
    settings.zoomStep = 3;
    settings.font = Text::FromUtf8(DesktopCjkFontFamily());
    TextReaderSection().Load(store_, settings);
    blockSize_ = settings.blockSize;
    if (blockSize_ < 1)
        blockSize_ = 5000;
    ui->编辑框块大小->setValue(static_cast<int>(std::min<int64_t>(blockSize_, ui->编辑框块大小->maximum())));
    fontSize_ = static_cast<int>(settings.fontSize);
    if (fontSize_ < 1)
        fontSize_ = 9;
    zoomStep_ = static_cast<int>(settings.zoomStep);
    if (zoomStep_ < 1)
        zoomStep_ = 1;
    ui->编辑框字号->setText(NumberPairText(fontSize_, zoomStep_).toQString());
    ui->颜色选择器字色->setColor(ColorFromNumber(static_cast<int>(settings.textColor)));
    ui->颜色选择器背景色->setColor(ColorFromNumber(static_cast<int>(settings.backgroundColor)));
    ui->选择框加粗->setChecked(settings.bold);
    ui->组合框滚动条->setCurrentIndex(static_cast<int>(settings.scrollBar));
    ui->选择框忽略多余行->setChecked(settings.ignoreBlankLines);
    ui->组合框转码->setCurrentIndex(static_cast<int>(settings.encoding));
    FillFontNames();
    ui->组合框字体->setEditText(settings.font.toQString());
    ApplyTextStyle();
    ui->编辑框毫秒->setValue(
        static_cast<int>(std::min<int64_t>(LeadingNumber(settings.typingSpeed), ui->编辑框毫秒->maximum())));
    LoadWindowGeometry(store_, this);
    FitWindowToScreen(this, false);  // a place stored on a larger screen is brought inside this one
}

void TextReaderWindow::closeEvent(QCloseEvent* event)
{
    PersistTextViewerSettings(true);
    text_ = Text();
    ui->编辑框正文->clear();
    hide();
    ui->按钮启动->setText(QStringLiteral("打字"));
    typingTimer_.stop();
    ui->按钮停止打字->setEnabled(false);
    event->ignore();
}

void TextReaderWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int labelHeight = ui->标签1->height();
    QPlainTextEdit* edit = ui->编辑框正文;
    edit->setGeometry(0, edit->y(), width(), height() - labelHeight);
    QComboBox* font = ui->组合框字体;
    font->resize(std::max(1, width() - font->x() - 3), font->height());
    PlaceTypingPanel();
}

void TextReaderWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The typing panel sits at the window's bottom edge: the framed window must fit the screen.
    FitToScreenOnceFramed(this);
}

void TextReaderWindow::PlaceTypingPanel()
{
    QWidget* panel = ui->分组框打字;
    panel->move(width() / 2 - panel->width() / 2, height() - panel->height());
}

void TextReaderWindow::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    if (!isMinimized())
        lastWindowState_ = windowState();
}

bool TextReaderWindow::eventFilter(QObject* watched, QEvent* event)
{
    QLineEdit* pageBox = ui->编辑框页数;
    QLineEdit* fontBox = ui->编辑框字号;
    if ((watched == pageBox || watched == fontBox) && event->type() == QEvent::KeyPress)
        return IsDroppedKey(static_cast<QKeyEvent*>(event));
    const auto* mouse = dynamic_cast<QMouseEvent*>(event);
    if (watched == pageBox && event->type() == QEvent::MouseButtonPress &&
        mouse->button() == Qt::LeftButton) {
        // The page number is selected, so typed digits replace it.
        pageBox->setFocus();
        pageBox->setSelection(0, std::max<qsizetype>(0, pageBox->text().indexOf(QLatin1Char(':'))));
        return true;
    }
    if (watched == fontBox && event->type() == QEvent::MouseButtonRelease &&
        mouse->button() == Qt::LeftButton) {
        const QString text = fontBox->text();
        const auto colon = text.indexOf(QLatin1Char(':'));
        fontBox->setFocus();
        if (colon >= 0 && fontBox->cursorPosition() > colon)
            fontBox->setSelection(static_cast<int>(colon + 1), static_cast<int>(text.size() - colon - 1));
        else
            fontBox->setSelection(0, static_cast<int>(std::max<qsizetype>(0, colon)));
        return true;
    }
    QWidget* panel = ui->分组框打字;
    if (watched == ui->编辑框正文->viewport() && event->type() == QEvent::MouseMove) {
        const int y = mouse->position().toPoint().y() + ui->编辑框正文->y();
        panel->setVisible(y > panel->y());
    }
    if (watched == panel && mouse && mouse->buttons() & Qt::LeftButton) {
        // The panel can be dragged within the window.
        if (event->type() == QEvent::MouseButtonPress)
            panelGrip_ = mouse->position().toPoint();
        else if (event->type() == QEvent::MouseMove)
            panel->move(panel->mapToParent(mouse->position().toPoint() - panelGrip_));
    }
    return QWidget::eventFilter(watched, event);
}
