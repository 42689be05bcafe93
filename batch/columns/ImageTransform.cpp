#include "batch/columns/ImageTransform.h"

#include "batch/run/FailureReason.h"
#include "core/files/TypedPathBytes.h"
#include "core/image/ImageFormat.h"
#include "core/services/Threads.h"
#include "platform/RegularFile.h"

#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QImageReader>
#include <QPainter>

#include <fcntl.h>
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <future>
#include <memory>

namespace {

// A reader over the file opened by its real bytes (a name that is not valid UTF-8 included); only
// a regular file is opened, without waiting on a FIFO (openError tells why not).
struct PictureFile {
    explicit PictureFile(const std::string& fsPath)
    {
        const int fd = platform::OpenRegularFile(fsPath, openError);
        if (fd >= 0 && !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
            ::close(fd);
        reader.setDevice(&file);
    }
    QFile file;
    QImageReader reader;
    int openError = 0;
};

QImage LoadPicture(const std::string& fsPath, int& openError)
{
    PictureFile picture(fsPath);
    openError = picture.openError;
    return picture.file.isOpen() ? picture.reader.read() : QImage();
}

Text Lower(Text text)
{
    for (char& c : text.bytes())
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

Text Number(int n)
{
    return Text::FromBytes(std::to_string(n));
}

bool SizeConditionMet(int value, int limit, bool lessMode)
{
    return lessMode ? value < limit : value >= limit;
}

// Pixels of the colour become transparent.
QImage WithTransparent(QImage image, std::optional<QRgb> colour)
{
    image = image.convertToFormat(QImage::Format_ARGB32);
    if (!colour)
        return image;
    const QRgb key = *colour & 0xFFFFFF;
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if ((line[x] & 0xFFFFFF) == key)
                line[x] = 0;
    }
    return image;
}

QFont FontOf(const WatermarkFont& f)
{
    QFont font(f.family.toQString());
    font.setPointSize(std::max(f.pointSize, 1));
    font.setBold(f.bold);
    font.setItalic(f.italic);
    font.setUnderline(f.underline);
    font.setStrikeOut(f.strikeOut);
    return font;
}

std::vector<Text> TextLines(const Text& text)
{
    std::vector<Text> lines;
    const std::string& s = text.bytes();
    std::size_t start = 0;
    while (true) {
        std::size_t end = s.find('\n', start);
        std::string line = s.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(Text::FromBytes(line));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return lines;
}

void DrawTextWatermark(QImage& canvas, const ImageColumnSettings& s, const Text& text)
{
    const QFont font = FontOf(s.font);
    const QFontMetrics metrics(font, &canvas);
    const std::vector<Text> lines = TextLines(text);
    // The longest line by its bytes gives the width, as the block is measured everywhere.
    const Text& longest = *std::max_element(lines.begin(), lines.end(),
                                            [](const Text& a, const Text& b) { return a.size() < b.size(); });
    const int width = metrics.horizontalAdvance(longest.toQString());
    const int lineHeight = metrics.height();
    const QRect place = AnchorRect(s.watermarkAnchor, canvas.width(), canvas.height(), width,
                                   lineHeight * static_cast<int>(lines.size()), s.margin);
    QPainter painter(&canvas);
    if (s.textBackColour)
        painter.fillRect(place, QColor::fromRgba(*s.textBackColour));
    painter.setFont(font);
    painter.setPen(QColor::fromRgba(s.textColour));
    for (std::size_t i = 0; i < lines.size(); ++i)
        painter.drawText(QPoint(place.x(), place.y() + static_cast<int>(i) * lineHeight + metrics.ascent()),
                         lines[i].toQString());
}

// Formats without transparency get the picture over white instead of over black.
QImage ForFormat(const QImage& image, int format)
{
    if (format != kImageBmp && format != kImageJpeg)
        return image;
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    QPainter(&flat).drawImage(0, 0, image);
    return flat;
}

}  // namespace

Text UnreadablePictureReason()
{
    return "不是可读的图片"_t;
}

QRect AnchorRect(Anchor anchor, int W, int H, int w, int h, int m)
{
    int x = m;
    int y = m;
    const int right = W - w - m;
    const int bottom = H - h - m;
    const int middleX = static_cast<int>(W / 2.0 - w / 2.0);
    const int middleY = static_cast<int>(H / 2.0 - h / 2.0);
    switch (anchor) {
        case Anchor::TopLeft:
            break;
        case Anchor::BottomLeft:
            y = bottom;
            break;
        case Anchor::TopRight:
            x = right;
            break;
        case Anchor::BottomRight:
            x = right, y = bottom;
            break;
        case Anchor::MiddleLeft:
            y = middleY;
            break;
        case Anchor::MiddleRight:
            x = right, y = middleY;
            break;
        case Anchor::TopMiddle:
            x = middleX;
            break;
        case Anchor::BottomMiddle:
            x = middleX, y = bottom;
            break;
        case Anchor::Centre:
            x = middleX, y = middleY;
            break;
    }
    if (W < w)
        x = 0, w = W;
    if (H < h)
        y = 0, h = H;
    return QRect(x, y, w, h);
}

int OutputFormat(const ImageColumnSettings& settings, const Text& extension)
{
    if (settings.convertFormat)
        return std::clamp(settings.format, kImageBmp, kImagePng);
    const Text ext = Lower(extension);
    if (ext == Text("bmp"))
        return kImageBmp;
    if (ext == Text("jpg") || ext == Text("jpeg"))
        return kImageJpeg;
    if (ext == Text("gif"))
        return kImageGif;
    if (ext == Text("tif") || ext == Text("tiff"))
        return kImageTiff;
    return kImagePng;
}

ImageOutcome TransformImage(const ImageColumnSettings& s, const std::string& fsPath, const Text& fileName,
                            bool draw, const Text& watermarkText, WatermarkCache& cache)
{
    ImageOutcome out;
    const std::size_t dot = fileName.rfind('.');
    const Text mainName = dot == Text::npos ? fileName : fileName.substr(0, dot);
    const Text extension = dot == Text::npos ? Text() : fileName.substr(dot + 1);

    QImage canvas;
    int openError = 0;
    if (draw) {
        canvas = LoadPicture(fsPath, openError);
        out.originalSize = canvas.isNull() ? QSize() : canvas.size();
    } else {
        PictureFile picture(fsPath);
        openError = picture.openError;
        out.originalSize = picture.file.isOpen() ? picture.reader.size() : QSize();
    }
    if (openError || !out.originalSize.isValid()) {
        out.reason = openError ? FailureReasonOf(openError) : UnreadablePictureReason();
        return out;
    }
    int W = out.originalSize.width();
    int H = out.originalSize.height();

    if (s.resize) {
        const bool less = s.sizeCheck == SizeCheck::Smaller;
        const bool keep = s.sizeCheck != SizeCheck::None &&
                          ((s.checkWidth != 0 && SizeConditionMet(W, s.checkWidth, less)) ||
                           (s.checkHeight != 0 && SizeConditionMet(H, s.checkHeight, less)));
        if (!keep) {
            W = std::max(1, static_cast<int>(W / 100.0 * s.percent));
            H = std::max(1, static_cast<int>(H / 100.0 * s.percent));
            if (draw && canvas.size() != QSize(W, H))
                canvas = canvas.scaled(W, H, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        }
    }

    if (s.crop) {
        const int w = s.cropWidth >= 1 ? s.cropWidth : W;
        const int h = s.cropHeight >= 1 ? s.cropHeight : H;
        QRect region = s.cropAbsolute ? QRect(std::max(s.cropX, 0), std::max(s.cropY, 0), w, h)
                                      : AnchorRect(s.cropAnchor, W, H, w, h, 0);
        if (region.x() + region.width() > W)
            region.setWidth(W - region.x());
        if (region.y() + region.height() > H)
            region.setHeight(H - region.y());
        if (region.width() < 1 || region.height() < 1) {
            out.reason = "截取区域在图片之外"_t;
            return out;
        }
        if (draw)
            canvas = canvas.copy(region);
        W = region.width();
        H = region.height();
    }

    if (s.watermark && !s.textWatermark && (draw || s.asBackground)) {
        if (!cache.tried) {
            cache.tried = true;
            int watermarkError = 0;
            cache.picture = LoadPicture(TypedPathBytes(s.watermarkPicture), watermarkError);
        }
        if (cache.picture.isNull()) {
            out.reason = "水印图像不能读取"_t;
            return out;
        }
        const int w0 = cache.picture.width();
        const int h0 = cache.picture.height();
        if (s.asBackground) {
            if (draw) {
                QImage background = cache.picture.convertToFormat(QImage::Format_ARGB32);
                const QRect place = AnchorRect(s.watermarkAnchor, w0, h0, W, H, s.margin);
                QPainter(&background)
                    .drawImage(place.topLeft(), WithTransparent(canvas, s.transparentColour));
                canvas = background;
            }
            W = w0;
            H = h0;
        } else {
            canvas = canvas.convertToFormat(QImage::Format_ARGB32);
            const QRect place = AnchorRect(s.watermarkAnchor, W, H, w0, h0, s.margin);
            QPainter(&canvas).drawImage(place.topLeft(), WithTransparent(cache.picture, s.transparentColour));
        }
    } else if (s.watermark && s.textWatermark && draw) {
        canvas = canvas.convertToFormat(QImage::Format_ARGB32);
        DrawTextWatermark(canvas, s, watermarkText);
    }

    static const char* const kFormatNames[] = {"Bmp", "Jpg", "Gif", "Tiff", "Png"};
    const int format = OutputFormat(s, extension);
    const Text newExtension = s.convertFormat ? Text::FromBytes(kFormatNames[format - 1]) : extension;
    out.newName = mainName;
    if (!s.keepName)
        out.newName += Text("_") + Number(W) + " × "_t + Number(H);
    if (!newExtension.empty() || s.convertFormat)
        out.newName += Text(".") + newExtension;
    out.newSize = QSize(W, H);

    if (draw) {
        out.picture = ForFormat(canvas, format);
        const std::optional<QByteArray> bytes = EncodeImage(out.picture, format);
        if (!bytes) {
            out.reason = "图片编码失败"_t;
            return out;
        }
        out.bytes = *bytes;
    }
    out.ok = true;
    return out;
}

ImageOutcome DrawPictureOffThread(const ImageColumnSettings& settings, const std::string& fsPath,
                                  const Text& fileName, const Text& watermarkText, WatermarkCache& cache)
{
    auto drawing = std::async(std::launch::async, [&] {
        return TransformImage(settings, fsPath, fileName, true, watermarkText, cache);
    });
    while (drawing.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready)
        ProcessPendingEvents();
    return drawing.get();
}
