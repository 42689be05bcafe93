#include "panels/ui/ImagePanel.h"

#include "batch/columns/ImageTransform.h"
#include "batch/run/BatchServices.h"
#include "core/ProgramPaths.h"
#include "core/files/FolderNaming.h"
#include "core/files/TypedPathBytes.h"
#include "core/services/Messages.h"
#include "core/text/PathParts.h"
#include "core/ui/FileDialogs.h"
#include "naming/rules/RenameEngine.h"
#include "panels/ui/ComboChoice.h"
#include "panels/ui/ImagePreviewWindow.h"
#include "panels/ui/WidgetControls.h"
#include "platform/DesktopCjkFont.h"
#include "platform/FileOps.h"
#include "platform/FsPath.h"
#include "ui_ImagePanel.h"

#include <QAction>
#include <QFontDialog>
#include <QIntValidator>

namespace {

// Colours are stored as the numbers 0x00BBGGRR; this one means transparent (no colour).
constexpr std::int32_t kTransparentColour = -16777216;

std::int32_t StoredColour(const QColor& colour)
{
    if (colour.alpha() == 0)
        return kTransparentColour;
    return colour.blue() << 16 | colour.green() << 8 | colour.red();
}

QColor ColourOf(std::int64_t stored)
{
    if (stored < 0 || stored > 0xFFFFFF)
        return QColor(0, 0, 0, 0);
    return QColor(static_cast<int>(stored & 0xFF), static_cast<int>(stored >> 8 & 0xFF),
                  static_cast<int>(stored >> 16 & 0xFF));
}

void SetNumberText(QLineEdit* box, std::int64_t n)
{
    box->setText(QString::number(n));
}

// A picker that can also hold "no colour", chosen from its context menu.
void OfferTransparent(ColorPicker* picker)
{
    auto* transparent = new QAction(QStringLiteral("透明"), picker);
    QObject::connect(transparent, &QAction::triggered, picker,
                     [picker] { picker->setColor(QColor(0, 0, 0, 0)); });
    picker->addAction(transparent);
    picker->setContextMenuPolicy(Qt::ActionsContextMenu);
}

}  // namespace

Text ImagePanel::SamplePictureName()
{
    return "图像预览样本.png"_t;
}

ImagePanel::ImagePanel(const PanelContext& context, QWidget* parent)
    : ColumnPanel(ColumnId::Image, context, parent), ui(std::make_unique<Ui::ImagePanel>())
{
    ui->setupUi(this);
    ui->水印字体名->setText(QString::fromStdString(DesktopCjkFontFamily()));
    for (QLineEdit* box : {ui->编辑框百分比, ui->编辑框查宽, ui->编辑框查高, ui->编辑框横, ui->编辑框纵,
                           ui->编辑框宽, ui->编辑框高, ui->编辑框边距})
        box->setValidator(new QIntValidator(box));
    OfferTransparent(ui->颜色选择器透明);
    OfferTransparent(ui->颜色选择器底色);

    for (QWidget* w : {static_cast<QWidget*>(ui->选择框缩放尺寸), static_cast<QWidget*>(ui->组合框不检查),
                       static_cast<QWidget*>(ui->选择框截取区域), static_cast<QWidget*>(ui->组合框截取类型),
                       static_cast<QWidget*>(ui->选择框转换格式)})
        RefreshAndTriggerOnChange(w);
    connect(ui->选择框插入水印, &QAbstractButton::toggled, this, [this] { Refresh(); });
    connect(ui->组合框水印类型, &QComboBox::currentIndexChanged, this, [this] { Refresh(); });
    for (QWidget* w : {static_cast<QWidget*>(ui->编辑框百分比), static_cast<QWidget*>(ui->编辑框查宽),
                       static_cast<QWidget*>(ui->编辑框查高), static_cast<QWidget*>(ui->编辑框横),
                       static_cast<QWidget*>(ui->编辑框纵), static_cast<QWidget*>(ui->编辑框宽),
                       static_cast<QWidget*>(ui->编辑框高), static_cast<QWidget*>(ui->组合框格式),
                       static_cast<QWidget*>(ui->单选框原文件名), static_cast<QWidget*>(ui->单选框原文件名1),
                       static_cast<QWidget*>(ui->选择框背景)})
        TriggerOnChange(w);

    connect(ui->颜色选择器字色, &ColorPicker::colorChanged, this, [this](const QColor& c) {
        SetNumberText(ui->水印字色值, StoredColour(c));
        ShowFontAndColours();
    });
    connect(ui->颜色选择器底色, &ColorPicker::colorChanged, this, [this](const QColor& c) {
        SetNumberText(ui->水印底色值, StoredColour(c));
        ShowFontAndColours();
    });
    connect(ui->颜色选择器透明, &ColorPicker::colorChanged, this,
            [this](const QColor& c) { SetNumberText(ui->水印透明色值, StoredColour(c)); });
    connect(ui->按钮字体, &QAbstractButton::clicked, this, [this] { PickWatermarkFont(); });
    connect(ui->按钮图像, &QAbstractButton::clicked, this, [this] { PickWatermarkImage(); });
    connect(ui->按钮预览, &QAbstractButton::clicked, this, [this] { ShowImagePreview(); });
    ConnectPlaceholderButton(ui->按钮元符, ui->编辑框水印文字);
}

