#include "core/ui/InfoInputDialog.h"

#include "core/services/Messages.h"
#include "core/ui/EditBoxText.h"
#include "core/ui/InfoDialogLayout.h"
#include "ui_InfoInputDialog.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetricsF>
#include <QPointer>
#include <QResizeEvent>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace {

QPointer<InfoInputDialog> gOpenDialog;

}  // namespace

InfoInputDialog::InfoInputDialog(const InfoDialogRequest& request, QWidget* owner)
    : QDialog(owner), ui(std::make_unique<Ui::InfoInputDialog>()), request_(request)
{
    ui->setupUi(this);
    // The heading reads as a caption, not as a box to type in.
    ui->编辑框提示->document()->setDocumentMargin(0);
    QPalette headingPalette = ui->编辑框提示->palette();
    headingPalette.setColor(QPalette::Base, headingPalette.color(QPalette::Window));
    ui->编辑框提示->setPalette(headingPalette);
    ApplyRequest();
    SizeAndPlace();
    ui->编辑框正文->setFocus();

    connect(ui->按钮确定, &QPushButton::clicked, this, &InfoInputDialog::Accept);
    connect(ui->按钮取消, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
    connect(ui->按钮清空, &QPushButton::clicked, this,
            [this] { ReplacePlainText(ui->编辑框正文, QString()); });
    connect(ui->按钮恢复, &QPushButton::clicked, this, &InfoInputDialog::Restore);
    connect(ui->按钮粘贴, &QPushButton::clicked, this, &InfoInputDialog::Paste);
    connect(ui->按钮文件名, &QPushButton::clicked, this,
            [this] { ImportFilesIntoEditBox(false, ui->编辑框正文); });
    connect(ui->按钮文件, &QPushButton::clicked, this,
            [this] { ImportFilesIntoEditBox(true, ui->编辑框正文); });
}

InfoInputDialog::~InfoInputDialog() = default;

void InfoInputDialog::ApplyRequest()
{
    // The average width of one byte of text: a double-byte character and a letter make three.
    const QFontMetricsF metrics(ui->编辑框提示->font());
    charSize_ = QSizeF((metrics.horizontalAdvance(QString::fromUtf8("水")) +
                        metrics.horizontalAdvance(QStringLiteral("A"))) /
                           3,
                       metrics.lineSpacing());

    ui->按钮文件->setVisible(request_.fileButtons == 1 || request_.fileButtons == 3);
    ui->按钮文件名->setVisible(request_.fileButtons == 2 || request_.fileButtons == 3);
    ui->编辑框提示->setPlainText(ToEditText(request_.heading));
    setWindowTitle(request_.caption.toQString());
    ui->编辑框正文->setPlainText(ToEditText(request_.body));
    ui->编辑框正文->setReadOnly(request_.inputStyle == 1);

    if (request_.infoMode) {
        ui->按钮确定->hide();
        ui->外形框->hide();
        ui->编辑框正文->setReadOnly(true);
        QPalette palette = ui->编辑框正文->palette();
        palette.setColor(QPalette::Base, palette.color(QPalette::Window));
        ui->编辑框正文->setPalette(palette);
        ui->按钮取消->setText(QString::fromUtf8("关闭"));
        ui->按钮取消->setDefault(true);
    } else {
        ui->按钮确定->setDefault(true);
    }
    if (request_.scrollBars != 0) {
        ui->编辑框正文->setLineWrapMode(QPlainTextEdit::NoWrap);
        ui->编辑框正文->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        ui->编辑框正文->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    }
    accepted_ = false;
    result_ = Text();
    margin_ = request_.margin > 0 ? request_.margin : 5;
}

int InfoInputDialog::HeadingHeight(const Text& heading, int boxWidth)
{
    if (heading.empty())
        return 0;
    const int estimate = HeadingTextHeight(heading, boxWidth - 2, charSize_, true);
    const qreal margin = ui->编辑框提示->document()->documentMargin();
    return std::max(
        estimate + static_cast<int>(std::ceil(2 * margin)),
        PlainTextBoxHeight(PlainTextOf(ui->编辑框提示), ui->编辑框提示->font(), boxWidth, margin));
}

void InfoInputDialog::SizeAndPlace()
{
    const QSize current = size();
    const int width = std::abs(request_.size.width()) > 1e-7
                          ? static_cast<int>(request_.size.width()) + 2 * margin_
                          : current.width();
    const int headingHeight = HeadingHeight(request_.heading, width - 2 * margin_);
    resize(InfoDialogClientSize(current, request_.size, margin_, headingHeight, ui->按钮确定->height()));

    QScreen* screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        const QRect area = screen->geometry();
        move(area.left() + area.width() / 2 - this->width() / 2,
             area.top() + (area.height() - 30) / 2 - height() / 2);
    }
    if (request_.maximised != 0)
        setWindowState(windowState() | Qt::WindowMaximized);
}

