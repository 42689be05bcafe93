#pragma once
// The settings record of the column 图片, as its panel hands it to the run and to the panel's
// preview.

#include "core/image/ImageFormat.h"
#include "core/text/Text.h"
#include "platform/DesktopCjkFont.h"

#include <QRgb>

#include <optional>

// Where a rectangle goes in an area: 左上, 左下, 右上, 右下, 左中, 右中, 上中, 下中, 中间.
enum class Anchor : int {
    TopLeft,
    BottomLeft,
    TopRight,
    BottomRight,
    MiddleLeft,
    MiddleRight,
    TopMiddle,
    BottomMiddle,
    Centre
};

// 组合框不检查: 不检查, 小于, 大于; the picture keeps its size when it is smaller / not smaller.
enum class SizeCheck : int { None = 0, Smaller, Larger };

struct WatermarkFont {
    Text family = Text::FromUtf8(DesktopCjkFontFamily());
    int pointSize = 9;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
};

struct ImageColumnSettings {
    bool resize = true;
    int percent = 50;
    SizeCheck sizeCheck = SizeCheck::None;
    int checkWidth = 0;  // 0: no width test
    int checkHeight = 0;

    bool crop = false;
    bool cropAbsolute = false;  // 绝对位置 at (cropX, cropY); else 相对矩形 placed by cropAnchor
    Anchor cropAnchor = Anchor::TopLeft;
    int cropX = 0, cropY = 0, cropWidth = 32, cropHeight = 32;  // a size below 1: all of it

    bool watermark = false;
    int margin = 5;
    bool textWatermark = false;  // 文字水印; else 图像水印
    Anchor watermarkAnchor = Anchor::BottomRight;
    Text watermarkPicture;
    std::optional<QRgb> transparentColour;  // drawn transparent in a watermark picture
    bool asBackground = false;              // the watermark picture under the converted one
    Text watermarkText;                     // a template; lines broken by CR LF
    WatermarkFont font;
    QRgb textColour = 0xFF000000;
    std::optional<QRgb> textBackColour = 0xFFFFFFFF;  // none: transparent

    bool convertFormat = false;
    ImageFormatCode format = kImageBmp;  // 组合框格式 lists the codes in order from kImageBmp
    bool keepName = false;               // else the name gets "_" W " × " H
    bool deleteSource = false;
    bool keepUndo = true;
};
