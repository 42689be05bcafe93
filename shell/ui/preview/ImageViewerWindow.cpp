#include "shell/ui/preview/ImageViewerWindow.h"

#include "batch/run/FailureReason.h"
#include "core/config/ConfigStore.h"
#include "core/config/SettingsSection.h"
#include "core/files/FolderNaming.h"
#include "core/image/GifEncoder.h"
#include "core/services/Messages.h"
#include "core/text/PathParts.h"
#include "core/ui/FileDialogs.h"
#include "core/ui/OwnedWindow.h"
#include "core/ui/WindowGeometry.h"
#include "platform/FileOps.h"
#include "platform/FsPath.h"
#include "platform/Trash.h"
#include "platform/rewrite/SafeRewrite.h"
#include "ui_ImageViewerWindow.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QCloseEvent>
#include <QImageReader>
#include <QImageWriter>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QMovie>
#include <QPainter>
#include <QToolButton>
#include <QWheelEvent>

namespace {

// Section 图片浏览器; 向上切换 is a menu check, keyed by its caption.
struct ImageViewerSettings {
    bool originalSize = false;  // 原始
    bool fitWindow = false;     // 适合
    int slideInterval = 0;      // milliseconds
    bool switchUpwards = false;
};

SettingsSection<ImageViewerSettings> ImageViewerSection()
{
    using S = ImageViewerSettings;
    return {"图片浏览器",
            {
                {"原始", &S::originalSize},
                {"适合", &S::fitWindow},
                {"切换间隔", &S::slideInterval},
                {"向上切换", &S::switchUpwards},
            }};
}

// The arrow cursors over the navigation zones at the window's edges.
QCursor ArrowCursor(bool backwards)
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::white, 2));
    painter.setBrush(Qt::black);
    const QPolygon arrow = backwards ? QPolygon({QPoint(4, 16), QPoint(20, 4), QPoint(20, 28)})
                                     : QPolygon({QPoint(28, 16), QPoint(12, 4), QPoint(12, 28)});
    painter.drawPolygon(arrow);
    painter.end();
    return QCursor(pixmap, backwards ? 4 : 28, 16);
}

// The modifier keys' value for zoom steps: Ctrl 1, Shift 2, Alt 4.
int ModifierValue(Qt::KeyboardModifiers modifiers)
{
    return (modifiers & Qt::ControlModifier ? 1 : 0) + (modifiers & Qt::ShiftModifier ? 2 : 0) +
           (modifiers & Qt::AltModifier ? 4 : 0);
}

// The encoded bytes of a picture saved under a name with this lower-cased extension.
std::optional<QByteArray> EncodeForExtension(const QImage& image, const QString& extension)
{
    if (extension == QStringLiteral("gif"))
        return EncodeGif(image);
    const char* format = "bmp";
    if (extension == QStringLiteral("jpg") || extension == QStringLiteral("jpeg"))
        format = "jpeg";
    else if (extension == QStringLiteral("tiff") || extension == QStringLiteral("tif"))
        format = "tiff";
    else if (extension == QStringLiteral("png"))
        format = "png";
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (!writer.write(image))
        return std::nullopt;
    return bytes;
}

}  // namespace

ImageViewerWindow::ImageViewerWindow(ConfigStore& store, QWidget* owner, ImageViewerListSeam list)
    : QMainWindow(owner, OwnedWindowFlags()),
      ui(std::make_unique<Ui::ImageViewerWindow>()),
      store_(store),
      list_(std::move(list))
{
    ui->setupUi(this);
    ui->菜单栏->hide();
    saveDialog_ = new CommonFileDialog(this, QStringLiteral("通用对话框保存图片"));
    saveDialog_->kind = CommonFileDialog::Kind::Save;
    saveDialog_->defaultSuffix = Text("Bmp");
    saveDialog_->filter =
        "标准位图 Bmp|*.bmp|有损压缩平台无关 Jpg|*.jpg;*.jpeg|无损压缩交换多幅 Gif|*.gif|"
        "复杂结构高级位图 Tiff|*.tiff;*.tif|流式网络高级位图 Png|*.png|全部文件|*.*"_t;
    slideTimer_.setSingleShot(true);
    WireActions();
    // Never smaller than the whole toolbar and some picture below it, whatever size the placement
    // it shares with the text reader and the regex assistant holds.
    constexpr int kLeastPictureHeight = 100;
    const QSize tools = ui->工具条->sizeHint();
    setMinimumSize(tools.width(), tools.height() + kLeastPictureHeight);
    ui->客户区->installEventFilter(this);
    ui->图片框->installEventFilter(this);
    PersistImageViewerSettings(false);
}

