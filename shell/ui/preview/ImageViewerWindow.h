#pragma once
// The image viewer 图片浏览器: shows a picture fitted into the window or at its own size, zooms in
// steps of a fifth of the picture, walks to the neighbouring picture rows of the file list, shows
// them one after another, moves the picture file to the trash, and copies or saves the picture.
// A large picture is decoded at the size it is shown at. Closing hides the window; its settings
// live in section 图片浏览器.

#include "core/text/Text.h"
#include "platform/QtPath.h"
#include "shell/preview/PictureFitting.h"

#include <QImage>
#include <QMainWindow>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>
#include <string>

class CommonFileDialog;
class ConfigStore;
class QMovie;

namespace Ui {
class ImageViewerWindow;
}

// What the viewer asks of the file list.
struct ImageViewerListSeam {
    // Selects the next (previous when backwards) picture row, which shows it; false when none.
    std::function<bool(bool backwards)> showNeighbour;
    // The file of the shown picture was deleted: the list moves on and drops its row.
    std::function<void(const std::string& fsPath)> fileDeleted;
};

class ImageViewerWindow : public QMainWindow {
    Q_OBJECT
public:
    ImageViewerWindow(ConfigStore& store, QWidget* owner, ImageViewerListSeam list);
    ~ImageViewerWindow() override;

    // `fsPath` is the file's real name, `path` its text.
    void ShowImage(const std::string& fsPath, const Text& path);
    void PersistImageViewerSettings(bool save);
    QRect PictureBox() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void WireActions();
    void LayOutImageViewer();
    void PlaceImage();
    void SetBox(const BoxRect& box);
    void ShowImageViewerCaption();
    void ZoomImageViewer(bool enlarge, int steps);
    void ChooseSizeMode(bool ownSize);
    void ToggleImageFullScreen();
    void ToggleSlideShow();
    void OnSlideTick();
    void AskSlideInterval();
    void DeletePicture();
    void CopyPicture(bool shownSize);
    void SavePictureCopy(bool shownSize);
    QImage PictureAtSize(int width, int height) const;
    QImage OwnSizePicture() const;
    void UpdateImageCursor(QPoint windowPos);
    void ClickAt(QPoint windowPos);
    int ClientWidth() const;

    std::unique_ptr<Ui::ImageViewerWindow> ui;
    ConfigStore& store_;
    ImageViewerListSeam list_;
    CommonFileDialog* saveDialog_ = nullptr;  // 通用对话框保存图片
    QTimer slideTimer_;
    std::string fsPath_;
    std::optional<platform::QtPath> qtPath_;  // the name Qt reads the picture by, while it is shown
    Text path_;
    SizeF imageSize_;
    SizeF zoomStep_;
    QImage shown_;             // the picture as decoded for the box; at most its own size
    QMovie* movie_ = nullptr;  // an animated picture, played in the box
    int availableHeight_ = 0;
    int cursorZoneWidth_ = 0;
    bool keepCentred_ = false;
    bool dragging_ = false;
    bool dragMoved_ = false;
    QPoint boxAtPress_;
    QPoint mouseAtPress_;
    int temporaryZoomSteps_ = 0;
    int slideInterval_ = 3000;
    Qt::WindowStates lastWindowState_ = Qt::WindowNoState;
};
