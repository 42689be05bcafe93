#pragma once
// The window that shows the image panel's preview: the processed picture, and in its caption the
// sizes before and after and the new name. Not modal; created on the first preview and reused.

#include "core/text/Text.h"

#include <QImage>
#include <QWidget>

#include <memory>

namespace Ui {
class ImagePreviewWindow;
}

class ImagePreviewWindow : public QWidget {
    Q_OBJECT
public:
    explicit ImagePreviewWindow(QWidget* owner);
    ~ImagePreviewWindow() override;

    void ShowPicture(const QImage& picture, const Text& caption);

private:
    std::unique_ptr<Ui::ImagePreviewWindow> ui;
};