ImageViewerWindow::~ImageViewerWindow() = default;

void ImageViewerWindow::WireActions()
{
    connect(ui->按钮上张, &QAction::triggered, this, [this] { list_.showNeighbour(true); });
    connect(ui->按钮下张, &QAction::triggered, this, [this] { list_.showNeighbour(false); });
    connect(ui->按钮原始, &QAction::triggered, this, [this] { ChooseSizeMode(true); });
    connect(ui->按钮适合, &QAction::triggered, this, [this] { ChooseSizeMode(false); });
    connect(ui->按钮放大, &QAction::triggered, this, [this] { ZoomImageViewer(true, 1); });
    connect(ui->按钮缩小, &QAction::triggered, this, [this] { ZoomImageViewer(false, 1); });
    connect(ui->按钮全屏, &QAction::triggered, this, [this] { ToggleImageFullScreen(); });
    connect(ui->按钮自动, &QAction::triggered, this, [this] { ToggleSlideShow(); });
    connect(ui->按钮删除, &QAction::triggered, this, [this] { DeletePicture(); });
    connect(ui->按钮复制, &QAction::triggered, this, [this] { CopyPicture(false); });
    connect(ui->复制显示尺寸, &QAction::triggered, this, [this] { CopyPicture(true); });
    connect(ui->另存图片_显示尺寸, &QAction::triggered, this, [this] { SavePictureCopy(true); });
    connect(ui->另存图片_原始尺寸, &QAction::triggered, this, [this] { SavePictureCopy(false); });
    connect(ui->切换间隔, &QAction::triggered, this, [this] { AskSlideInterval(); });
    connect(&slideTimer_, &QTimer::timeout, this, [this] { OnSlideTick(); });
    // The two drop-down buttons carry their menus.
    ui->按钮自动->setMenu(ui->自动);
    ui->按钮复制->setMenu(ui->复制);
    for (QAction* action : {ui->按钮自动, ui->按钮复制}) {
        if (auto* button = qobject_cast<QToolButton*>(ui->工具条->widgetForAction(action)))
            button->setPopupMode(QToolButton::MenuButtonPopup);
    }
}

// --- Showing -------------------------------------------------------------------------------------

void ImageViewerWindow::ShowImage(const std::string& fsPath, const Text& path)
{
    if (isHidden())
        show();
    if (isMinimized())
        setWindowState(lastWindowState_);
    // The animation of the picture shown before reads by its name: it goes first.
    ui->图片框->clear();
    delete movie_;
    movie_ = nullptr;
    fsPath_ = fsPath;
    // A FIFO or a device among the rows is never opened for reading: it would wait for ever.
    int error = 0;
    qtPath_ = platform::QtPath::OfRegularFile(fsPath, error);
    path_ = path;
    if (!qtPath_->Reachable()) {
        shown_ = QImage();
        imageSize_ = {};
        ui->图片框->setText(("不能显示："_t + FailureReasonOf(error)).toQString());
        ui->图片框->adjustSize();
        ShowImageViewerCaption();
        activateWindow();
        return;
    }
    // Only the header is read here; the picture is decoded at the size it is shown at.
    QImageReader reader(qtPath_->FileName());
    QSize size = reader.size();
    shown_ = QImage();
    if (reader.supportsAnimation() && reader.imageCount() > 1) {
        // An animated picture plays in the box, its frames stretched to the box's size.
        movie_ = new QMovie(qtPath_->FileName(), QByteArray(), this);
        ui->图片框->setMovie(movie_);
        movie_->start();
    }
    if (!size.isValid()) {
        shown_ = reader.read();
        size = shown_.size();
    }
    imageSize_ = {static_cast<double>(std::max(0, size.width())),
                  static_cast<double>(std::max(0, size.height()))};
    zoomStep_ = ZoomStepOf(imageSize_);
    if (!ui->按钮原始->isChecked())
        ui->按钮适合->setChecked(true);
    LayOutImageViewer();
    activateWindow();
    setFocus();
}

int ImageViewerWindow::ClientWidth() const
{
    return ui->客户区->width();
}

void ImageViewerWindow::LayOutImageViewer()
{
    if (!isFullScreen())
        ui->工具条->show();
    availableHeight_ = ui->客户区->height();
    PlaceImage();
    cursorZoneWidth_ = static_cast<int>(ClientWidth() / 100.0 * 20);
}

