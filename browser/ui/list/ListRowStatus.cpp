#include "browser/ui/list/ListRowStatus.h"

#include "browser/list/FileListModel.h"

#include <QLabel>
#include <QTableView>
#include <QTimer>

#include <string>

Text RowPositionText(int currentRow, int rowCount)
{
    return Text::FromBytes(std::to_string(currentRow + 1) + ":" + std::to_string(rowCount));
}

Text ThousandsText(std::uint64_t value)
{
    std::string digits = std::to_string(value);
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<size_t>(at), 1, ',');
    return Text::FromBytes(digits);
}

void ShowRowStatus(const FileListModel& model, int currentRow, QLabel* positionPane, QLabel* valuePane)
{
    const bool valid = currentRow >= 0 && currentRow < model.RowCount();
    if (positionPane)
        positionPane->setText(RowPositionText(valid ? currentRow : -1, model.RowCount()).toQString());
    if (valuePane)
        valuePane->setText(ThousandsText(valid ? model.ItemValue(currentRow) : 0).toQString());
}

void AttachRowStatus(QTableView* view, FileListModel* model, QLabel* positionPane, QLabel* valuePane)
{
    auto show = [view, model, positionPane, valuePane] {
        const QModelIndex current = view->selectionModel()->currentIndex();
        ShowRowStatus(*model, current.isValid() ? current.row() : -1, positionPane, valuePane);
    };
    QObject::connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, view, show);
    auto* pending = new QTimer(view);
    pending->setSingleShot(true);
    pending->setInterval(0);
    QObject::connect(pending, &QTimer::timeout, view, show);
    auto later = [pending] { pending->start(); };
    QObject::connect(model, &QAbstractItemModel::modelReset, pending, later);
    QObject::connect(model, &QAbstractItemModel::rowsInserted, pending, later);
    QObject::connect(model, &QAbstractItemModel::rowsRemoved, pending, later);
    QObject::connect(model, &QAbstractItemModel::layoutChanged, pending, later);
    QObject::connect(model, &QAbstractItemModel::dataChanged, pending, later);
}
