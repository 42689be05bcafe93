#pragma once
// The bytes of a small picture file for tests that need one on disk.

#include <QBuffer>
#include <QByteArray>
#include <QImage>

#include <string>

// A PNG of width × height red pixels.
inline std::string RedPngBytes(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}