void ImageViewerWindow::PlaceImage()
{
    SizeF size;
    if (ui->按钮原始->isChecked()) {
        size = imageSize_;
    } else if (ui->按钮适合->isChecked()) {
        size = FitSizeInto({static_cast<double>(ClientWidth()), static_cast<double>(availableHeight_)},
                           imageSize_);
    } else {
        if (keepCentred_) {
            const QRect box = PictureBox();
            ui->图片框->move(ClientWidth() / 2 - box.width() / 2, availableHeight_ / 2 - box.height() / 2);
        }
        ShowImageViewerCaption();
        return;
    }
    SetBox(CentredBox(ClientWidth(), availableHeight_, size));
    ShowImageViewerCaption();
}

void ImageViewerWindow::SetBox(const BoxRect& box)
{
    ui->图片框->setGeometry(box.left, box.top, box.width, box.height);
    if (fsPath_.empty() || !qtPath_ || !qtPath_->Reachable() || box.width < 1 || box.height < 1 || movie_)
        return;
    // Decode again when the box outgrew the decoded picture and the file has more to give.
    const QSize own(static_cast<int>(imageSize_.width), static_cast<int>(imageSize_.height));
    const bool tooSmall = shown_.isNull() || ((box.width > shown_.width() || box.height > shown_.height()) &&
                                              shown_.width() < own.width());
    if (tooSmall) {
        QImageReader reader(qtPath_->FileName());
        if (box.width < own.width() && box.height < own.height())
            reader.setScaledSize(QSize(box.width, box.height));
        shown_ = reader.read();
        ui->图片框->setPixmap(QPixmap::fromImage(shown_));
    } else if (ui->图片框->pixmap().isNull()) {
        ui->图片框->setPixmap(QPixmap::fromImage(shown_));
    }
}

QRect ImageViewerWindow::PictureBox() const
{
    return ui->图片框->geometry();
}

void ImageViewerWindow::ShowImageViewerCaption()
{
    const QRect box = PictureBox();
    const Text name = path_.empty() ? Text() : PathNamePart(path_);
    setWindowTitle(ImageViewerCaption(name, imageSize_, box.width(), box.height()).toQString());
}

void ImageViewerWindow::ZoomImageViewer(bool enlarge, int steps)
{
    const QRect current = PictureBox();
    BoxRect box{current.x(), current.y(), current.width(), current.height()};
    if (!ZoomBox(box, zoomStep_, enlarge, steps))
        return;
    SetBox(box);
    ui->按钮原始->setChecked(false);
    ui->按钮适合->setChecked(false);
    ShowImageViewerCaption();
}

void ImageViewerWindow::ChooseSizeMode(bool ownSize)
{
    ui->按钮原始->setChecked(ownSize);
    ui->按钮适合->setChecked(!ownSize);
    keepCentred_ = true;
    PlaceImage();
}

void ImageViewerWindow::ToggleImageFullScreen()
{
    if (!isFullScreen()) {
        ui->按钮全屏->setChecked(true);
        showFullScreen();
    } else {
        ui->按钮全屏->setChecked(false);
        showNormal();
    }
}

// --- Slide show ----------------------------------------------------------------------------------

void ImageViewerWindow::ToggleSlideShow()
{
    // The action's check has flipped already: checked means the show starts now.
    if (ui->按钮自动->isChecked())
        OnSlideTick();
    else
        slideTimer_.stop();
}

void ImageViewerWindow::OnSlideTick()
{
    if (!ui->按钮自动->isChecked() || !isVisible() || !list_.showNeighbour(ui->向上切换->isChecked())) {
        ui->按钮自动->setChecked(false);
        slideTimer_.stop();
        return;
    }
    slideTimer_.start(slideInterval_);
}

void ImageViewerWindow::AskSlideInterval()
{
    bool ok = false;
    const int value = QInputDialog::getInt(this, windowTitle(),
                                           QStringLiteral("输入自动切换图片的毫秒（1000 毫秒 =  1 秒）："),
                                           slideInterval_, INT_MIN, INT_MAX, 1, &ok);
    if (ok)
        slideInterval_ = value > 0 ? value : 3000;
}

// --- Delete, copy and save -----------------------------------------------------------------------

void ImageViewerWindow::DeletePicture()
{
    if (fsPath_.empty())
        return;
    if (ShowMessage("确定要把该图片文件移到回收站吗？"_t, kButtonsYesNo) != kButtonYes)
        return;
    const std::string deleted = fsPath_;
    if (MoveToTrash(deleted))
        list_.fileDeleted(deleted);
}

