#include "core/image/ImageFormat.h"

#include "core/image/GifEncoder.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>

namespace {

const char* WriterFormat(int format)
{
    switch (format) {
        case kImageBmp:
            return "bmp";
        case kImageJpeg:
            return "jpeg";
        case kImageTiff:
            return "tiff";
        case kImagePng:
            return "png";
        default:
            return nullptr;
    }
}

std::optional<QByteArray> Encode(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (!writer.write(image) || bytes.isEmpty())
        return std::nullopt;
    return bytes;
}

}  // namespace

bool ConvertImageFormat(const QByteArray& picture, int format, QByteArray& encoded)
{
    if (picture.size() < 3)
        return false;
    const char* writerFormat = WriterFormat(format);
    if (!writerFormat && format != kImageGif)
        return false;

    QBuffer input;
    input.setData(picture);
    input.open(QIODevice::ReadOnly);
    QImageReader reader(&input);
    QImage image = reader.read();
    if (image.isNull())
        return false;

    const std::optional<QByteArray> bytes = EncodeImage(image, format);
    if (!bytes)
        return false;
    encoded = *bytes;
    return true;
}

std::optional<QByteArray> EncodeImage(const QImage& image, int format)
{
    if (format == kImageGif)
        return EncodeGif(image);
    const char* writerFormat = WriterFormat(format);
    if (!writerFormat)
        return std::nullopt;
    return Encode(image, writerFormat);
}