ImagePanel::~ImagePanel()
{
    delete previewWindow_.data();
}

ImagePreviewWindow* ImagePanel::PreviewWindow() const
{
    return previewWindow_;
}

ColumnSettings ImagePanel::Settings() const
{
    return ReadSettings();
}

ImageColumnSettings ImagePanel::ReadSettings() const
{
    const auto number = [](const QLineEdit* box) { return static_cast<int>(BoxNumber(box)); };
    ImageColumnSettings s;
    s.resize = ui->选择框缩放尺寸->isChecked();
    s.percent = number(ui->编辑框百分比);
    s.sizeCheck = static_cast<SizeCheck>(std::clamp(ui->组合框不检查->currentIndex(), 0, 2));
    s.checkWidth = number(ui->编辑框查宽);
    s.checkHeight = number(ui->编辑框查高);
    s.crop = ui->选择框截取区域->isChecked();
    s.cropAbsolute = ui->组合框截取类型->currentIndex() == 1;
    s.cropAnchor = static_cast<Anchor>(std::clamp(ui->组合框截取方位->currentIndex(), 0, 8));
    s.cropX = number(ui->编辑框横);
    s.cropY = number(ui->编辑框纵);
    s.cropWidth = number(ui->编辑框宽);
    s.cropHeight = number(ui->编辑框高);
    s.watermark = ui->选择框插入水印->isChecked();
    s.margin = std::max(0, number(ui->编辑框边距));
    s.textWatermark = ui->组合框水印类型->currentIndex() == 1;
    s.watermarkAnchor = static_cast<Anchor>(std::clamp(ui->组合框水印方位->currentIndex(), 0, 8));
    s.watermarkPicture = BoxText(ui->编辑框水印图像);
    const QColor transparent = ColourOf(BoxNumber(ui->水印透明色值));
    if (transparent.alpha() != 0 && transparent != QColor(Qt::black))
        s.transparentColour = transparent.rgb();
    s.asBackground = ui->选择框背景->isChecked();
    s.watermarkText = BoxText(ui->编辑框水印文字);
    s.font.family = BoxText(ui->水印字体名);
    s.font.pointSize = std::max(1, number(ui->水印字号));
    s.font.bold = ui->水印粗体->isChecked();
    s.font.italic = ui->水印斜体->isChecked();
    s.font.underline = ui->水印下划线->isChecked();
    s.font.strikeOut = ui->水印删除线->isChecked();
    s.textColour = ColourOf(BoxNumber(ui->水印字色值)).rgba();
    const QColor back = ColourOf(BoxNumber(ui->水印底色值));
    s.textBackColour = back.alpha() == 0 ? std::nullopt : std::optional<QRgb>(back.rgba());
    s.convertFormat = ui->选择框转换格式->isChecked();
    s.format = static_cast<ImageFormatCode>(std::clamp(ui->组合框格式->currentIndex(), 0, 4) + kImageBmp);
    s.keepName = ui->单选框原文件名->isChecked();
    s.deleteSource = ui->选择框删除->isChecked();
    s.keepUndo = ui->选择框支持撤销->isChecked();
    return s;
}

