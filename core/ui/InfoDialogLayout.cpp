#include "core/ui/InfoDialogLayout.h"

#include <QTextLayout>

#include <cmath>

int HeadingTextHeight(const Text& text, int width, QSizeF& charSize, bool keepMeasured)
{
    if (!keepMeasured)
        charSize = QSizeF(6, 12);
    if (text.empty())
        return 0;
    long long perLine = charSize.width() > 0 ? static_cast<long long>(width / charSize.width()) : 1;
    if (perLine < 1)
        perLine = 1;
    long long rows = 0;
    const Text lineBreak("\r\n");
    for (Text::size_type start = 0;;) {
        const Text::size_type end = text.find(lineBreak, start);
        const long long length = static_cast<long long>((end == Text::npos ? text.size() : end) - start);
        rows += length == 0 ? 1 : (length + perLine - 1) / perLine;
        if (end == Text::npos)
            break;
        start = end + lineBreak.size();
    }
    return static_cast<int>(charSize.height() * static_cast<double>(rows));
}

int PlainTextBoxHeight(const QString& text, const QFont& font, int boxWidth, qreal documentMargin)
{
    // As the plain-text box lays out each paragraph: the wrap width is the box less its margins,
    // and every line's height includes its leading.
    const qreal lineWidth = std::max<qreal>(1, boxWidth - 2 * documentMargin);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    qreal height = 0;
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        QTextLayout layout(paragraph, font);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLeadingIncluded(true);
            line.setLineWidth(lineWidth);
            height += line.height();
        }
        layout.endLayout();
    }
    return static_cast<int>(std::ceil(height + 2 * documentMargin));
}

InfoDialogGeometry LayOutInfoDialog(QSize client, int m, int h, QSize toolFrameSize, QSize okSize,
                                    QSize cancelSize)
{
    InfoDialogGeometry g;
    const int cw = client.width();
    const int ch = client.height();
    g.heading = QRect(m, m, cw - 2 * m, h);
    const int bodyTop = m + h + m;
    g.body = QRect(m, bodyTop, g.heading.width(), ch - bodyTop - toolFrameSize.height());
    g.toolFrame = QRect(QPoint(m, bodyTop + g.body.height()), toolFrameSize);
    const int buttonTop = g.toolFrame.top() + toolFrameSize.height() / 2 - cancelSize.height() / 2;
    g.cancelButton = QRect(QPoint(cw - m - cancelSize.width(), buttonTop), cancelSize);
    g.okButton = QRect(QPoint(g.cancelButton.left() - okSize.width(), buttonTop), okSize);
    return g;
}

QSize InfoDialogClientSize(QSize current, QSizeF wanted, int m, int headingHeight, int okHeight)
{
    QSize client = current;
    if (std::abs(wanted.width()) > 1e-7)
        client.setWidth(static_cast<int>(wanted.width()) + 2 * m);
    if (std::abs(wanted.height()) > 1e-7)
        client.setHeight(headingHeight + 2 * m + static_cast<int>(wanted.height()) + 3 * m + okHeight);
    return client;
}
