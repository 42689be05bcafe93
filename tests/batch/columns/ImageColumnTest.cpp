// The column 图片 on real pictures: sizes and names, crop and watermarks checked by pixels, the
// formats it writes read back by outside tools, a picture that cannot be read, and undo.
#include "batch/columns/ImageTransform.h"
#include "batch/run/RunBatch.h"
#include "batch/undo/UndoEngine.h"
#include "core/image/ImageFormat.h"
#include "support/BatchTestKit.h"
#include "support/GuiApplicationForSuite.h"
#include "support/TempDir.h"
#include "support/UnprivilegedUser.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>

using namespace batchtest;
namespace fs = std::filesystem;

namespace {

// Text is drawn with the font database, which needs the GUI application (offscreen here).
class ImageColumnTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { app_ = GuiApplicationForSuite(); }
    static void TearDownTestSuite() { app_.reset(); }

    static std::unique_ptr<QGuiApplication> app_;
};
std::unique_ptr<QGuiApplication> ImageColumnTest::app_;

// A picture whose every pixel tells where it was: red x, green y.
QImage Coordinates(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, qRgb(x, y, 77));
    return image;
}

void Save(const QImage& image, const fs::path& path, const char* format = "PNG")
{
    fs::create_directories(path.parent_path());
    ASSERT_TRUE(image.save(QString::fromStdString(path.string()), format));
}

QImage Load(const fs::path& path)
{
    return QImage(QString::fromStdString(path.string()));
}

BatchRequest ImageRequest(ImageColumnSettings settings)
{
    BatchRequest request;
    request.settings = settings;
    return request;
}

ImageColumnSettings NoResize()
{
    ImageColumnSettings s;
    s.resize = false;
    s.keepName = true;
    s.keepUndo = true;
    return s;
}

std::string CommandOutput(const std::string& command)
{
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[512];
        while (size_t n = ::fread(buffer, 1, sizeof buffer, pipe))
            out.append(buffer, n);
        if (::pclose(pipe) != 0)
            out = "failed: " + out;
    }
    return out;
}

bool HaveTool(const char* tool)
{
    return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}

}  // namespace

TEST_F(ImageColumnTest, HalfSizeWithTheSizeInTheNameWritesANewPicture)
{
    TempDir root;
    RecordingHosts hosts;
    Save(Coordinates(640, 480), root / "x.png");
    ImageColumnSettings s;  // 缩放 50 %, 原文件名_尺寸
    MemoryFileList list;
    AddRows(list, root.path(), {"x.png"});
    RunBatch(hosts.services, ImageRequest(s), list, BatchMode::Preview);
    EXPECT_EQ(list.CellText(0, kColumnPreview).ToUtf8(), "x_320 × 240.png");
    EXPECT_FALSE(fs::exists(root / "x_320 × 240.png"));  // a preview writes nothing

    RunBatch(hosts.services, ImageRequest(s), list, BatchMode::Execute);
    const fs::path made = root / "x_320 × 240.png";
    ASSERT_TRUE(fs::exists(made));
    EXPECT_EQ(Load(made).size(), QSize(320, 240));
    EXPECT_EQ(Load(root / "x.png").size(), QSize(640, 480));
    EXPECT_EQ(list.CellText(0, kColumnPreview).ToUtf8(), "√");
    EXPECT_EQ(RowName(list, 0).ToUtf8(), "x_320 × 240.png");
    if (HaveTool("identify")) {
        EXPECT_EQ(CommandOutput("identify -format '%w %h' '" + made.string() + "'"), "320 240");
    }

    ASSERT_TRUE(UndoBatchRun(hosts.services, 0, list));
    EXPECT_FALSE(fs::exists(made));
    EXPECT_TRUE(fs::exists(root / "x.png"));
}

TEST_F(ImageColumnTest, SizeTestsKeepTheSize)
{
    struct Case {
        int width;
        int newWidth;
    };
    // 大于 800 × 0: a picture at least 800 wide keeps its size.
    for (const Case& c : {Case{1024, 1024}, Case{800, 800}, Case{640, 320}}) {
        ImageColumnSettings s;
        s.sizeCheck = SizeCheck::Larger;
        s.checkWidth = 800;
        TempDir root;
        Save(Coordinates(c.width, 10), root / "p.png");
        WatermarkCache cache;
        const ImageOutcome out =
            TransformImage(s, (root / "p.png").string(), Text("p.png"), false, Text(), cache);
        ASSERT_TRUE(out.ok);
        EXPECT_EQ(out.newSize.width(), c.newWidth) << c.width;
    }
}

