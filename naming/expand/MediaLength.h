#pragma once
// The playing time of an audio or video file, read by libavformat from the container without a
// player, so it is safe on any thread.

#include "core/text/Text.h"

#include <cstdint>

// The length in milliseconds; -1 when the file cannot be opened as media or states no length.
int64_t MediaLengthMilliseconds(const std::string& fsPath);

// The picture size of an image file in pixels, read by the image readers without a window;
// nothing (0 x 0) when the file is not a readable picture.
struct PictureSize {
    int width = 0;
    int height = 0;
};
PictureSize ReadPictureSize(const std::string& fsPath);
