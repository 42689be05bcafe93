#include "browser/ui/list/SelectRowsByRule.h"

#include "browser/list/FileListModel.h"
#include "browser/list/SelectionRules.h"

#include <QItemSelectionModel>
#include <QTableView>

namespace {

RowSelection CurrentSelection(const QTableView* view, int rowCount)
{
    RowSelection selected(static_cast<size_t>(rowCount), 0);
    for (const QModelIndex& index : view->selectionModel()->selectedRows())
        if (index.row() < rowCount)
            selected[static_cast<size_t>(index.row())] = 1;
    return selected;
}

// One range per run of selected rows, so 100,000 rows are one call.
void ApplySelection(QTableView* view, const FileListModel& model, const RowSelection& selected)
{
    QItemSelection selection;
    const int columns = model.columnCount() - 1;
    for (std::size_t row = 0; row < selected.size();) {
        if (!selected[row]) {
            ++row;
            continue;
        }
        std::size_t end = row;
        while (end + 1 < selected.size() && selected[end + 1])
            ++end;
        selection.select(model.index(static_cast<int>(row), 0), model.index(static_cast<int>(end), columns));
        row = end + 1;
    }
    view->selectionModel()->select(selection,
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

}  // namespace

void SelectOnlyCurrentRow(QTableView* view)
{
    QItemSelectionModel* selection = view->selectionModel();
    if (selection->selectedRows().size() < 2)
        return;
    const QModelIndex current = selection->currentIndex();
    if (current.isValid())
        selection->select(current, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    else
        selection->clearSelection();
}

void SelectRowsByRule(QTableView* view, FileListModel& model, SelectionRule rule, const FilterSource& filter,
                      bool backwards)
{
    std::shared_ptr<const FilterState> state;
    if (rule == SelectionRule::Filtered || rule == SelectionRule::Locate) {
        state = filter ? filter() : std::make_shared<FilterState>();
        if (!state)
            return;
    }
    const RowStore& rows = model.Rows();
    if (rule == SelectionRule::Locate) {
        SelectOnlyCurrentRow(view);
        QItemSelectionModel* selection = view->selectionModel();
        const int current = selection->currentIndex().isValid() ? selection->currentIndex().row() : -1;
        const int found = LocateFilteredRow(rows, *state, current, backwards);
        if (found < 0)
            return;
        const QModelIndex target = model.index(found, 0);
        selection->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        view->scrollTo(target);
        view->setFocus();
        return;
    }
    RowSelection selected;
    switch (rule) {
        case SelectionRule::All:
            selected = SelectEveryRow(rows);
            break;
        case SelectionRule::None:
            selected = SelectNoRow(rows);
            break;
        case SelectionRule::Invert:
            selected = InvertSelection(rows, CurrentSelection(view, model.RowCount()));
            break;
        case SelectionRule::Filtered:
            selected = SelectFilteredRows(rows, *state);
            break;
        case SelectionRule::Local:
            selected = SelectLocalRows(rows);
            break;
        case SelectionRule::Remote:
            selected = SelectRemoteRows(rows);
            break;
        case SelectionRule::Locate:
            break;
    }
    ApplySelection(view, model, selected);
    view->setFocus();
}