TEST_F(ImageColumnTest, CropCutsTheAnchoredRegion)
{
    struct Case {
        const char* label;
        bool absolute;
        Anchor anchor;
        int x, y;
        QPoint expectedOrigin;
        QSize expectedSize;
    };
    const Case cases[] = {
        {"右下 32 × 32", false, Anchor::BottomRight, 0, 0, {68, 48}, {32, 32}},
        {"中间", false, Anchor::Centre, 0, 0, {34, 24}, {32, 32}},
        {"左中", false, Anchor::MiddleLeft, 0, 0, {0, 24}, {32, 32}},
        {"absolute, cut at the edge", true, Anchor::TopLeft, 90, 70, {90, 70}, {10, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TempDir root;
        RecordingHosts hosts;
        const QImage source = Coordinates(100, 80);
        Save(source, root / "p.png");
        ImageColumnSettings s = NoResize();
        s.crop = true;
        s.cropAbsolute = c.absolute;
        s.cropAnchor = c.anchor;
        s.cropX = c.x;
        s.cropY = c.y;
        MemoryFileList list;
        AddRows(list, root.path(), {"p.png"});
        RunBatch(hosts.services, ImageRequest(s), list, BatchMode::Execute);
        const QImage out = Load(root / "p.png");
        ASSERT_EQ(out.size(), c.expectedSize);
        EXPECT_EQ(out.convertToFormat(QImage::Format_RGB32),
                  source.copy(QRect(c.expectedOrigin, c.expectedSize)).convertToFormat(QImage::Format_RGB32));
    }
}

TEST_F(ImageColumnTest, PictureWatermarkGoesToItsAnchorWithItsTransparentColour)
{
    TempDir root;
    RecordingHosts hosts;
    QImage white(100, 80, QImage::Format_RGB32);
    white.fill(Qt::white);
    Save(white, root / "p.png");
    QImage mark(10, 10, QImage::Format_RGB32);
    mark.fill(Qt::red);
    mark.setPixel(5, 5, qRgb(0, 0, 255));
    Save(mark, root / "mark" / "m.png");
    ImageColumnSettings s = NoResize();
    s.watermark = true;
    s.watermarkPicture = P(root / "mark" / "m.png");
    s.watermarkAnchor = Anchor::BottomRight;
    s.margin = 5;
    s.transparentColour = qRgb(0, 0, 255);
    MemoryFileList list;
    AddRows(list, root.path(), {"p.png"});
    RunBatch(hosts.services, ImageRequest(s), list, BatchMode::Execute);
    const QImage out = Load(root / "p.png").convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(out.size(), QSize(100, 80));
    const QRect place(85, 65, 10, 10);
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 100; ++x) {
            const bool inMark = place.contains(x, y) && QPoint(x, y) != QPoint(90, 70);
            ASSERT_EQ(out.pixel(x, y), inMark ? qRgb(255, 0, 0) : qRgb(255, 255, 255)) << x << "," << y;
        }
}

TEST_F(ImageColumnTest, ChineseTextWatermarkIsDrawnInsideItsAnchoredBlock)
{
    TempDir root;
    RecordingHosts hosts;
    QImage white(200, 120, QImage::Format_RGB32);
    white.fill(Qt::white);
    Save(white, root / "p.png");
    ImageColumnSettings s = NoResize();
    s.watermark = true;
    s.textWatermark = true;
    s.watermarkText = "水印文字\r\n第二行"_t;
    s.font.family = Text("WenQuanYi Zen Hei");
    s.font.pointSize = 12;
    s.textBackColour = std::nullopt;
    s.watermarkAnchor = Anchor::TopLeft;
    s.margin = 10;
    MemoryFileList list;
    AddRows(list, root.path(), {"p.png"});
    RunBatch(hosts.services, ImageRequest(s), list, BatchMode::Execute);
    const QImage out = Load(root / "p.png").convertToFormat(QImage::Format_RGB32);
    int dark = 0;
    QRect inked;
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x)
            if (qGray(out.pixel(x, y)) < 128) {
                ++dark;
                inked |= QRect(x, y, 1, 1);
            }
    EXPECT_GT(dark, 50);
    EXPECT_GE(inked.left(), 10);
    EXPECT_GE(inked.top(), 10);
    // Two lines: ink reaches well below the first line's height.
    EXPECT_GT(inked.height(), 20);
    EXPECT_LT(inked.right(), 150);
}

