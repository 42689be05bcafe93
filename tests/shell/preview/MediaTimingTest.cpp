// The media player's time line and progress scale.

#include "shell/preview/MediaTiming.h"

#include <gtest/gtest.h>

TEST(MediaTiming, ACountedSecondStretchesSoTheEndReadsTheTotal)
{
    const MediaTiming timing = MediaTiming::For(5500, 272);
    EXPECT_DOUBLE_EQ(timing.msPerSecond, 1100);
    EXPECT_EQ(timing.TotalText(), Text("00:00:05"));
    EXPECT_EQ(timing.TimeLine(5500), "总时间 00:00:05 已时间 00:00:05"_t);
    EXPECT_EQ(timing.TimeLine(2750), "总时间 00:00:05 已时间 00:00:02"_t);
    EXPECT_EQ(timing.ProgressWidth(5500), 272);
    EXPECT_EQ(timing.PositionAtPixel(136), 2750);
}

TEST(MediaTiming, ShortMediaAndNarrowBarsNeverDivideByZero)
{
    struct Case {
        int64_t lengthMs;
        int barWidth;
        double msPerSecond, msPerPixel;
    };
    for (const Case& c : {Case{0, 272, 1000, 1}, Case{800, 272, 1000, 2.9411764705882355},
                          Case{5500, 0, 1100, 1}, Case{100, 272, 1000, 1}}) {
        const MediaTiming timing = MediaTiming::For(c.lengthMs, c.barWidth);
        EXPECT_DOUBLE_EQ(timing.msPerSecond, c.msPerSecond) << c.lengthMs << " ms, " << c.barWidth << " px";
        EXPECT_DOUBLE_EQ(timing.msPerPixel, c.msPerPixel) << c.lengthMs << " ms, " << c.barWidth << " px";
        EXPECT_GE(timing.ProgressWidth(c.lengthMs), 0);
    }
    EXPECT_EQ(MediaTiming::For(0, 272).TimeLine(0), "总时间 00:00:00 已时间 00:00:00"_t);
}