void InfoInputDialog::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    const int m = margin_;
    const QSize client = event->size();
    const int headingHeight =
        HeadingHeight(FromEditText(PlainTextOf(ui->编辑框提示)), client.width() - 2 * m);
    const InfoDialogGeometry g = LayOutInfoDialog(client, m, headingHeight, ui->外形框->size(),
                                                  ui->按钮确定->size(), ui->按钮取消->size());
    ui->编辑框提示->setGeometry(g.heading);
    ui->编辑框正文->setGeometry(g.body);
    ui->外形框->setGeometry(g.toolFrame);
    ui->按钮取消->setGeometry(g.cancelButton);
    ui->按钮确定->setGeometry(g.okButton);
}

bool InfoInputDialog::BodyChanged() const
{
    return PlainTextOf(ui->编辑框正文) != ToEditText(request_.body);
}

void InfoInputDialog::reject()
{
    if (!request_.infoMode && BodyChanged() &&
        ShowMessage("内容已被改动，是否要放弃？"_t, kButtonsYesNo) == kButtonNo)
        return;
    QDialog::reject();
}

void InfoInputDialog::Accept()
{
    result_ = FromEditText(PlainTextOf(ui->编辑框正文));
    accepted_ = true;
    done(QDialog::Accepted);
}

void InfoInputDialog::Restore()
{
    if (request_.body.empty()) {
        ShowMessage("启动值为空！"_t);
        return;
    }
    ReplacePlainText(ui->编辑框正文, ToEditText(request_.body));
}

void InfoInputDialog::Paste()
{
    QString text = QGuiApplication::clipboard()->text();
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    ReplacePlainText(ui->编辑框正文, text);
}

bool ShowInfoInputDialog(const Text& body, const std::optional<Text>& heading, const Text& caption,
                         QWidget* owner, Text* result, const InfoDialogOptions& options)
{
    if (gOpenDialog)
        return false;
    const bool inputMode = result != nullptr;
    InfoDialogRequest request;
    if (heading)
        request.heading = !heading->empty() ? *heading : inputMode ? "请输入数据："_t : "以下为信息详情："_t;
    request.caption = !caption.empty() ? caption : inputMode ? "输入："_t : "信息："_t;
    request.body = body;
    request.inputStyle = options.inputStyle;
    request.size = QSizeF(options.width, options.height);
    request.infoMode = !inputMode;
    request.scrollBars = options.scrollBars;
    request.margin = options.margin;
    request.maximised = options.maximised;
    request.fileButtons = options.fileButtons;

    InfoInputDialog dialog(request, owner);
    gOpenDialog = &dialog;
    dialog.exec();
    gOpenDialog = nullptr;
    if (dialog.accepted() && result)
        *result = dialog.result();
    return dialog.accepted();
}

void EditTextInDialog(QWidget* editBox, const Text& heading, const Text& caption)
{
    if (!editBox)
        return;
    Text result;
    if (ShowInfoInputDialog(EditBoxText(editBox), heading, caption.empty() ? "输入"_t : caption,
                            editBox->window(), &result))
        SetEditBoxText(editBox, result);
}