QImage ImageViewerWindow::OwnSizePicture() const
{
    if (fsPath_.empty() || !qtPath_ || !qtPath_->Reachable())
        return {};
    if (shown_.width() == static_cast<int>(imageSize_.width) && !shown_.isNull())
        return shown_;
    return QImageReader(qtPath_->FileName()).read();
}

QImage ImageViewerWindow::PictureAtSize(int width, int height) const
{
    const QImage own = OwnSizePicture();
    if (own.isNull() || width < 1 || height < 1)
        return {};
    return own.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

void ImageViewerWindow::CopyPicture(bool shownSize)
{
    const QRect box = PictureBox();
    const QImage image = shownSize ? PictureAtSize(box.width(), box.height()) : OwnSizePicture();
    if (!image.isNull())
        QApplication::clipboard()->setImage(image);
}

void ImageViewerWindow::SavePictureCopy(bool shownSize)
{
    saveDialog_->title = shownSize ? "以当前尺寸保存图片副本："_t : "以原始尺寸保存图片副本："_t;
    // A copy of the picture shown is proposed, in the folder chosen last (at first the picture's).
    const Text folder = saveDialog_->fsPath.empty() ? PathFolderPart(path_, true)
                                                    : FsPathTextInFolders(FsFolderOf(saveDialog_->fsPath));
    const Text ownExtension = ExtensionOf(path_, true);
    saveDialog_->fileName = folder + Text("/") + PathMainName(path_, true) + " - 副本"_t +
                            (ownExtension.empty() ? Text() : Text(".") + ownExtension);
    if (!saveDialog_->Open())
        return;
    const QRect box = PictureBox();
    const QImage image = shownSize ? PictureAtSize(box.width(), box.height()) : OwnSizePicture();
    // Written by the path's bytes: a folder or name in GBK is that very one.
    const std::string target = saveDialog_->fsPath;
    const std::string name = SplitFsPath(target).second;
    const std::size_t dot = name.rfind('.');
    const QString extension =
        dot == std::string::npos ? QString() : QString::fromLatin1(name.substr(dot + 1)).toLower();
    const auto bytes = image.isNull() ? std::nullopt : EncodeForExtension(image, extension);
    bool saved = false;
    if (bytes && !platform::ItemExists(target)) {
        saved = platform::WriteNewFile(target, bytes->toStdString()) == 0;
    } else if (bytes) {
        SafeRewrite rewrite(target);  // the dialog asked before an existing file is replaced
        saved = rewrite.ok() && rewrite.Append(std::string_view(bytes->constData(), bytes->size())) &&
                rewrite.Commit();
    }
    ShowMessage(saved ? "保存成功！"_t : "保存失败！"_t);
}

// --- Settings and window -------------------------------------------------------------------------

void ImageViewerWindow::PersistImageViewerSettings(bool save)
{
    ImageViewerSettings settings{ui->按钮原始->isChecked(), ui->按钮适合->isChecked(), slideInterval_,
                                 ui->向上切换->isChecked()};
    if (save) {
        ImageViewerSection().Save(store_, settings);
        if (!isFullScreen())
            SaveWindowGeometry(store_, this);
        return;
    }
    settings.slideInterval = 3000;
    ImageViewerSection().Load(store_, settings);
    ui->按钮原始->setChecked(settings.originalSize);
    ui->按钮适合->setChecked(settings.fitWindow);
    slideInterval_ = settings.slideInterval;
    if (slideInterval_ <= 0)
        slideInterval_ = 3000;
    ui->向上切换->setChecked(settings.switchUpwards);
    LoadWindowGeometry(store_, this);
    FitWindowToScreen(this, false);  // a place stored on a larger screen is brought inside this one
}

void ImageViewerWindow::closeEvent(QCloseEvent* event)
{
    event->ignore();
    if (isFullScreen()) {
        ToggleImageFullScreen();
        return;
    }
    ui->图片框->clear();
    delete movie_;
    movie_ = nullptr;
    shown_ = QImage();
    hide();
    ui->按钮自动->setChecked(false);
    slideTimer_.stop();
    PersistImageViewerSettings(true);
}

void ImageViewerWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    LayOutImageViewer();
}

void ImageViewerWindow::moveEvent(QMoveEvent* event)
{
    QMainWindow::moveEvent(event);
    if (!isMinimized())
        lastWindowState_ = windowState();
}

