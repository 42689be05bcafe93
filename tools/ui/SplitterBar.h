#pragma once
// Makes a thin frame a horizontal splitter bar: it follows the mouse up and down while dragged
// and, when released, reports its new top edge (in its parent's coordinates, kept within the
// bounds the owner gives).

#include <QObject>

#include <functional>

class QWidget;

class SplitterBar : public QObject {
    Q_OBJECT
public:
    // Owned by the bar. `bounds` gives the lowest and highest top the bar may take.
    SplitterBar(QWidget* bar, std::function<std::pair<int, int>()> bounds,
                std::function<void(int top)> moved);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int Bounded(int top) const;

    QWidget* bar_;
    std::function<std::pair<int, int>()> bounds_;
    std::function<void(int)> moved_;
    int grabOffset_ = -1;  // where the bar was grabbed; -1 while not dragged
};
