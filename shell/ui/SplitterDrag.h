#pragma once
// Makes a thin frame a splitter bar: it follows the mouse while dragged and, when released,
// reports its new left edge (in its parent's coordinates, kept inside the parent).

#include <QObject>

#include <functional>

class QWidget;

class SplitterDrag : public QObject {
    Q_OBJECT
public:
    // Owned by the bar.
    SplitterDrag(QWidget* bar, std::function<void(int position)> moved);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int Bounded(int left) const;

    QWidget* bar_;
    std::function<void(int)> moved_;
    int grabOffset_ = -1;  // where the bar was grabbed; -1 while not dragged
};
