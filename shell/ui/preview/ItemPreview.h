#pragma once
// ShowItemPreview: the current row of the file list shown in the previewer that suits its
// extension. An open previewer follows the selection; a hidden one opens only when the user asks
// for a preview. A selection made with the right mouse button previews nothing.

#include <QObject>

#include <string>

class ConfigStore;
class FileListModel;
class ImageViewerWindow;
class MediaPlayerWindow;
class QTableView;
class TextReaderWindow;

class ItemPreview : public QObject {
    Q_OBJECT
public:
    // The previewers are created on first use as windows owned by `owner`.
    ItemPreview(ConfigStore& store, QWidget* owner, QTableView* list, FileListModel& model);

    void ShowItemPreview(bool force = false);
    // Deletes the previewer windows; the owner calls it as it goes, while its own parts still live.
    void DeleteWindows();

    // nullptr until first used.
    TextReaderWindow* TextReader() const { return textReader_; }
    ImageViewerWindow* ImageViewer() const { return imageViewer_; }
    MediaPlayerWindow* MediaPlayer() const { return mediaPlayer_; }

    // Selects the next (previous) picture row of the list, which the image viewer then shows;
    // false when the list has none.
    bool ShowNeighbourImage(bool backwards);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ConfigStore& store_;
    QWidget* owner_;
    QTableView* list_;
    FileListModel& model_;
    void OnPictureDeleted(const std::string& fsPath);

    TextReaderWindow* textReader_ = nullptr;  // the windows are owned by the owner window
    ImageViewerWindow* imageViewer_ = nullptr;
    MediaPlayerWindow* mediaPlayer_ = nullptr;
    bool skipNextPreview_ = false;  // set while the right mouse button is down on the list
};
