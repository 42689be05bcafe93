#pragma once
// The filter box 编辑框过滤: its drop-down list shows the filter history, newest first, then the
// two fixed items "--------" and "清空全部". Picking "清空全部" empties the history; picking
// either fixed item leaves the box empty.

#include <QObject>

class FilterHistory;
class QComboBox;

class FilterHistoryBox : public QObject {
    Q_OBJECT
public:
    // Binds the box to the history for the life of the box.
    FilterHistoryBox(QComboBox* box, FilterHistory* history);

private:
    void Refill();
    void OnActivated(int index);

    QComboBox* box_;
    FilterHistory* history_;
};
