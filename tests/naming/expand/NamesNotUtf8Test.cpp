// Content placeholders of a file whose name is not valid UTF-8 (a GBK name from a Windows archive).
// Its text shows "?" for the bytes that do not convert, and a file may really be named that text:
// the placeholders must read the file by its real bytes, never the stranger named like its text.
#include "support/ExpandTestSupport.h"
#include "support/SourceTree.h"
#include "support/TempDir.h"
#include "tags/TagEngine.h"

#include <filesystem>

namespace {

namespace fs = std::filesystem;

struct ContentCase {
    const char* templateText;
    std::string extension;
    std::string realContent;
    std::string strangerContent;
};

std::string TaggedSong(const Text& artist)
{
    TempDir dir;
    const fs::path song = dir / "song.mp3";
    WriteFileBytes(song, std::string(256, '\0'));
    TagRecord tags;
    tags.artist = artist;
    tags.title = "标题"_t;
    EXPECT_TRUE(TagEngine().WriteId3v2(song.string(), tags));
    return ReadFileBytes(song);
}

}  // namespace

TEST_F(ExpandTest, ContentPlaceholdersReadANameThatIsNotUtf8ByItsBytes)
{
    const std::string picture = ReadFileBytes(::FixturePath("naming/picture-90x45.gif"));
    const std::string media = ReadFileBytes(::FixturePath("naming/silence-2.5s.mp3"));
    const ContentCase cases[] = {
        {"[内容Md5]", ".txt", "real", "stranger"},
        {"[大小]", ".txt", "the real content", "x"},
        {"[指定行号]", ".txt", "first line\r\nsecond\r\n", "stranger\r\n"},
        {"[图片宽度]x[图片高度]", ".gif", picture, "not a picture"},
        {"[媒体时长]", ".mp3", media, "not media"},
        {"[曲目标签]", ".mp3", TaggedSong(Text("Real")), TaggedSong(Text("Stranger"))},
    };
    for (const ContentCase& c : cases) {
        TempDir dir;
        const std::string gbkName = "\xb3\xa3\xd3\xc3" + c.extension;  // "常用" in GBK
        const Text shown = P(dir / gbkName);
        ASSERT_NE(shown.ToFsName(), (dir / gbkName).string()) << "the text does not give the bytes back";
        WriteFileBytes(dir / gbkName, c.realContent);
        WriteFileBytes(shown.ToFsName(), c.strangerContent);  // the file its text names
        WriteFileBytes(dir / ("same" + c.extension), c.realContent);

        const Text got = engine.ExpandPlaceholders(Text::FromUtf8(c.templateText),
                                                   RowPath(shown, (dir / gbkName).string()));
        EXPECT_EQ(got, Expand(Text::FromUtf8(c.templateText), P(dir / ("same" + c.extension))))
            << c.templateText;
        EXPECT_NE(got, Expand(Text::FromUtf8(c.templateText), shown))
            << c.templateText << ": the stranger differs";
    }
}
