#pragma once
// A colour picker control: a button that shows its colour and opens the colour dialog.

#include <QColor>
#include <QToolButton>

class ColorPicker : public QToolButton {
    Q_OBJECT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged USER true)
public:
    explicit ColorPicker(QWidget* parent = nullptr);

    QColor color() const { return color_; }
    void setColor(const QColor& color);

signals:
    void colorChanged(const QColor& color);

private:
    void ChooseColor();
    void ShowColor();

    QColor color_ = Qt::black;
};
