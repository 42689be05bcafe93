#pragma once
// A layout that places its widgets left to right in rows and starts a new row where the next one
// no longer fits at its minimum width; the widgets of a row share the row's spare width and take
// the row's height. Column panels use it, so that every control stays reachable in a narrow
// window and a panel grows with a wide one.

#include <QLayout>
#include <QList>

class FlowLayout : public QLayout {
public:
    explicit FlowLayout(QWidget* parent);
    ~FlowLayout() override;

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect& rect) override;

private:
    // Places the items inside rect when apply is set; returns the height the rows need.
    int PlaceRows(const QRect& rect, bool apply) const;

    QList<QLayoutItem*> items_;
};