void ImageViewerWindow::keyPressEvent(QKeyEvent* event)
{
    const bool keypad = event->modifiers() & Qt::KeypadModifier;
    switch (event->key()) {
        case Qt::Key_Left:
        case Qt::Key_Up:
            list_.showNeighbour(true);
            break;
        case Qt::Key_Right:
        case Qt::Key_Down:
            list_.showNeighbour(false);
            break;
        case Qt::Key_Plus:
            if (keypad)
                ZoomImageViewer(true, 1);
            break;
        case Qt::Key_Minus:
            if (!keypad)
                ZoomImageViewer(false, 1);
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            ToggleImageFullScreen();
            break;
        case Qt::Key_Space:
            ui->按钮自动->trigger();
            break;
        case Qt::Key_Delete:
            DeletePicture();
            break;
        case Qt::Key_C:
            CopyPicture(false);
            break;
        case Qt::Key_F:
            CopyPicture(true);
            break;
        case Qt::Key_K:
            SavePictureCopy(true);
            break;
        case Qt::Key_L:
            SavePictureCopy(false);
            break;
        case Qt::Key_S:
            ChooseSizeMode(false);
            break;
        case Qt::Key_Y:
            ChooseSizeMode(true);
            break;
        default:
            QMainWindow::keyPressEvent(event);
            return;
    }
    event->accept();
}

void ImageViewerWindow::wheelEvent(QWheelEvent* event)
{
    const int delta = event->angleDelta().y();
    if (delta != 0)
        ZoomImageViewer(delta > 0, 1 + ModifierValue(event->modifiers()));
    event->accept();
}

void ImageViewerWindow::UpdateImageCursor(QPoint windowPos)
{
    if (isFullScreen())
        ui->工具条->setVisible(windowPos.y() > height() - ui->工具条->sizeHint().height());
    if (temporaryZoomSteps_ != 0)
        return;
    QCursor cursor(Qt::ArrowCursor);
    if (windowPos.x() < cursorZoneWidth_)
        cursor = ArrowCursor(true);
    else if (windowPos.x() > ClientWidth() - cursorZoneWidth_)
        cursor = ArrowCursor(false);
    ui->客户区->setCursor(cursor);
    ui->图片框->setCursor(cursor);
}

void ImageViewerWindow::ClickAt(QPoint windowPos)
{
    if (temporaryZoomSteps_ != 0)
        return;
    if (windowPos.x() < cursorZoneWidth_)
        list_.showNeighbour(true);
    else if (windowPos.x() > ClientWidth() - cursorZoneWidth_)
        list_.showNeighbour(false);
}

bool ImageViewerWindow::eventFilter(QObject* watched, QEvent* event)
{
    const bool onPicture = watched == ui->图片框;
    if (!onPicture && watched != ui->客户区)
        return QMainWindow::eventFilter(watched, event);
    auto* mouse = dynamic_cast<QMouseEvent*>(event);
    if (!mouse)
        return QMainWindow::eventFilter(watched, event);
    // Window coordinates of the client area, also over the picture.
    const QPoint at =
        onPicture ? ui->图片框->mapToParent(mouse->position().toPoint()) : mouse->position().toPoint();
    switch (event->type()) {
        case QEvent::MouseButtonDblClick:
            ToggleImageFullScreen();
            return true;
        case QEvent::MouseMove:
            UpdateImageCursor(at);
            if (dragging_ && mouse->globalPosition().toPoint() != mouseAtPress_) {
                ui->图片框->move(boxAtPress_ + mouse->globalPosition().toPoint() - mouseAtPress_);
                dragMoved_ = true;
            }
            return false;
        case QEvent::MouseButtonPress:
            if (!onPicture)
                return false;
            if (mouse->button() == Qt::RightButton) {
                temporaryZoomSteps_ = 5 + ModifierValue(mouse->modifiers());
                ZoomImageViewer(true, temporaryZoomSteps_);
            } else if (mouse->button() != Qt::LeftButton) {
                return false;
            }
            dragging_ = true;
            dragMoved_ = false;
            boxAtPress_ = ui->图片框->pos();
            mouseAtPress_ = mouse->globalPosition().toPoint();
            return true;
        case QEvent::MouseButtonRelease:
            if (mouse->button() == Qt::RightButton && temporaryZoomSteps_ != 0) {
                dragging_ = false;
                ZoomImageViewer(false, temporaryZoomSteps_);
                temporaryZoomSteps_ = 0;
                return true;
            }
            if (mouse->button() != Qt::LeftButton)
                return false;
            dragging_ = false;
            if (dragMoved_) {
                keepCentred_ = false;
                dragMoved_ = false;
                return true;
            }
            ClickAt(at);
            return true;
        default:
            return false;
    }
}