TEST_F(ImageColumnTest, GifAndTiffOutputsAreValid)
{
    struct Case {
        ImageFormatCode format;
        const char* name;
        const char* tool;
    };
    for (const Case& c :
         {Case{kImageGif, "p_40 × 30.Gif", "giftext"}, Case{kImageTiff, "p_40 × 30.Tiff", "tiffinfo"}}) {
        SCOPED_TRACE(c.name);
        TempDir root;
        RecordingHosts hosts;
        Save(Coordinates(80, 60), root / "p.bmp", "BMP");
        ImageColumnSettings s;
        s.convertFormat = true;
        s.format = c.format;
        MemoryFileList list;
        AddRows(list, root.path(), {"p.bmp"});
        RunBatch(hosts.services, ImageRequest(s), list, BatchMode::Execute);
        ASSERT_TRUE(fs::exists(root / c.name));
        EXPECT_EQ(Load(root / c.name).size(), QSize(40, 30));
        if (!HaveTool(c.tool)) {
            std::printf("%s missing: the outside check is skipped\n", c.tool);
            continue;
        }
        EXPECT_EQ(CommandOutput(std::string(c.tool) + " '" + (root / c.name).string() +
                                "' >/dev/null 2>&1; echo $?"),
                  "0\n");
    }
}

TEST_F(ImageColumnTest, AnUnreadablePictureFailsItsRowUntouched)
{
    TempDir root;
    RecordingHosts hosts;
    Write(root / "broken.png", "not a picture at all");
    const auto before = TreePicture(root.path());
    ImageColumnSettings s;
    s.keepName = true;
    s.deleteSource = true;
    MemoryFileList list;
    AddRows(list, root.path(), {"broken.png"});
    RunBatch(hosts.services, ImageRequest(s), list, BatchMode::Execute);
    EXPECT_EQ(TreePicture(root.path()), before);
    EXPECT_EQ(list.CellText(0, kColumnPreview).ToUtf8(), "×");
    ASSERT_EQ(hosts.summaries.size(), 1u);
    EXPECT_EQ(hosts.summaries[0].body,
              P(root / "broken.png") + "（"_t + UnreadablePictureReason() + "）\r\n"_t);
    EXPECT_TRUE(hosts.services.History().Empty());
}

TEST_F(ImageColumnTest, UndoGivesBackAnOverwrittenOrDeletedSource)
{
    struct Case {
        const char* label;
        bool convert;
        bool deleteSource;
        const char* made;  // the new file, or "" when the source was overwritten
    };
    const Case cases[] = {
        {"overwritten in place", false, false, ""},
        {"converted to PNG, source deleted", true, true, "a.Png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TempDir root;
        RecordingHosts hosts;
        Save(Coordinates(40, 20), root / "a.BMP", "BMP");
        const std::string original = Read(root / "a.BMP");
        ImageColumnSettings s;
        s.keepName = true;
        s.convertFormat = c.convert;
        s.format = kImagePng;
        s.deleteSource = c.deleteSource;
        MemoryFileList list;
        AddRows(list, root.path(), {"a.BMP"});
        RunBatch(hosts.services, ImageRequest(s), list, BatchMode::Execute);
        EXPECT_EQ(fs::exists(root / "a.BMP"), !c.deleteSource);
        if (*c.made)
            EXPECT_EQ(Load(root / c.made).size(), QSize(20, 10));
        else
            EXPECT_EQ(Load(root / "a.BMP").size(), QSize(20, 10));
        ASSERT_TRUE(UndoBatchRun(hosts.services, 0, list));
        EXPECT_EQ(Read(root / "a.BMP"), original);
        EXPECT_EQ(std::distance(fs::directory_iterator(root.path()), fs::directory_iterator()), 1);
    }
}

// A converted picture whose source cannot be deleted (a sticky folder, the source another user's):
// the new picture stays, but the row is a failure that names the source, never √.
TEST_F(ImageColumnTest, ASourceThatCannotBeDeletedFailsItsRow)
{
    TempDir root;
    Save(Coordinates(40, 20), root / "a.BMP", "BMP");
    ASSERT_EQ(::chmod(root.path().c_str(), 01777), 0);
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to own the source while an ordinary user runs the column";
    EXPECT_TRUE(AsUnprivilegedUser([&] {
        RecordingHosts hosts;
        ImageColumnSettings s;
        s.keepName = true;
        s.convertFormat = true;
        s.format = kImagePng;
        s.deleteSource = true;
        MemoryFileList list;
        AddRows(list, root.path(), {"a.BMP"});
        RunBatch(hosts.services, ImageRequest(s), list, BatchMode::Execute);
        EXPECT_TRUE(fs::exists(root / "a.BMP"));
        EXPECT_TRUE(fs::exists(root / "a.Png"));
        EXPECT_EQ(list.CellText(0, kColumnPreview).ToUtf8(), "×");
        ASSERT_EQ(hosts.summaries.size(), 1u);
        EXPECT_NE(hosts.summaries[0].body.ToUtf8().find(S(root / "a.BMP") + "（"), std::string::npos)
            << hosts.summaries[0].body.ToUtf8();
    }));
}
