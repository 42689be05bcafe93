#include "shell/preview/PictureFitting.h"

#include <cmath>
#include <string>

SizeF FitSizeInto(SizeF area, SizeF size)
{
    if (size.width > area.width) {
        size.height -= size.height / 100 * ((size.width - area.width) / size.width * 100);
        size.width = area.width;
    }
    if (size.height > area.height) {
        size.width -= size.width / 100 * ((size.height - area.height) / size.height * 100);
        size.height = area.height;
    }
    return size;
}

BoxRect CentredBox(int clientWidth, int availableHeight, SizeF size)
{
    const double width = std::trunc(size.width);
    const double height = std::trunc(size.height);
    return {static_cast<int>(clientWidth / 2.0 - width / 2),
            static_cast<int>(availableHeight / 2.0 - height / 2), static_cast<int>(width),
            static_cast<int>(height)};
}

SizeF ZoomStepOf(SizeF imageSize)
{
    return {imageSize.width / 100 * 20, imageSize.height / 100 * 20};
}

bool ZoomBox(BoxRect& box, SizeF zoomStep, bool enlarge, int steps)
{
    int dw = static_cast<int>(zoomStep.width * steps);
    int dh = static_cast<int>(zoomStep.height * steps);
    if (!enlarge) {
        dw = -dw;
        dh = -dh;
    }
    const int width = box.width + dw;
    const int height = box.height + dh;
    if (width < 1 || height < 1)
        return false;
    box.left -= static_cast<int>((width - box.width) / 2.0);
    box.top -= static_cast<int>((height - box.height) / 2.0);
    box.width = width;
    box.height = height;
    return true;
}

Text ImageViewerCaption(const Text& fileName, SizeF imageSize, int boxWidth, int boxHeight)
{
    if (fileName.empty())
        return "图片浏览器 - 请选择一个图片文件浏览"_t;
    const auto number = [](double value) {
        return Text::FromBytes(std::to_string(static_cast<long long>(value)));
    };
    const double ratio = imageSize.width > 0 ? std::round(boxWidth / imageSize.width * 100) : 0;
    return "图片浏览器 - "_t + fileName + " - 原始："_t + number(imageSize.width) + Text(":") +
           number(imageSize.height) + "  显示："_t + number(boxWidth) + Text(":") + number(boxHeight) +
           "  比例："_t + number(ratio) + Text("%");
}
