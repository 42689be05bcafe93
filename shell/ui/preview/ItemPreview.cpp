#include "shell/ui/preview/ItemPreview.h"

#include "batch/run/FileListAccess.h"
#include "browser/list/FileListModel.h"
#include "shell/MainTexts.h"
#include "shell/preview/PreviewKind.h"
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
            case PreviewKind::Media:
            case PreviewKind::Picture:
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
