// Random texts and phrases, extraction from the file's text, cut-and-convert and music tags.
#include "core/text/CharCount.h"
#include "support/ExpandTestSupport.h"
#include "support/TempDir.h"
#include "tags/TagEngine.h"

#include <filesystem>
#include <set>

namespace {

bool AllOf(const Text& text, const char* allowed)
{
    for (const Text& c : SplitIntoCharacters(text))
        if (Text::FromUtf8(allowed).find(c) == Text::npos)
            return false;
    return true;
}

TEST_F(ExpandTest, RandomTexts)
{
    const Text path("/d/a.txt");
    const Text digits = Expand("[随机数字]"_t, path);
    EXPECT_EQ(digits.size(), 8u);
    EXPECT_TRUE(AllOf(digits, "0123456789"));
    const Text twice = Expand("[随机数字]-[随机数字]"_t, path);
    EXPECT_EQ(twice.substr(0, 8), twice.substr(9));
    SetRoot(24, {Text("0"), "真"_t});
    const Text wide = Expand("[随机数字]"_t, path);
    EXPECT_EQ(CountTextCharacters(wide), 8);
    EXPECT_TRUE(AllOf(wide, "０１２３４５６７８９"));

    SetRoot(25, {Text("5"), Text("1")});
    EXPECT_TRUE(AllOf(Expand("[随机字母]"_t, path), "abcdefghijklmnopqrstuvwxyz"));
    SetRoot(27, {Text("6"), "真"_t});
    EXPECT_TRUE(AllOf(Expand("[随机汉数]"_t, path), "零壹贰叁肆伍陆柒捌玖"));

    SetRoot(28, {Text("2"), Text("4")});
    const Text surnames = Expand("[随机汉字]"_t, path);
    EXPECT_EQ(CountTextCharacters(surnames), 2);
    EXPECT_TRUE(AllOf(surnames,
                      "赵钱孙李周吴郑王冯陈褚卫蒋沈韩杨朱秦尤许何吕施张孔曹严华金魏陶姜戚谢邹喻柏水窦章云苏潘"
                      "葛奚范彭郎鲁韦昌马苗凤花方俞任袁柳酆鲍史唐费廉岑薛雷贺倪汤滕殷罗毕郝邬安常乐于时傅"
                      "皮卞齐康伍余元卜顾孟平黄和穆萧尹姚邵湛汪祁毛禹狄米贝明臧计伏成戴谈宋茅庞熊纪舒屈项"
                      "祝董梁杜阮蓝闵席季麻强贾路娄危江童颜郭梅盛林刁钟徐邱骆高夏蔡田樊胡凌霍虞万支柯昝管"
                      "卢莫经房裘缪干解应宗丁宣贲邓郁单杭洪包诸左石崔吉钮龚程嵇邢滑裴陆荣翁荀羊於惠甄曲家"
                      "封芮羿储靳汲邴糜松井段富巫乌焦巴弓牧隗山谷车侯宓蓬全郗班仰秋仲伊宫宁仇栾暴甘钭厉戎"
                      "祖武符刘景詹束龙叶幸司韶郜黎蓟薄印宿白怀蒲邰从鄂索咸籍赖卓蔺屠蒙池乔阴胥能苍双闻莘"
                      "党翟谭贡劳逄姬申扶堵冉宰郦雍郤璩桑桂濮牛寿通边扈燕冀郏浦尚农温别庄晏柴瞿阎充慕连茹"
                      "习宦艾鱼容向古易慎戈廖庾终暨居衡步都耿满弘匡国文寇广禄阙东欧殳沃利蔚越夔隆师巩厍聂"
                      "晁勾敖融冷訾辛阚那简饶空曾毋沙乜养鞠须丰巢关蒯相查后荆红"));
    SetRoot(28, {Text("6"), Text("6"), Text(""), Text(""), "甲乙"_t});
    EXPECT_TRUE(AllOf(Expand("[随机汉字]"_t, path), "甲乙"));
    SetRoot(28, {Text("4"), Text("6"), Text(""), Text(""), Text("")});
    EXPECT_EQ(Expand("<[随机汉字]>"_t, path), Text("<>"));
    // The byte range: with the defaults both bytes lie in 0xB0..0xDA.
    SetRoot(28, {Text("50"), Text("5"), Text("0"), Text("0")});
    const Text ranged = Expand("[随机汉字]"_t, path);
    ASSERT_EQ(ranged.size(), 100u);
    for (size_t i = 0; i < ranged.size(); ++i)
        EXPECT_TRUE(ranged.at(i) >= 0xB0 && ranged.at(i) <= 0xDA) << i;
}

TEST_F(ExpandTest, PhrasesPerRun)
{
    const Text path("/d/a.txt");
    // The default: two phrases drawn without repetition, then a new cycle.
    std::set<Text> firstCycle = {Expand("[随机词组]"_t, path), Expand("[随机词组]"_t, path)};
    EXPECT_EQ(firstCycle, (std::set<Text>{"建议给"_t, "文件地址"_t}));
    EXPECT_EQ(std::set<Text>({Expand("[随机词组]"_t, path), Expand("[随机词组]"_t, path)}), firstCycle);
    engine.ResetPhraseState();

    SetRoot(29, {Text("a,b,c"), Text(","), Text("2")});
    std::string inOrder;
    for (int i = 0; i < 5; ++i)
        inOrder += Expand("[随机词组]"_t, path).ToUtf8();
    EXPECT_EQ(inOrder, "abcab");
    engine.ResetPhraseState();

    TempDir dir;
    WriteFileBytes(dir / "phrases.txt", "one\r\ntwo\nthree\r\n");
    SetRoot(29, {P(dir / "phrases.txt"), Text("[nr]"), Text("2")});
    inOrder.clear();
    for (int i = 0; i < 4; ++i)
        inOrder += Expand("[随机词组]"_t, path).ToUtf8() + "|";
    EXPECT_EQ(inOrder, "one|two|three|one|");
    engine.ResetPhraseState();

    // No phrase at all gives an empty value in every mode.
    for (const char* mode : {"0", "1", "2"}) {
        SetRoot(29, {Text(""), Text(","), Text::FromUtf8(mode)});
        EXPECT_EQ(Expand("<[随机词组]>"_t, path), Text("<>")) << mode;
        EXPECT_EQ(Expand("<[随机词组]>"_t, path), Text("<>")) << mode;
        engine.ResetPhraseState();
    }
}

TEST_F(ExpandTest, ExtractionFromTheText)
{
    TempDir dir;
    WriteFileBytes(dir / "page.html",
                   "<html><TITLE>Upper</TITLE>\r\n<title>My Page</title><title>Second</title>");
    WriteFileBytes(dir / "lines.txt", "\r\n\r\n \xA1\xA1 \r\nfourth line\r\nfifth");
    WriteFileBytes(dir / "numbers.txt", "a-12-34-b\r\nzz 77");
    const Text page = P(dir / "page.html");
    EXPECT_EQ(Expand("[元素区间]"_t, page), Text("My Page"));
    SetRoot(36, {Text("<title>"), Text("</title>"), "真"_t});
    EXPECT_EQ(Expand("[元素区间]"_t, page), Text("Upper"));
    SetRoot(36, {Text("<title>"), Text("</title>"), "假"_t, Text("0"), Text("2"), Text("0"), Text("0"),
                 Text("1"), Text("0"), Text("2")});
    EXPECT_EQ(Expand("[元素区间]"_t, page), Text("MY"));  // upper case, then the first two characters
    SetRoot(36, {Text("<nope>"), Text("</title>")});
    EXPECT_EQ(Expand("<[元素区间]>"_t, page), Text("<>"));

    const Text lines = P(dir / "lines.txt");
    SetRoot(37, {Text("1"), "真"_t, "真"_t});
    EXPECT_EQ(Expand("[指定行号]"_t, lines), Text("fourth line"));
    SetRoot(37, {Text("1"), "真"_t, "假"_t});
    EXPECT_EQ(Expand("[指定行号]"_t, lines), Text::FromBytes(" \xA1\xA1 "));
    SetRoot(37, {Text("9"), "真"_t, "真"_t});
    EXPECT_EQ(Expand("<[指定行号]>"_t, lines), Text("<>"));

    const Text numbers = P(dir / "numbers.txt");
    struct Case {
        const char* pattern;
        const char* matchIndex;
        const char* subIndex;
        const char* expected;
    };
    const Case cases[] = {
        {"(\\d+)-(\\d+)", "1", "2", "34"},    {"(\\d+)-(\\d+)", "1", "3", "12-34"},
        {"(\\d+)-(\\d+)", "5", "0", "12-34"}, {"\\d+", "2", "0", "34"},
        {"(unclosed", "1", "0", ""},          {"q+", "1", "0", ""},
    };
    for (const Case& c : cases) {
        SetRoot(39, {Text::FromUtf8(c.pattern), "假"_t, "真"_t, "真"_t, Text::FromUtf8(c.matchIndex),
                     Text::FromUtf8(c.subIndex)});
        EXPECT_EQ(Expand("[正则匹配]"_t, numbers).ToUtf8(), c.expected) << c.pattern;
    }
    // Two definitions of the root each search the file's text.
    SetRoot(39, {Text("\\d+"), "假"_t, "真"_t, "假"_t});
    PlaceholderDefinition letters(14);
    letters[0] = Text("letters");
    letters[1] = Text("[a-z]+");
    store.AddDefinition(39, letters);
    EXPECT_EQ(Expand("[正则匹配]/[letters]"_t, numbers), Text("12/a"));

    // 指定位置 with the default: the first ten characters, a CR LF counting as one.
    EXPECT_EQ(Expand("[指定位置]"_t, numbers), Text("a-12-34-b\r\n"));
    SetRoot(38, {Text("3"), Text(""), Text("2")});
    EXPECT_EQ(Expand("[指定位置]"_t, numbers), Text("77"));
}

TEST_F(ExpandTest, RegexSeesOnlyTheFirst512000Bytes)
{
    TempDir dir;
    std::string text(512000, 'a');
    text.replace(511990, 4, "A123");
    text += "B456";
    WriteFileBytes(dir / "big.txt", text);
    SetRoot(39, {Text("[AB]\\d+"), "假"_t, "真"_t, "真"_t, Text("2")});
    EXPECT_EQ(Expand("[正则匹配]"_t, P(dir / "big.txt")), Text("A123"));  // the only match seen
}

TEST_F(ExpandTest, CutAndConvertOfNameParts)
{
    const Text path("/music/Artist - Title.mp3");
    SetRoot(6, {Text("0"), Text("4"), Text(""), Text(""), Text("-")});
    EXPECT_EQ(Expand("[截取转换]|"_t, path), Text("Artist |"));
    SetRoot(6, {Text("0"), Text("5"), Text(""), Text("3"), Text("-")});
    EXPECT_EQ(Expand("[截取转换]|"_t, path), Text(" Ti|"));
    SetRoot(6, {Text("0"), Text("4"), Text(""), Text(""), Text("#"), "假"_t, Text("0"), Text("2")});
    EXPECT_EQ(Expand("[截取转换]"_t, path), Text("ARTIST - TITLE"));
    // Numbers are read as a byte: a count of 259 acts as 3.
    SetRoot(6, {Text("2"), Text("1"), Text(""), Text("259")});
    EXPECT_EQ(Expand("[截取转换]"_t, path), Text("Art"));
    SetRoot(6, {Text("3"), Text("0")});
    EXPECT_EQ(Expand("[截取转换]"_t, path), Text("music"));
    SetRoot(6,
            {Text("1"), Text("0"), Text(""), Text(""), Text(""), Text(""), Text(""), Text("0"), Text("2")});
    EXPECT_EQ(Expand("[截取转换]"_t, path), "ｍｐ３"_t);
}

TEST_F(ExpandTest, TrackTagsCompleteFromTheOtherVersion)
{
    TempDir dir;
    const auto song = dir / "song.mp3";
    WriteFileBytes(song, std::string(256, '\0'));
    const TagEngine tags;
    TagRecord v1;
    v1.artist = Text("Artist1");
    ASSERT_TRUE(tags.WriteId3v1(song.string(), v1));
    TagRecord v2;
    v2.artist = Text("Artist2");
    v2.title = "标题"_t;
    ASSERT_TRUE(tags.WriteId3v2(song.string(), v2));

    EXPECT_EQ(Expand("[曲目标签]"_t, P(song)), "Artist1 - 标题"_t);  // 智能补充 fills the title
    SetRoot(43, {"<歌手> - <歌名>"_t, "真"_t, "假"_t});
    EXPECT_EQ(Expand("[曲目标签]"_t, P(song)), Text("Artist1 - "));
    SetRoot(43, {"<歌手>|<歌名>|<专辑>"_t, "假"_t, "假"_t, Text("0"), Text("2")});
    EXPECT_EQ(Expand("[曲目标签]"_t, P(song)), "ARTIST2|标题|"_t);
    // The extension is compared exactly: SONG.MP3 reads no tag.
    std::filesystem::copy_file(song, dir / "SONG.MP3");
    EXPECT_EQ(Expand("[曲目标签]"_t, P(dir / "SONG.MP3")), Text("||"));
    // The stream properties come with either version read first (no audio frame: bit rate 0).
    SetRoot(43, {"<码率>|<歌名>"_t, "真"_t, "假"_t});
    EXPECT_EQ(Expand("[曲目标签]"_t, P(song)), Text("0|"));
    SetRoot(43, {"<码率>|<歌名>"_t, "假"_t, "假"_t});
    EXPECT_EQ(Expand("[曲目标签]"_t, P(song)), "0|标题"_t);
}

}  // namespace
