#include "core/ui/DropTarget.h"

#include "core/files/FolderNaming.h"
#include "platform/QtPath.h"

#include <QAbstractScrollArea>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

namespace {

QWidget* DropSurfaceOf(QWidget* widget)
{
    if (auto* area = qobject_cast<QAbstractScrollArea*>(widget))
        return area->viewport();
    return widget;
}

bool CarriesFiles(const QMimeData* data)
{
    return data && data->hasUrls();
}

// A dropped folder may come with a closing "/"; the program's paths never end in one.
std::string LocalPathOf(const QUrl& url)
{
    std::string path = platform::FsPathOfFileUrl(url);
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

}  // namespace

Text DroppedPathExtension(const Text& path)
{
    const auto dot = path.rfind('.');
    return dot == Text::npos ? path : path.substr(dot + 1);
}

void DropTarget::Register(QWidget* widget, DropCallback callback)
{
    if (!widget || Find(widget) != 0)
        return;
    QWidget* surface = DropSurfaceOf(widget);
    entries_.push_back({widget, surface, std::move(callback), surface->acceptDrops()});
    surface->setAcceptDrops(true);
    surface->installEventFilter(this);
}

int DropTarget::Unregister(QWidget* widget)
{
    const int position = Find(widget);
    if (position == 0)
        return 0;
    Entry& entry = entries_[position - 1];
    if (entry.dropSurface) {
        entry.dropSurface->removeEventFilter(this);
        entry.dropSurface->setAcceptDrops(entry.acceptedDropsBefore);
    }
    entries_.erase(entries_.begin() + (position - 1));
    return 1;
}

int DropTarget::Find(QWidget* widget) const
{
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (widget && entries_[i].widget == widget)
            return static_cast<int>(i) + 1;
    return 0;
}

bool DropTarget::eventFilter(QObject* watched, QEvent* event)
{
    const auto type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
        return QObject::eventFilter(watched, event);
    const auto found = std::find_if(entries_.begin(), entries_.end(),
                                    [&](const Entry& e) { return e.dropSurface == watched; });
    if (found == entries_.end())
        return QObject::eventFilter(watched, event);

    auto* drop = static_cast<QDropEvent*>(event);  // drag enter and move events are drop events
    if (!CarriesFiles(drop->mimeData()))
        return QObject::eventFilter(watched, event);
    drop->acceptProposedAction();
    if (type != QEvent::Drop)
        return true;

    // Copy what the callback needs first: it may unregister the widget or start a new drop.
    const DropCallback callback = found->callback;
    const QList<QUrl> urls = drop->mimeData()->urls();
    const int count = static_cast<int>(urls.size());
    for (int i = 0; i < count; ++i) {
        const std::string path = LocalPathOf(urls[i]);
        if (path.empty())
            continue;
        const Text text = FsPathTextInFolders(path);
        callback(count, i + 1, path, text, DroppedPathExtension(text));
    }
    return true;
}
