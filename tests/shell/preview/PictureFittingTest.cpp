// The image viewer's fitting, zoom steps and caption.

#include "shell/preview/PictureFitting.h"

#include <gtest/gtest.h>

TEST(PictureFitting, FitsByWidthThenHeightAndNeverEnlarges)
{
    struct Case {
        SizeF area, size, fitted;
    };
    for (const Case& c :
         {Case{{700, 372}, {800, 600}, {496, 372}}, Case{{700, 372}, {100, 50}, {100, 50}},
          Case{{700, 800}, {800, 600}, {700, 525}}, Case{{100, 100}, {50, 400}, {12.5, 100}}}) {
        const SizeF fitted = FitSizeInto(c.area, c.size);
        EXPECT_DOUBLE_EQ(fitted.width, c.fitted.width) << c.size.width << "x" << c.size.height;
        EXPECT_DOUBLE_EQ(fitted.height, c.fitted.height) << c.size.width << "x" << c.size.height;
    }
    const BoxRect box = CentredBox(700, 372, {496, 372});
    EXPECT_EQ(box.left, 102);
    EXPECT_EQ(box.top, 0);
}

TEST(PictureFitting, ZoomStepsKeepTheCentreAndStopBeforeASideVanishes)
{
    BoxRect box{10, 10, 100, 50};
    ASSERT_TRUE(ZoomBox(box, ZoomStepOf({100, 50}), true, 1));
    EXPECT_EQ(box.width, 120);
    EXPECT_EQ(box.height, 60);
    EXPECT_EQ(box.left, 0);
    EXPECT_EQ(box.top, 5);

    BoxRect small{0, 0, 10, 10};
    for (int expected : {8, 6, 4, 2}) {
        ASSERT_TRUE(ZoomBox(small, ZoomStepOf({10, 10}), false, 1));
        EXPECT_EQ(small.width, expected);
    }
    EXPECT_FALSE(ZoomBox(small, ZoomStepOf({10, 10}), false, 1)) << "a side of 0 is refused";
    EXPECT_EQ(small.width, 2);
}

TEST(PictureFitting, CaptionReportsOwnAndShownSizeAndTheRoundedRatio)
{
    EXPECT_EQ(ImageViewerCaption("p.png"_t, {800, 600}, 496, 372),
              "图片浏览器 - p.png - 原始：800:600  显示：496:372  比例：62%"_t);
    EXPECT_EQ(ImageViewerCaption("p.png"_t, {0, 0}, 0, 0),
              "图片浏览器 - p.png - 原始：0:0  显示：0:0  比例：0%"_t);
    EXPECT_EQ(ImageViewerCaption(Text(), {}, 0, 0), "图片浏览器 - 请选择一个图片文件浏览"_t);
}
