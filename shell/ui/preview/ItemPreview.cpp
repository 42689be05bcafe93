#include "shell/ui/preview/ItemPreview.h"

#include "batch/run/FileListAccess.h"
#include "browser/list/FileListModel.h"
#include "core/text/FtpPathText.h"
#include "shell/MainTexts.h"
#include "shell/preview/NeighbourPicture.h"
#include "shell/preview/PreviewKind.h"
#include "shell/ui/preview/ImageViewerWindow.h"
#include "shell/ui/preview/MediaPlayerWindow.h"
#include "shell/ui/preview/TextReaderWindow.h"

#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QTableView>

ItemPreview::ItemPreview(ConfigStore& store, QWidget* owner, QTableView* list, FileListModel& model)
    : QObject(owner), store_(store), owner_(owner), list_(list), model_(model)
{
    connect(list->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { ShowItemPreview(false); });
    list->viewport()->installEventFilter(this);
}

void ItemPreview::ShowItemPreview(bool force)
{
    const int row = list_->currentIndex().row();
    const bool hasRow = row >= 0 && row < model_.RowCount();
    const Text path = hasRow ? RowFullPath(model_, row) : Text();
    if (!path.empty() && !IsFtpPath(path) && (force || !skipNextPreview_)) {
        const MainTexts texts = CurrentMainTexts();
        switch (ChoosePreviewKind(path, texts.textTypes, texts.mediaTypes)) {
            case PreviewKind::Text:
                if (!textReader_ && force)
                    textReader_ = new TextReaderWindow(store_, owner_);
                if (textReader_ && (force || textReader_->isVisible()))
                    textReader_->OpenInTextViewer(model_.RowFsPath(row), path);
                break;
            case PreviewKind::Picture:
                if (!imageViewer_ && force)
                    imageViewer_ = new ImageViewerWindow(
                        store_, owner_,
                        {[this](bool backwards) { return ShowNeighbourImage(backwards); },
                         [this](const std::string& fsPath) { OnPictureDeleted(fsPath); }});
                if (imageViewer_ && (force || imageViewer_->isVisible()))
                    imageViewer_->ShowImage(model_.RowFsPath(row), path);
                break;
            case PreviewKind::Media:
                if (!mediaPlayer_ && force)
                    mediaPlayer_ = new MediaPlayerWindow(owner_);
                if (mediaPlayer_ && (force || mediaPlayer_->isVisible()))
                    mediaPlayer_->OpenInMediaPlayer(model_.RowFsPath(row), path);
                break;
            case PreviewKind::None:
                break;
        }
    }
    skipNextPreview_ = false;
}

void ItemPreview::DeleteWindows()
{
    delete textReader_;
    textReader_ = nullptr;
    delete imageViewer_;
    imageViewer_ = nullptr;
    delete mediaPlayer_;
    mediaPlayer_ = nullptr;
}

bool ItemPreview::ShowNeighbourImage(bool backwards)
{
    QItemSelectionModel* selection = list_->selectionModel();
    const QModelIndex current = list_->currentIndex();
    const int found = NeighbourPictureRow(model_, current.row(), backwards);
    if (found < 0)
        return false;
    // Only the found row stays selected; the list's current-row handler shows it.
    const QModelIndex target = model_.index(found, 0);
    selection->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    list_->scrollTo(target);
    if (found == current.row())
        ShowItemPreview(false);  // the only picture row: shown again
    return true;
}

void ItemPreview::OnPictureDeleted(const std::string& fsPath)
{
    const int row = list_->currentIndex().row();
    if (row < 0 || model_.RowFsPath(row) != fsPath)
        return;
    const auto key = model_.RowKey(row);
    ShowNeighbourImage(false);
    for (int at = 0; at < model_.RowCount(); ++at) {
        if (model_.RowKey(at) == key) {
            model_.RemoveFileRow(at);
            break;
        }
    }
}

bool ItemPreview::eventFilter(QObject* watched, QEvent* event)
{
    // The selection change a right click causes arrives while the button is down.
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease) {
        if (static_cast<QMouseEvent*>(event)->button() == Qt::RightButton)
            skipNextPreview_ = event->type() == QEvent::MouseButtonPress;
    }
    return QObject::eventFilter(watched, event);
}