void ImagePanel::Refresh()
{
    const bool resize = ui->选择框缩放尺寸->isChecked();
    ui->编辑框百分比->setEnabled(resize);
    ui->组合框不检查->setEnabled(resize);
    const bool sizeTest = resize && ComboChoice<SizeCheck>(ui->组合框不检查) != SizeCheck::None;
    ui->编辑框查宽->setEnabled(sizeTest);
    ui->编辑框查高->setEnabled(sizeTest);

    const bool crop = ui->选择框截取区域->isChecked();
    const bool absolute = ui->组合框截取类型->currentIndex() == 1;
    for (QWidget* w : {static_cast<QWidget*>(ui->组合框截取类型), static_cast<QWidget*>(ui->编辑框宽),
                       static_cast<QWidget*>(ui->编辑框高)})
        w->setEnabled(crop);
    ui->组合框截取方位->setEnabled(crop && !absolute);
    ui->编辑框横->setEnabled(crop && absolute);
    ui->编辑框纵->setEnabled(crop && absolute);

    const bool watermark = ui->选择框插入水印->isChecked();
    const bool text = ui->组合框水印类型->currentIndex() == 1;
    for (QWidget* w : {static_cast<QWidget*>(ui->组合框水印类型), static_cast<QWidget*>(ui->组合框水印方位),
                       static_cast<QWidget*>(ui->编辑框边距)})
        w->setEnabled(watermark);
    for (QWidget* w : {static_cast<QWidget*>(ui->编辑框水印图像), static_cast<QWidget*>(ui->按钮图像),
                       static_cast<QWidget*>(ui->颜色选择器透明), static_cast<QWidget*>(ui->选择框背景)})
        w->setEnabled(watermark && !text);
    for (QWidget* w : {static_cast<QWidget*>(ui->编辑框水印文字), static_cast<QWidget*>(ui->按钮元符),
                       static_cast<QWidget*>(ui->按钮字体), static_cast<QWidget*>(ui->颜色选择器底色),
                       static_cast<QWidget*>(ui->颜色选择器字色)})
        w->setEnabled(watermark && text);

    ui->组合框格式->setEnabled(ui->选择框转换格式->isChecked());
    ShowFontAndColours();
}

void ImagePanel::ShowFontAndColours()
{
    QFont font(BoxText(ui->水印字体名).toQString());
    font.setPointSize(std::max<int>(1, static_cast<int>(BoxNumber(ui->水印字号))));
    font.setBold(ui->水印粗体->isChecked());
    font.setItalic(ui->水印斜体->isChecked());
    font.setUnderline(ui->水印下划线->isChecked());
    font.setStrikeOut(ui->水印删除线->isChecked());
    ui->编辑框水印文字->setFont(font);
    const QColor text = ColourOf(BoxNumber(ui->水印字色值));
    const QColor back = ColourOf(BoxNumber(ui->水印底色值));
    QPalette palette = ui->编辑框水印文字->palette();
    palette.setColor(QPalette::Text, text.alpha() == 0 ? QColor(Qt::black) : text);
    palette.setColor(QPalette::Base, back.alpha() == 0 ? QColor(Qt::white) : back);
    ui->编辑框水印文字->setPalette(palette);
    const QSignalBlocker blockText(ui->颜色选择器字色);
    const QSignalBlocker blockBack(ui->颜色选择器底色);
    const QSignalBlocker blockTransparent(ui->颜色选择器透明);
    ui->颜色选择器字色->setColor(text);
    ui->颜色选择器底色->setColor(back);
    ui->颜色选择器透明->setColor(ColourOf(BoxNumber(ui->水印透明色值)));
}

