#pragma once
// One picture through the column 图片: loaded, scaled unless a size test keeps it, cropped,
// given a picture or text watermark (or put onto a background picture), and encoded in its own
// format or the chosen one; plus the name it is saved under. Everything happens on an image that
// the caller's thread owns, so it runs on a worker; in preview mode only the picture's size is
// read and nothing is drawn.

#include "batch/columns/ImageSettings.h"
#include "core/text/Text.h"

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QSize>

#include <string>

// The watermark picture of a run, loaded once for all its rows.
struct WatermarkCache {
    bool tried = false;
    QImage picture;  // null when it could not be loaded
};

struct ImageOutcome {
    bool ok = false;
    Text reason;  // why not
    QSize originalSize;
    QSize newSize;
    Text newName;      // the saved file's name
    QImage picture;    // draw mode: the result
    QByteArray bytes;  // draw mode: the result encoded
};

// The place of a w × h rectangle in a W × H area with `margin` (the middle positions truncated);
// a rectangle larger than the area is cut to it at 0.
QRect AnchorRect(Anchor anchor, int W, int H, int w, int h, int margin);

// `fsPath` is the picture by its real bytes, `fileName` its name's text (main name and extension
// of the new name). `watermarkText` is the watermark template already expanded for the picture.
ImageOutcome TransformImage(const ImageColumnSettings& settings, const std::string& fsPath,
                            const Text& fileName, bool draw, const Text& watermarkText,
                            WatermarkCache& cache);

// TransformImage in draw mode on a worker thread while the calling (UI) thread keeps processing
// window events.
ImageOutcome DrawPictureOffThread(const ImageColumnSettings& settings, const std::string& fsPath,
                                  const Text& fileName, const Text& watermarkText, WatermarkCache& cache);

// The format a picture is saved in: the chosen one, or by the extension (bmp, jpg/jpeg, gif,
// tif/tiff; anything else PNG).
int OutputFormat(const ImageColumnSettings& settings, const Text& extension);

// The reason of a picture that cannot be read.
Text UnreadablePictureReason();
