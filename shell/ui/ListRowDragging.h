#pragma once
// Reordering the file list's rows by dragging: the left button goes down on a row, the mouse
// moves over another row, and where the button comes up the selected rows are moved to, in their
// order, staying selected. Releasing on the starting row or outside the rows moves nothing, and
// nothing moves while a list or batch task holds the run (it walks the rows by index).
//
// A press on a selected row keeps the selection (it may start a drag); the selection is reduced
// to that row only when the button comes up on the same row, as a click would.

#include <QObject>

class FileListModel;
class QTableView;

// The mouse state of the list that the drag and the list's hover handling share.
struct HoverTipState {
    bool buttonDown = false;
    int sourceRow = -1;  // the row where the drag started (the current row otherwise)
    int dropRow = -1;    // the row under the mouse while the button is down; -1 outside the rows
};

class RunState;

class ListRowDragging : public QObject {
    Q_OBJECT
public:
    ListRowDragging(QTableView* view, FileListModel& model, RunState& run, QObject* parent);

    const HoverTipState& State() const { return state_; }

    // The left button came up: moves the selected rows to the drop row when they were dragged.
    void MoveDraggedRows();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int RowAt(int y) const;
    void ShowDropCursor();

    QTableView* view_;
    const QObject* viewport_;
    FileListModel& model_;
    RunState& run_;
    HoverTipState state_;
    bool pressOnSelected_ = false;
};
