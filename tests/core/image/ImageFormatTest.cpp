#include "core/image/ImageFormat.h"
#include "support/SourceTree.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QImageReader>

#include <array>
#include <cstdio>
#include <memory>

namespace {

std::string FixturePath(const std::string& name)
{
    return ::FixturePath(std::filesystem::path("coreui") / name).string();
}

QByteArray Fixture(const std::string& name)
{
    const std::string bytes = ReadFileBytes(FixturePath(name));
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// ImageMagick's "format width height" of a file; the path goes through the environment.
std::string IdentifyReport(const std::string& path)
{
    setenv("ZB_IMAGE_PATH", path.c_str(), 1);
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(
        popen("identify -format '%m %w %h' \"$ZB_IMAGE_PATH\" 2>&1", "r"), pclose);
    std::string report;
    std::array<char, 512> buffer{};
    while (pipe && fgets(buffer.data(), buffer.size(), pipe.get()))
        report += buffer.data();
    return report;
}

QByteArray FormatOf(QByteArray bytes)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return QImageReader::imageFormat(&buffer);
}

QImage Decode(const QByteArray& bytes)
{
    QImage image;
    image.loadFromData(bytes);
    return image;
}

const struct {
    int format;
    const char* qtName;
    const char* magick;  // BMP3: the Windows bitmap with the common 40-byte header
    const char* extension;
} kFormats[] = {
    {kImageBmp, "bmp", "BMP3", "bmp"}, {kImageJpeg, "jpeg", "JPEG", "jpg"},
    {kImageGif, "gif", "GIF", "gif"},  {kImageTiff, "tiff", "TIFF", "tif"},
    {kImagePng, "png", "PNG", "png"},
};

TEST(ImageFormat, PngConvertsToEveryFormatAndIdentifyAgrees)
{
    const QByteArray png = Fixture("picture.png");
    ASSERT_FALSE(png.isEmpty());
    const bool haveIdentify = std::system("command -v identify >/dev/null 2>&1") == 0;
    TempDir dir;
    for (const auto& f : kFormats) {
        QByteArray encoded;
        ASSERT_TRUE(ConvertImageFormat(png, f.format, encoded)) << f.magick;
        const QImage decoded = Decode(encoded);
        EXPECT_EQ(decoded.size(), QSize(37, 23)) << f.magick;
        EXPECT_EQ(FormatOf(encoded), QByteArray(f.qtName));
        if (!haveIdentify)
            continue;
        const std::string path = (dir / (std::string("out.") + f.extension)).string();
        WriteFileBytes(path, encoded.toStdString());
        EXPECT_EQ(IdentifyReport(path), std::string(f.magick) + " 37 23");
    }
    if (!haveIdentify)
        GTEST_SKIP() << "identify (package imagemagick) is not installed; checked with Qt only";
}

TEST(ImageFormat, LosslessFormatsKeepThePixels)
{
    const QImage original = Decode(Fixture("picture.png")).convertToFormat(QImage::Format_ARGB32);
    // BMP keeps no transparency; the fixture has more than 256 colours, so GIF is checked on its
    // transparent corner only.
    const struct {
        int format;
        bool exactColours;
        bool keepsAlpha;
    } cases[] = {{kImageBmp, true, false},
                 {kImageTiff, true, true},
                 {kImagePng, true, true},
                 {kImageGif, false, true}};
    for (const auto& c : cases) {
        QByteArray encoded;
        ASSERT_TRUE(ConvertImageFormat(Fixture("picture.png"), c.format, encoded));
        const QImage back = Decode(encoded).convertToFormat(QImage::Format_ARGB32);
        if (c.keepsAlpha) {
            EXPECT_EQ(qAlpha(back.pixel(0, 0)), 0) << c.format;
        }
        EXPECT_EQ(qAlpha(back.pixel(10, 10)), 255) << c.format;
        if (c.exactColours) {
            EXPECT_EQ(back.pixel(20, 15), original.pixel(20, 15)) << c.format;
        }
    }
}

TEST(ImageFormat, GifOfFewColoursIsExact)
{
    QImage image(5, 4, QImage::Format_RGB32);
    image.fill(qRgb(10, 200, 30));
    image.setPixel(2, 1, qRgb(255, 0, 0));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    QByteArray gif;
    ASSERT_TRUE(ConvertImageFormat(png, kImageGif, gif));
    const QImage back = Decode(gif).convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(back, image);
}

TEST(ImageFormat, FailuresLeaveTheOutputAlone)
{
    const QByteArray png = Fixture("picture.png");
    const struct {
        QByteArray picture;
        int format;
    } cases[] = {
        {QByteArray("BM"), kImageBmp},
        {QByteArray("not a picture at all"), kImagePng},
        {png.left(png.size() / 3), kImageJpeg},
        {png, 0},
        {png, 6},
    };
    for (const auto& c : cases) {
        QByteArray encoded("unchanged");
        EXPECT_FALSE(ConvertImageFormat(c.picture, c.format, encoded)) << c.format;
        EXPECT_EQ(encoded, QByteArray("unchanged"));
    }
}

}  // namespace
