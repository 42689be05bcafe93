#pragma once
// GIF encoding through giflib: one frame, a palette of at most 256 colours found from the
// picture, and fully transparent pixels kept transparent.

#include <QByteArray>
#include <QImage>

#include <optional>

std::optional<QByteArray> EncodeGif(const QImage& image);
