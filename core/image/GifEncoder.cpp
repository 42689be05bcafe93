#include "core/image/GifEncoder.h"

#include <gif_lib.h>

#include <vector>

namespace {

int WriteToByteArray(GifFileType* gif, const GifByteType* data, int length)
{
    static_cast<QByteArray*>(gif->UserData)->append(reinterpret_cast<const char*>(data), length);
    return length;
}

// giflib wants a palette whose size is a power of two from 2 to 256.
int PaletteBits(int colours)
{
    int bits = 1;
    while ((1 << bits) < colours)
        ++bits;
    return bits;
}

}  // namespace

std::optional<QByteArray> EncodeGif(const QImage& image)
{
    if (image.isNull() || image.width() > 0xFFFF || image.height() > 0xFFFF)
        return std::nullopt;
    const QImage source =
        image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    QImage indexed = source.convertToFormat(QImage::Format_Indexed8);
    const QList<QRgb> table = indexed.colorTable();
    if (indexed.isNull() || table.isEmpty() || table.size() > 256)
        return std::nullopt;

    // Every palette entry that is mostly transparent maps to one transparent index.
    int transparent = -1;
    std::vector<GifPixelType> remap(table.size());
    for (int i = 0; i < table.size(); ++i) {
        remap[i] = static_cast<GifPixelType>(i);
        if (qAlpha(table[i]) < 128) {
            if (transparent < 0)
                transparent = i;
            remap[i] = static_cast<GifPixelType>(transparent);
        }
    }

    const int bits = PaletteBits(static_cast<int>(table.size()));
    std::vector<GifColorType> colours(1u << bits, GifColorType{0, 0, 0});
    for (int i = 0; i < table.size(); ++i)
        colours[i] =
            GifColorType{static_cast<GifByteType>(qRed(table[i])), static_cast<GifByteType>(qGreen(table[i])),
                         static_cast<GifByteType>(qBlue(table[i]))};
    ColorMapObject* map = GifMakeMapObject(1 << bits, colours.data());
    if (!map)
        return std::nullopt;

    QByteArray bytes;
    int error = 0;
    GifFileType* gif = EGifOpen(&bytes, WriteToByteArray, &error);
    bool ok = gif != nullptr;
    if (ok) {
        EGifSetGifVersion(gif, transparent >= 0);
        ok = EGifPutScreenDesc(gif, image.width(), image.height(), bits, 0, map) != GIF_ERROR;
    }
    if (ok && transparent >= 0) {
        const GifByteType control[4] = {0x01, 0, 0, static_cast<GifByteType>(transparent)};
        ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, sizeof control, control) != GIF_ERROR;
    }
    if (ok)
        ok = EGifPutImageDesc(gif, 0, 0, image.width(), image.height(), false, nullptr) != GIF_ERROR;
    std::vector<GifPixelType> line(image.width());
    for (int y = 0; ok && y < indexed.height(); ++y) {
        const uchar* row = indexed.constScanLine(y);
        for (int x = 0; x < indexed.width(); ++x)
            line[x] = remap[row[x]];
        ok = EGifPutLine(gif, line.data(), image.width()) != GIF_ERROR;
    }
    GifFreeMapObject(map);
    // Closing writes the trailer and frees the file, also after a failed write.
    if (gif && EGifCloseFile(gif, &error) == GIF_ERROR)
        ok = false;
    if (!ok || bytes.isEmpty())
        return std::nullopt;
    return bytes;
}
