#include "core/ui/ColorPicker.h"

#include <QColorDialog>
#include <QPixmap>

ColorPicker::ColorPicker(QWidget* parent) : QToolButton(parent)
{
    connect(this, &QToolButton::clicked, this, &ColorPicker::ChooseColor);
    ShowColor();
}

void ColorPicker::setColor(const QColor& color)
{
    if (color == color_)
        return;
    color_ = color;
    ShowColor();
    emit colorChanged(color_);
}

void ColorPicker::ChooseColor()
{
    const QColor chosen = QColorDialog::getColor(color_, this);
    if (chosen.isValid())
        setColor(chosen);
}

void ColorPicker::ShowColor()
{
    QPixmap swatch(iconSize());
    swatch.fill(color_);
    setIcon(QIcon(swatch));
}
