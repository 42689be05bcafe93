#pragma once
// The controls that sort the file list: a left click on a column header sorts by that column with
// the column's kind; the sort popup (shown by a right click on the header) lists the fourteen sort
// kinds, and picking one sorts the right-clicked column with it, the number box giving the group
// 按增强数值型 compares. The popup closes when the focus leaves both of its controls.

#include "browser/list/SortFileList.h"

#include <QObject>

#include <functional>

class FileListModel;
class QFrame;
class QLineEdit;
class QListWidget;
class QTableView;
class RunState;

class ListSortControls : public QObject {
    Q_OBJECT
public:
    // `popupColumn` tells the column the header was last right-clicked over.
    // A sort claims `run` for its few milliseconds.
    ListSortControls(RunState& run, QTableView* view, FileListModel* model, QFrame* popup, QListWidget* kinds,
                     QLineEdit* numberIndex, std::function<int()> popupColumn);

    // SortFileList for a header click.
    void SortByHeader(int column);
    // OnSortKindSelected: the picked kind alone carries the check mark; sorts the popup's column.
    void OnSortKindSelected(int kind);
    const ListSortState& State() const { return state_; }

private:
    RunState& run_;
    FileListModel* model_;
    QFrame* popup_;
    QListWidget* kinds_;
    QLineEdit* numberIndex_;
    std::function<int()> popupColumn_;
    ListSortState state_;
};
