#include "shell/ui/ListRowDragging.h"

#include "browser/list/FileListModel.h"
#include "browser/list/ListCommandClaim.h"
#include "core/RunState.h"
#include "core/services/Messages.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QTableView>

#include <optional>

ListRowDragging::ListRowDragging(QTableView* view, FileListModel& model, RunState& run, QObject* parent)
    : QObject(parent), view_(view), viewport_(view->viewport()), model_(model), run_(run)
{
    view->viewport()->installEventFilter(this);
}

int ListRowDragging::RowAt(int y) const
{
    return view_->rowAt(y);
}

void ListRowDragging::ShowDropCursor()
{
    QWidget* viewport = view_->viewport();
    if (state_.dropRow == state_.sourceRow)
        viewport->unsetCursor();
    else
        viewport->setCursor(state_.dropRow < 0 ? Qt::ForbiddenCursor : Qt::DragMoveCursor);
}

bool ListRowDragging::eventFilter(QObject* watched, QEvent* event)
{
    // Compared by address only: the viewport still sends events while the view is destroyed.
    if (watched != viewport_)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() != Qt::LeftButton || mouse->modifiers() != Qt::NoModifier)
                break;
            const int row = RowAt(mouse->position().toPoint().y());
            state_ = {true, row, row};
            pressOnSelected_ = row >= 0 && view_->selectionModel()->isRowSelected(row, QModelIndex());
            // A press on a selected row keeps the rows selected, so that they can all be dragged.
            return pressOnSelected_;
        }
        case QEvent::MouseMove: {
            if (!state_.buttonDown)
                break;
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (!(mouse->buttons() & Qt::LeftButton)) {
                state_.buttonDown = false;
                break;
            }
            state_.dropRow = RowAt(mouse->position().toPoint().y());
            ShowDropCursor();
            if (state_.dropRow > 0)
                view_->scrollTo(model_.index(state_.dropRow - 1, 0));
            if (state_.dropRow >= 0 && state_.dropRow + 1 < model_.rowCount())
                view_->scrollTo(model_.index(state_.dropRow + 1, 0));
            return true;  // the mouse drags rows here, it does not select a range
        }
        case QEvent::MouseButtonRelease: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() != Qt::LeftButton || !state_.buttonDown)
                break;
            const bool clickOnSelected = pressOnSelected_ && state_.dropRow == state_.sourceRow;
            const int clicked = state_.sourceRow;
            MoveDraggedRows();
            if (clickOnSelected && clicked >= 0) {
                view_->selectionModel()->setCurrentIndex(
                    model_.index(clicked, 0),
                    QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            }
            const bool consumed = pressOnSelected_;
            pressOnSelected_ = false;
            return consumed;
        }
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

void ListRowDragging::MoveDraggedRows()
{
    view_->viewport()->unsetCursor();
    if (state_.dropRow != state_.sourceRow && state_.dropRow != -1) {
        // A task of the user's keeps the run; the automatic preview that the press started gives
        // it up (its texts move with their rows).
        std::optional<ListCommandClaim> claim;
        if (run_.TaskHoldsRun() && !run_.RunHeldByYieldingTask())
            ShowStatus(TaskHoldsRunMessage());
        else
            claim.emplace(run_);
        if (claim && claim->held()) {
            const std::vector<int> selected = model_.SelectedRows();
            const int first = model_.MoveRowsBefore(selected, state_.dropRow);
            if (first >= 0) {
                QItemSelection moved(
                    model_.index(first, 0),
                    model_.index(first + static_cast<int>(selected.size()) - 1, model_.columnCount() - 1));
                QItemSelectionModel* selection = view_->selectionModel();
                selection->select(moved, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
                selection->setCurrentIndex(model_.index(first, 0), QItemSelectionModel::NoUpdate);
            }
            view_->setFocus();
        }
    }
    state_.buttonDown = false;
    state_.sourceRow = view_->currentIndex().isValid() ? view_->currentIndex().row() : -1;
    state_.dropRow = state_.sourceRow;
}
