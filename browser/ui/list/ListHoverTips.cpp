#include "browser/ui/list/ListHoverTips.h"

#include "browser/list/FileListModel.h"
#include "core/ui/KeyState.h"
#include "tags/TagEngine.h"

#include <QHelpEvent>
#include <QTableView>
#include <QToolTip>

ListHoverTips::ListHoverTips(QTableView* view, FileListModel& model, const TagEngine& tags,
                             std::function<HoverInfoOptions()> options)
    : QObject(view), view_(view), model_(model), tags_(tags), options_(std::move(options))
{
    view->viewport()->installEventFilter(this);
    // Another list, or rows gone: the same row number may stand for another file now.
    const auto forget = [this] { lastRow_ = -1; };
    connect(&model, &QAbstractItemModel::modelReset, this, forget);
    connect(&model, &QAbstractItemModel::rowsRemoved, this, forget);
    connect(&model, &QAbstractItemModel::dataChanged, this, forget);
}

Text ListHoverTips::RowInfo(int row) const
{
    if (row < 0 || row >= model_.RowCount() || IsFtpPath(model_.CellText(row, kColumnFolder)))
        return {};
    // A name that is not UTF-8 says so first: what the list shows is not its bytes.
    const Text note = model_.RowNameNote(row);
    if (model_.RowIsFolder(row))
        return note;
    const Text info = ItemInfoText(model_.RowFsPath(row), options_(), tags_);
    if (note.empty() || info.empty())
        return note + info;
    return note + Text("\r\n") + info;
}

bool ListHoverTips::eventFilter(QObject* watched, QEvent* event)
{
    // Only the event type is read first: the viewport also gets events while the view goes.
    if (event->type() != QEvent::ToolTip || watched != view_->viewport())
        return QObject::eventFilter(watched, event);
    const auto* help = static_cast<QHelpEvent*>(event);
    const int row = view_->indexAt(help->pos()).row();
    if (!IsKeyDown(kVirtualKeyControl) && row >= 0 && row != lastRow_) {
        lastRow_ = row;
        lastText_ = RowInfo(row);
    }
    if (lastText_.empty())
        QToolTip::hideText();
    else
        QToolTip::showText(help->globalPos(),
                           lastText_.toQString().replace(QStringLiteral("\r\n"), QStringLiteral("\n")),
                           view_->viewport());
    return true;
}
