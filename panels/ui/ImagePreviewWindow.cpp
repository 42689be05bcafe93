#include "panels/ui/ImagePreviewWindow.h"

#include "core/ui/OwnedWindow.h"
#include "ui_ImagePreviewWindow.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

ImagePreviewWindow::ImagePreviewWindow(QWidget* owner)
    : QWidget(owner, OwnedWindowFlags()), ui(std::make_unique<Ui::ImagePreviewWindow>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose, false);
}

ImagePreviewWindow::~ImagePreviewWindow() = default;

void ImagePreviewWindow::ShowPicture(const QImage& picture, const Text& caption)
{
    ui->标签图像->setPixmap(QPixmap::fromImage(picture));
    setWindowTitle(caption.toQString());
    // As large as the picture, within the screen.
    QSize size = picture.size() + QSize(4, 4);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableSize() * 0.8);
    resize(size.expandedTo(QSize(200, 120)));
}
