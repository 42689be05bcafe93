#pragma once
// Geometry of the information and input dialog, kept apart from the widgets so that it can be
// checked with plain numbers.

#include "core/text/Text.h"

#include <QFont>
#include <QRect>
#include <QSize>
#include <QSizeF>
#include <QString>

// The pixel height that a heading needs when wrapped at `width` pixels, counting bytes of the
// text against the average width of one byte. Unless keepMeasured is set, charSize is first reset
// to 6 x 12. Lines break at CR LF, and a text ending in CR LF has one more, empty, line. A width
// narrower than one character still fits one character per row. An empty text needs 0.
int HeadingTextHeight(const Text& text, int width, QSizeF& charSize, bool keepMeasured);

// The pixel height a frameless plain-text box `boxWidth` wide needs to show `text` whole: its
// lines as the box wraps them (at word boundaries, else anywhere) in `font`, and the document's
// margin above and below. The byte estimate above may give fewer lines than the box really wraps
// into, and it leaves out the margins; a heading is as high as the larger of the two.
int PlainTextBoxHeight(const QString& text, const QFont& font, int boxWidth, qreal documentMargin);

// Where the dialog's controls go for a client area of `client`, with margin m and the heading
// height h; the sizes of the tool frame and the two buttons are those of the form.
struct InfoDialogGeometry {
    QRect heading;
    QRect body;
    QRect toolFrame;
    QRect okButton;
    QRect cancelButton;
};
InfoDialogGeometry LayOutInfoDialog(QSize client, int margin, int headingHeight, QSize toolFrameSize,
                                    QSize okSize, QSize cancelSize);

// The client size that gives the text area the wanted size (0 or less in one dimension keeps the
// current client size there).
QSize InfoDialogClientSize(QSize current, QSizeF wanted, int margin, int headingHeight, int okHeight);
