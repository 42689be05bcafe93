// Counts, size, attributes, type and font names, pictures and media lengths of the row's file.
#include "support/ExpandTestSupport.h"
#include "support/SourceTree.h"
#include "support/TempDir.h"

#include <QImage>
#include <QImageWriter>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

namespace {

TEST_F(ExpandTest, CountsOfTheDecodedText)
{
    TempDir dir;
    // GBK text: 中文ab, CR LF, x.
    WriteFileBytes(dir / "a.txt",
                   "\xD6\xD0\xCE\xC4"
                   "ab\r\nx");
    WriteFileBytes(dir / "spaces.txt", "a b\r\nabab aaa");
    WriteFileBytes(dir / "many.txt", std::string(1234, ' '));
    WriteFileBytes(dir / "utf8.txt",
                   "\xEF\xBB\xBF"
                   "\xE4\xB8\xAD"
                   " \xE4\xB8\xAD\r\n");  // BOM, 中 中, CR LF
    struct Case {
        int slot;
        std::vector<const char*> parameters;
        const char* file;
        const char* expected;
    };
    const Case cases[] = {
        {18, {"1", "真", "真"}, "a.txt", "6"},
        {18, {"1", "假", "真"}, "a.txt", "7"},  // a line break counts two on the line-by-line path
        {18, {"0", "假", "假"}, "spaces.txt", "9"},
        {18, {"0", "真", "真"}, "utf8.txt", "4"},
        {19, {"0"}, "a.txt", "2"},
        {19, {"0"}, "utf8.txt", "1"},
        {20, {"0"}, "spaces.txt", "2"},
        {21, {"0", "ab"}, "spaces.txt", "2"},
        {21, {"0", "aa"}, "spaces.txt", "1"},
        {21, {"0", "AB", "真"}, "spaces.txt", "2"},
        {21, {"0", "AB", "假"}, "spaces.txt", "0"},
        {21, {"0", ""}, "spaces.txt", "0"},
        {18, {"2", "真", "真"}, "a.txt", "六"},
        {18, {"1", "真", "真"}, "missing.txt", "0"},
        // 处理 is read as a byte: 258 is 2 and -254 is 2 (Chinese numerals), 257 is 1.
        {18, {"258", "真", "真"}, "a.txt", "六"},
        {18, {"-254", "真", "真"}, "a.txt", "六"},
        {20, {"257"}, "many.txt", "1,234"},
    };
    for (const Case& c : cases) {
        std::vector<Text> parameters;
        for (const char* p : c.parameters)
            parameters.push_back(Text::FromUtf8(p));
        SetRoot(c.slot, parameters);
        const Text reference = Text("[") + RootOf(c.slot).name + Text("]");
        EXPECT_EQ(Expand(reference, P(dir / c.file)).ToUtf8(), c.expected)
            << RootOf(c.slot).name.ToUtf8() << " " << c.file;
    }
}

TEST_F(ExpandTest, SizeAttributesAndTypeName)
{
    TempDir dir;
    const auto big = dir / "big.bin";
    WriteFileBytes(big, "");
    std::filesystem::resize_file(big, 5000000000ull);  // sparse
    WriteFileBytes(dir / "ro.txt", "x");
    ::chmod((dir / "ro.txt").c_str(), 0444);
    std::filesystem::create_directory(dir / "sub.d");

    SetRoot(22, {Text("2")});
    EXPECT_EQ(Expand("[大小]"_t, P(big)), Text("5,000,000,000"));
    SetRoot(22, {Text("1")});
    EXPECT_EQ(Expand("[大小]"_t, P(big)), Text("4.66 GB"));
    SetRoot(22, {Text("0")});
    EXPECT_EQ(Expand("[大小]"_t, P(dir / "missing")), Text("-1"));
    EXPECT_EQ(Expand("[大小]"_t, P(dir / "sub.d")), Text("0")) << "a folder is found, and has no size";

    // The default definition describes the bits, separated by one space.
    EXPECT_EQ(Expand("[属性值]"_t, P(dir / "ro.txt")), "只读"_t);
    EXPECT_EQ(Expand("[属性值]"_t, P(dir / "sub.d")), "目录"_t);
    EXPECT_EQ(Expand("[属性值]"_t, P(dir / "missing")), "只读 隐藏 系统 目录 存档"_t);
    SetRoot(23, {"假"_t});
    EXPECT_EQ(Expand("[属性值]"_t, P(dir / "ro.txt")), Text("1"));
    EXPECT_EQ(Expand("[属性值]"_t, P(dir / "missing")), Text("-1"));

    EXPECT_EQ(Expand("[类型信息]"_t, P(dir / "sub.d")), "文件夹"_t);
    EXPECT_EQ(Expand("[类型信息]"_t, P(dir / "missing")),
              "文件夹"_t);  // an unreadable path counts as a folder
    WriteFileBytes(dir / "README", "x");
    EXPECT_EQ(Expand("[类型信息]"_t, P(dir / "README")), "未知文件类型"_t);
    WriteFileBytes(dir / "a.zzqqx", "x");
    EXPECT_EQ(Expand("[类型信息]"_t, P(dir / "a.zzqqx")), "未知文件类型"_t);
    WriteFileBytes(dir / "a.png", "x");
    EXPECT_NE(Expand("[类型信息]"_t, P(dir / "a.png")), "未知文件类型"_t);
}

TEST_F(ExpandTest, FontNamePrefersTheChineseFamily)
{
    const std::filesystem::path font = "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc";
    if (!std::filesystem::exists(font))
        GTEST_SKIP() << "fonts-wqy-zenhei is not installed";
    EXPECT_EQ(Expand("[字体名称]"_t, P(font)), "文泉驿正黑"_t);
    // A file that is not there is looked up among the installed fonts by its name.
    EXPECT_EQ(Expand("[字体名称]"_t, Text("/nowhere/wqy-zenhei.ttc")), "文泉驿正黑"_t);
    TempDir dir;
    WriteFileBytes(dir / "not-a-font.ttf", "plain text");
    EXPECT_EQ(Expand("<[字体名称]>"_t, P(dir / "not-a-font.ttf")), Text("<>"));
}

// The size as ImageMagick's identify reports it, or nothing when it is missing.
std::optional<std::string> IdentifySize(const std::filesystem::path& file)
{
    if (::access("/usr/bin/identify", X_OK) != 0)
        return std::nullopt;
    TempDir out;
    const std::string command = "/usr/bin/identify -format '%w %h' '" + file.string() + "[0]' > '" +
                                (out / "size").string() + "' 2>/dev/null";
    if (std::system(command.c_str()) != 0)
        return std::nullopt;
    return ReadFileBytes(out / "size");
}

TEST_F(ExpandTest, PictureSizesAgreeWithIdentify)
{
    TempDir dir;
    struct Picture {
        const char* name;
        const char* format;
        int width, height;
    };
    const Picture pictures[] = {
        {"a.png", "png", 640, 480},
        {"b.jpg", "jpeg", 31, 17},
        {"c.bmp", "bmp", 3, 200},
        {"d.tif", "tiff", 12, 34},
    };
    for (const Picture& p : pictures) {
        QImage image(p.width, p.height, QImage::Format_RGB32);
        image.fill(Qt::red);
        QImageWriter writer(QString::fromUtf8((dir / p.name).string()), p.format);
        if (!writer.write(image)) {
            ADD_FAILURE() << "cannot write " << p.name << ": " << writer.errorString().toStdString();
            continue;
        }
        const Text value = Expand("[图片宽度]x[图片高度]"_t, P(dir / p.name));
        EXPECT_EQ(value.ToUtf8(), std::to_string(p.width) + "x" + std::to_string(p.height)) << p.name;
        if (const auto identified = IdentifySize(dir / p.name)) {
            EXPECT_EQ(*identified, std::to_string(p.width) + " " + std::to_string(p.height)) << p.name;
        }
    }
    // No writer for GIF here: a small picture made once with ImageMagick.
    EXPECT_EQ(Expand("[图片宽度]x[图片高度]"_t, P(::FixturePath("naming/picture-90x45.gif"))), Text("90x45"));
    WriteFileBytes(dir / "fake.png", "not a picture");
    EXPECT_EQ(Expand("[图片宽度]x[图片高度]"_t, P(dir / "fake.png")), Text("0x0"));
    EXPECT_EQ(Expand("[图片宽度]"_t, P(dir / "missing.png")), Text("0"));
}

}  // namespace