void ImagePanel::PickWatermarkFont()
{
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, ui->编辑框水印文字->font(), this);
    if (!ok)
        return;
    ui->水印字体名->setText(chosen.family());
    SetNumberText(ui->水印字号, chosen.pointSize());
    ui->水印粗体->setChecked(chosen.bold());
    ui->水印斜体->setChecked(chosen.italic());
    ui->水印下划线->setChecked(chosen.underline());
    ui->水印删除线->setChecked(chosen.strikeOut());
    ShowFontAndColours();
}

void ImagePanel::PickWatermarkImage()
{
    // The box holds the picture as it shows; the run finds a name in GBK again from that text.
    const std::string chosen =
        ChooseFileToOpen(this, "选择一个图像文件作为嵌入式水印"_t,
                         "全部支持图像(bmp;jpg;gif;tiff;png;dib;ico;cur)|"
                         "*.bmp;*.jpg;*.jpeg;*.gif;*.tiff;*.tif;*.png;*.dib;*.ico;*.cur"_t,
                         TypedPathBytes(Text::FromQString(ui->编辑框水印图像->text())));
    if (!chosen.empty())
        ui->编辑框水印图像->setText(FsPathTextInFolders(chosen).toQString());
}

void ImagePanel::ShowImagePreview()
{
    if (!previewWindow_)
        previewWindow_ = new ImagePreviewWindow(window());
    if (previewWindow_->isMinimized())
        previewWindow_->showNormal();
    previewWindow_->setWindowTitle(QStringLiteral("正在处理.."));
    previewWindow_->show();

    const ImageColumnSettings settings = ReadSettings();
    std::string fsPath = CurrentRowPath();
    if (fsPath.empty()) {
        fsPath = JoinFsPath(ProgramFolder(), SamplePictureName().ToFsName());
        if (!platform::ItemExists(fsPath)) {
            ShowMessage("程序目录下没有【图像预览样本.png】文件，请先放置该图像。"_t + Text("\r\n") +
                        "或者选择列表中的一个图像文件作为预览对象（预览并不会真实修改该图片）"_t);
            return;
        }
    }
    const Text path = FsPathTextInFolders(fsPath);
    Text watermarkText;
    if (settings.watermark && settings.textWatermark) {
        // The run's engine may be busy with an automatic preview: one of its own, over the
        // program's placeholders (none in a panel made without services).
        PlaceholderStore noPlaceholders;
        TagEngine noTags;
        BatchServices* services = Context().services;
        RenameEngine engine(services ? services->Placeholders() : noPlaceholders,
                            services ? services->Tags() : noTags);
        watermarkText = engine.ExpandPlaceholders(settings.watermarkText, {path, fsPath});
    }
    WatermarkCache cache;
    const Text name = PathNamePart(path, true);
    ui->按钮预览->setEnabled(false);  // one preview at a time while events run
    const ImageOutcome outcome = DrawPictureOffThread(settings, fsPath, name, watermarkText, cache);
    ui->按钮预览->setEnabled(true);
    if (!previewWindow_)
        return;  // closed meanwhile
    if (!outcome.ok) {
        previewWindow_->ShowPicture(QImage(), "×（"_t + outcome.reason + "）"_t);
        return;
    }
    const auto size = [](const QSize& s) {
        return Text::FromBytes(std::to_string(s.width())) + Text("x") +
               Text::FromBytes(std::to_string(s.height()));
    };
    previewWindow_->ShowPicture(outcome.picture, "原尺寸："_t + size(outcome.originalSize) + " 新尺寸"_t +
                                                     size(outcome.newSize) + "┊"_t + outcome.newName);
}
