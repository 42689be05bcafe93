#pragma once
// Re-encoding a picture held in memory into another file format, with each encoder's default
// settings. Decodes whatever the image readers know (at least BMP, JPEG, GIF, TIFF and PNG);
// of a picture with several frames or pages, the first is used. Safe on any thread.

#include <QByteArray>

#include <optional>

class QImage;

// The format numbers callers store and pass (the image column, the viewer, the tag column).
enum ImageFormatCode : int {
    kImageBmp = 1,
    kImageJpeg = 2,
    kImageGif = 3,
    kImageTiff = 4,
    kImagePng = 5,
};

// Encodes `picture` in `format` into `encoded`. Returns false, leaving `encoded` untouched, when
// the picture has fewer than 3 bytes or cannot be decoded, the format number is unknown, or the
// encoder fails.
bool ConvertImageFormat(const QByteArray& picture, int format, QByteArray& encoded);

// Encodes a decoded picture in `format`; nothing when the format number is unknown or the encoder
// fails.
std::optional<QByteArray> EncodeImage(const QImage& image, int format);
