#include "shell/preview/MediaTiming.h"

#include "core/text/Sizes.h"

#include <algorithm>

MediaTiming MediaTiming::For(int64_t lengthMs, int barWidth)
{
    MediaTiming timing;
    timing.lengthMs = std::max<int64_t>(0, lengthMs);
    const int64_t seconds = timing.lengthMs / 1000;
    timing.msPerSecond = seconds > 0 ? static_cast<double>(timing.lengthMs) / seconds : 1000;
    timing.SetBarWidth(barWidth);
    return timing;
}

void MediaTiming::SetBarWidth(int barWidth)
{
    msPerPixel = barWidth > 0 ? std::max(1.0, static_cast<double>(lengthMs) / barWidth) : 1;
}

Text MediaTiming::TotalText() const
{
    return FormatSecondsHms(lengthMs / 1000);
}

int64_t MediaTiming::ElapsedSeconds(int64_t positionMs) const
{
    return static_cast<int64_t>(positionMs / msPerSecond);
}

int MediaTiming::ProgressWidth(int64_t positionMs) const
{
    return static_cast<int>(positionMs / msPerPixel);
}

int64_t MediaTiming::PositionAtPixel(int x) const
{
    return static_cast<int64_t>(x * msPerPixel);
}

int MediaTiming::PixelOfSeconds(int64_t seconds) const
{
    return static_cast<int>(seconds * msPerSecond / msPerPixel);
}

Text MediaTiming::TimeLine(int64_t positionMs) const
{
    return "总时间 "_t + TotalText() + " 已时间 "_t + FormatSecondsHms(ElapsedSeconds(positionMs));
}
