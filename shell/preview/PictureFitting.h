#pragma once
// The image viewer's arithmetic: fitting a picture into the window, centring the picture box,
// zoom steps of a fifth of the picture's size, and the caption that reports the sizes.

#include "core/text/Text.h"

struct SizeF {
    double width = 0;
    double height = 0;
};

struct BoxRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// Shrinks (never enlarges) the size into the area, keeping its aspect ratio: first the width,
// then the height, each by the percentage it is too large.
SizeF FitSizeInto(SizeF area, SizeF size);

// The box of the size (truncated) centred in an area of the client width and the available height.
BoxRect CentredBox(int clientWidth, int availableHeight, SizeF size);

// What one zoom step adds or removes: a fifth of the picture's own size.
SizeF ZoomStepOf(SizeF imageSize);

// The box after zooming by `steps` (in when enlarge): the centre stays; nothing when a side
// would fall below 1 pixel.
bool ZoomBox(BoxRect& box, SizeF zoomStep, bool enlarge, int steps);

// "图片浏览器 - name - 原始：w:h  显示：w:h  比例：p%", or the invitation to choose a picture when
// the name is empty. A picture of no size shows a ratio of 0.
Text ImageViewerCaption(const Text& fileName, SizeF imageSize, int boxWidth, int boxHeight);
