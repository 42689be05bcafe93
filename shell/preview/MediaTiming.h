#pragma once
// The media player's arithmetic: the progress bar's scale in milliseconds per pixel, the
// milliseconds of a counted second (so that the elapsed time reaches the total at the end), and
// the time line of the status bar. A medium of no length or a bar of no width never divides by 0.

#include "core/text/Text.h"

#include <cstdint>

struct MediaTiming {
    int64_t lengthMs = 0;
    double msPerSecond = 1000;  // length ÷ whole seconds; 1000 for a medium under one second
    double msPerPixel = 1;      // length ÷ bar width, at least 1

    // For a medium of this length and a progress bar of this width.
    static MediaTiming For(int64_t lengthMs, int barWidth);
    // The bar's width changed.
    void SetBarWidth(int barWidth);

    Text TotalText() const;  // "hh:mm:ss" of the whole seconds
    int64_t ElapsedSeconds(int64_t positionMs) const;
    int ProgressWidth(int64_t positionMs) const;  // the elapsed part of the bar
    int64_t PositionAtPixel(int x) const;         // a seek to this point of the bar
    int PixelOfSeconds(int64_t seconds) const;    // where a target in seconds lies on the bar
    // "总时间 00:03:25 已时间 00:01:07".
    Text TimeLine(int64_t positionMs) const;
};
