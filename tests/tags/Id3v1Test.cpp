// The 128-byte ID3v1 block: reading, writing, and its fixed-width fields.
#include "TagTestSupport.h"
#include "tags/TagEngine.h"
#include "tags/id3v1/Id3v1Block.h"

#include <gtest/gtest.h>

using namespace tagtest;

namespace {

std::string Block(const std::string& title, const std::string& comment30, unsigned char b125,
                  unsigned char b126, unsigned char genre)
{
    std::string block(128, '\0');
    block.replace(0, 3, "TAG");
    block.replace(3, title.size(), title);
    block.replace(93, 4, "1999");
    block.replace(97, comment30.size(), comment30);
    block[125] = static_cast<char>(b125);
    block[126] = static_cast<char>(b126);
    block[127] = static_cast<char>(genre);
    return block;
}

class Id3v1 : public ::testing::Test {
protected:
    void SetUp() override { engine.LoadGenreNames(1); }
    std::string Write(const std::string& content)
    {
        WriteFileBytes(dir / "a.mp3", content);
        return FsPathOf(dir / "a.mp3");
    }
    TempDir dir;
    TagEngine engine;
};

TEST_F(Id3v1, ReadsTheFieldsOfBothLayouts)
{
    struct Case {
        const char* name;
        std::string block;
        Text comment, track, genre;
    } cases[] = {
        {"track 200, genre 0", Block(" Song ", "note", 0, 200, 0), Text("note"), Text("200"), "蓝调"_t},
        {"zero track byte", Block("Song", "note", 0, 0, 13), Text("note"), Text("0"), "流行"_t},
        {"genre 255 keeps the old genre", Block("Song", "note", 0, 1, 255), Text("note"), Text("1"),
         Text("old")},
        {"genre 148 keeps the old genre", Block("Song", "note", 0, 1, 148), Text("note"), Text("1"),
         Text("old")},
        {"older layout: 30-byte comment, no track", Block("Song", std::string(28, 'c'), 'd', 'e', 1),
         Text::FromBytes(std::string(28, 'c') + "de"), Text("keep"), "经典摇滚"_t},
    };
    for (const auto& c : cases) {
        TagRecord record;
        record.genre = Text("old");
        record.track = Text("keep");
        ASSERT_TRUE(engine.ReadId3v1(Write("audio" + c.block), record)) << c.name;
        EXPECT_EQ(record.title, Text("Song")) << c.name;
        EXPECT_EQ(record.year, Text("1999")) << c.name;
        EXPECT_EQ(record.comment, c.comment) << c.name;
        EXPECT_EQ(record.track, c.track) << c.name;
        EXPECT_EQ(record.genre, c.genre) << c.name;
    }
}

TEST_F(Id3v1, NoBlockLeavesTheRecordAlone)
{
    TagRecord record;
    record.title = Text("kept");
    EXPECT_FALSE(engine.ReadId3v1(Write(std::string(200, 'x')), record));
    EXPECT_FALSE(engine.ReadId3v1(Write("TAG"), record));  // shorter than a block
    EXPECT_FALSE(engine.ReadId3v1(FsPathOf(dir / "missing.mp3"), record));
    EXPECT_EQ(record.title, Text("kept"));
    EXPECT_EQ(TagEngine::Id3v1TagSize(Write("x")), 0);
}

TEST_F(Id3v1, WritesDefaultsAndCutsFieldsAtCharacters)
{
    const std::string path = Write(std::string(1000, 'a'));
    TagRecord record;
    record.title = Text::FromBytes(std::string(40, 't'));
    record.artist =
        Text::FromBytes(std::string(29, 'x')) + "中"_t;  // 31 bytes: the character is left out whole
    record.year = Text("99");
    record.comment = Text::FromBytes(std::string(29, 'c'));
    record.genre = Text("Pop");
    TagRecord noYear;
    ASSERT_TRUE(engine.WriteId3v1(path, record));
    const std::string bytes = ReadFileBytes(dir / "a.mp3");
    ASSERT_EQ(bytes.size(), 1128u);
    const std::string block = bytes.substr(1000);
    EXPECT_EQ(block.substr(3, 30), std::string(30, 't'));
    EXPECT_EQ(block.substr(33, 30), std::string(29, 'x') + '\0');
    EXPECT_EQ(block.substr(93, 4), std::string("99\0\0", 4));
    EXPECT_EQ(block.substr(97, 29), std::string(28, 'c') + '\0');
    EXPECT_EQ(block[126], 0);
    EXPECT_EQ(static_cast<unsigned char>(block[127]), 13);
    EXPECT_EQ(record.track, Text("0"));
    EXPECT_EQ(TagEngine::Id3v1TagSize(path), 128);

    // A second write replaces the block; an empty year and genre write their defaults.
    ASSERT_TRUE(engine.WriteId3v1(path, noYear));
    const std::string again = ReadFileBytes(dir / "a.mp3");
    ASSERT_EQ(again.size(), 1128u);
    EXPECT_EQ(noYear.year, "未知"_t);
    EXPECT_EQ(again.substr(1000 + 93, 4), ("未知"_t).bytes());
    EXPECT_EQ(static_cast<unsigned char>(again[1127]), 255);
    TagRecord back;
    ASSERT_TRUE(engine.ReadId3v1(path, back));
    EXPECT_EQ(back.year, "未知"_t);
    EXPECT_EQ(back.track, Text("0"));
}

// Fields of a block as their bytes: title, artist, album, year, and a comment (with a track byte).
std::string TextBlock(const std::string& title, const std::string& artist, const std::string& album,
                      const std::string& year, const std::string& comment)
{
    std::string block(128, '\0');
    block.replace(0, 3, "TAG");
    block.replace(3, title.size(), title);
    block.replace(33, artist.size(), artist);
    block.replace(63, album.size(), album);
    block.replace(93, year.size(), year);
    block.replace(97, comment.size(), comment);
    block[126] = 1;
    block[127] = '\xFF';
    return block;
}

// Other programs write the texts in UTF-8; the block shows which it is. Texts of two-byte UTF-8
// characters alone are valid GBK as well (the program's own year "未知" is such a text), so they
// count as GBK unless another field of the block is UTF-8 beyond doubt.
TEST_F(Id3v1, TextsInUtf8AreReadAsUtf8WhenTheBlockShowsIt)
{
    const std::string gbkYear = ("未知"_t).bytes();
    const std::string tenCharacters = "一二三四五六七八九十";  // 30 bytes in UTF-8
    struct Case {
        const char* name;
        std::string block;
        const char *title, *artist, *year, *comment;  // UTF-8
    } cases[] = {
        {"UTF-8 texts", TextBlock("美丽的歌", "歌手", "", "2020", "Café"), "美丽的歌", "歌手", "2020",
         "Café"},
        {"one three-byte character", TextBlock("歌", "", "", "2020", ""), "歌", "", "2020", ""},
        {"a field that fills its width, and one cut inside its last character",
         TextBlock(tenCharacters, ("A" + tenCharacters).substr(0, 30), "", "", ""), tenCharacters.c_str(),
         "A一二三四五六七八九", "", ""},
        {"GBK texts", TextBlock(("中文歌曲"_t).bytes(), ("歌手"_t).bytes(), "", gbkYear, ""), "中文歌曲",
         "歌手", "未知", ""},
        {"the program's own GBK year alone", TextBlock("Song", "", "", gbkYear, ""), "Song", "", "未知", ""},
        {"two-byte UTF-8 alone is taken for GBK", TextBlock("Caf\xC3\xA9", "", "", "", ""), "Caf茅", "", "",
         ""},
        {"a field that is not UTF-8 keeps the block GBK", TextBlock("歌", ("中文歌曲"_t).bytes(), "", "", ""),
         "\xC3\xA6\xC2\xAD\xC2\x8C", "中文歌曲", "", ""},
        {"ISO-8859-1", TextBlock("Caf\xE9", "", "", "", ""), "Café", "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TagRecord record;
        ASSERT_TRUE(engine.ReadId3v1(Write("audio" + c.block), record));
        EXPECT_EQ(record.title.ToUtf8(), c.title);
        EXPECT_EQ(record.artist.ToUtf8(), c.artist);
        EXPECT_EQ(record.year.ToUtf8(), c.year);
        EXPECT_EQ(record.comment.ToUtf8(), c.comment);
    }
}

TEST_F(Id3v1, RoundTripOfTrackAndGenre)
{
    const std::string path = Write("audio");
    TagRecord record;
    record.track = Text("200");
    record.genre = Text("hip-hop");  // an English name while the Chinese list is loaded
    ASSERT_TRUE(engine.WriteId3v1(path, record));
    TagRecord back;
    ASSERT_TRUE(engine.ReadId3v1(path, back));
    EXPECT_EQ(back.track, Text("200"));
    EXPECT_EQ(back.genre, "街舞(嘻哈乐)"_t);
}

TEST(Id3v1Track, LeadingNumberLowestEightBits)
{
    struct Case {
        Text text;
        int byte;
    } cases[] = {
        {Text("12/15"), 12},
        {Text("300"), 44},
        {Text("  7"), 7},
        {Text("+9"), 9},
        {Text("-1"), 255},
        {Text("abc"), 0},
        {Text(""), 0},
        {"１２"_t, 12},
        {"　３x"_t, 3},
        {"1中2"_t, 1},
        {Text("99999999999999999999"), 255},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tags::id3v1::TrackByte(c.text), c.byte) << c.text.ToUtf8();
}

TEST_F(Id3v1, ReadOnlyFileIsRefusedAndUntouched)
{
    const std::string path = Write("audio");
    std::filesystem::permissions(dir / "a.mp3", std::filesystem::perms::owner_read);
    TagRecord record;
    record.title = Text("x");
    EXPECT_FALSE(engine.WriteId3v1(path, record));
    EXPECT_EQ(ReadFileBytes(dir / "a.mp3"), "audio");
    EXPECT_FALSE(engine.WriteId3v1(FsPathOf(dir / "missing.mp3"), record));
}

}  // namespace
