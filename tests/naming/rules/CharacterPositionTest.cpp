// Every rule and placeholder that cuts or inserts at a character position or count, over names
// with four-byte characters (🌸, and 𠀀 from CJK Extension B), two-byte GBK and ASCII: a
// four-byte character counts as two, and a position between its halves moves to its end.
#include "core/text/CharCount.h"
#include "core/text/CharLength.h"
#include "core/text/TextDecoders.h"
#include "core/text/TextFiles.h"
#include "naming/convert/CutAndConvert.h"
#include "naming/expand/TextExtraction.h"
#include "naming/rules/ColumnRules.h"
#include "support/ExpandTestSupport.h"
#include "support/TempDir.h"
#include "support/TextPrinting.h"

#include <optional>
#include <string>

namespace {

Text FromUtf8(const char* utf8)
{
    return Text::FromUtf8(utf8);
}

// A name a rename can write: well-formed GB18030 whose file-system name converts back exactly.
bool WritableName(const Text& name)
{
    const std::optional<std::string> fsName = name.TryToUtf8();
    return IsWellFormedGb18030(name.view()) && fsName && Text::FromFsName(*fsName) == name;
}

class CharacterPositionTest : public ExpandTest {
protected:
    CharacterPositionTest() { engine.SetRunOptions({.placeholdersOn = true, .nameScope = 1}); }

    template <typename Settings>
    Text Run(const Text& name, Settings& settings)
    {
        return ApplyRule(engine, {Text("/d/") + name, Text("/d"), name, false, false}, settings).name;
    }
    template <typename Settings>
    std::string RunUtf8(const char* name, Settings settings)
    {
        return Run(FromUtf8(name), settings).ToUtf8();
    }
};

TEST_F(CharacterPositionTest, InsertAtAPositionFromTheStartOrTheEnd)
{
    const Text star = FromUtf8("★书");
    struct Case {
        const char* name;
        InsertRenameSettings s;
        const char* expected;
    };
    // 🌸 is characters 1-2; in a𠀀中b, a is 1, 𠀀 2-3, 中 4, b 5.
    const Case cases[] = {
        {"🌸.txt", {.forward = true, .position = 2, .text = star}, "🌸★书.txt"},
        {"🌸.txt", {.forward = true, .position = 1, .text = star}, "★书🌸.txt"},
        {"🌸.txt", {.forward = true, .position = 3, .text = star}, "🌸★书.txt"},
        {"🌸.txt", {.forward = false, .position = 1, .text = star}, "🌸★书.txt"},
        {"🌸.txt", {.forward = false, .position = 2, .text = star}, "★书🌸.txt"},
        {"a𠀀中b.txt", {.forward = true, .position = 3, .text = Text("X")}, "a𠀀X中b.txt"},
        {"a𠀀中b.txt", {.forward = false, .position = 3, .text = Text("X")}, "a𠀀X中b.txt"},
        {"a𠀀中b.txt", {.forward = false, .position = 4, .text = Text("X")}, "aX𠀀中b.txt"},
        {"說🌸a.txt", {.forward = true, .position = 3, .text = Text("X")}, "說🌸Xa.txt"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RunUtf8(c.name, c.s), c.expected) << c.name << " at " << c.s.position;
}

TEST_F(CharacterPositionTest, InsertForcedToALengthKeepsOrDropsACharacterWhole)
{
    // After inserting X at the front: X a 🌸 b, 5 characters and 7 bytes (🌸 is 4).
    const auto forced = [](bool byCharacters, int64_t length, bool cutLeft) {
        return InsertRenameSettings{.forward = true,
                                    .position = 1,
                                    .text = Text("X"),
                                    .forceLength = true,
                                    .byCharacters = byCharacters,
                                    .length = length,
                                    .cutLeft = cutLeft};
    };
    struct Case {
        InsertRenameSettings s;
        const char* expected;
    };
    const Case cases[] = {
        {forced(true, 3, false), "Xa🌸.txt"},  // the third character is 🌸's first half
        {forced(true, 2, true), "b.txt"},     // the last two begin with its second half
        {forced(true, 3, true), "🌸b.txt"},   {forced(false, 3, false), "Xa🌸.txt"},
        {forced(false, 3, true), "b.txt"},   {forced(false, 5, true), "🌸b.txt"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RunUtf8("a🌸b.txt", c.s), c.expected)
            << c.s.length << (c.s.byCharacters ? " characters" : " bytes")
            << (c.s.cutLeft ? " from the left" : "");
}

TEST_F(CharacterPositionTest, DeleteAroundAPositionInsideAFourByteCharacter)
{
    // a 1, 🌸 2-3, b 4, 中 5. A deletion that takes 🌸's first half takes 🌸; one that takes
    // only its second half leaves it.
    struct Case {
        DeleteRenameSettings s;
        const char* expected;
    };
    const Case cases[] = {
        {{.forward = true, .position = 2, .includeText = true, .count = 1}, "ab中.txt"},
        {{.forward = true, .position = 3, .includeText = true, .count = 1}, "a🌸中.txt"},
        {{.forward = true, .position = 3, .deleteLeft = true, .count = 1}, "ab中.txt"},
        {{.forward = true, .position = 4, .deleteLeft = true, .count = 1}, "a🌸b中.txt"},
        {{.forward = true, .position = 2, .includeText = true}, "a.txt"},
        {{.forward = false, .position = 3, .deleteLeft = true, .includeText = true, .count = 1}, "ab中.txt"},
        {{.forward = false, .position = 2, .deleteLeft = true, .includeText = true, .count = 5}, "中.txt"},
        {{.forward = false, .position = 1, .deleteLeft = true, .count = 2, .replacement = Text("_")},
         "a🌸_中.txt"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RunUtf8("a🌸b中.txt", c.s), c.expected)
            << c.s.position << (c.s.forward ? " from the start" : " from the end") << ", count " << c.s.count;
}

TEST_F(CharacterPositionTest, ConvertCutsAndTheCutPlaceholder)
{
    struct Case {
        CutType type;
        int64_t position;
        int64_t count;
        const char* expected;
    };
    // 🌸 1-2, 中 3, 文 4, 𠀀 5-6.
    const Case cases[] = {
        {CutType::Left, 0, 1, "🌸"},       {CutType::Left, 0, 5, "🌸中文𠀀"}, {CutType::Middle, 2, 2, "中"},
        {CutType::Middle, 2, 1, ""},      {CutType::Middle, 4, 2, "文𠀀"},  {CutType::Right, 1, 1, ""},
        {CutType::Right, 0, 5, "中文𠀀"},
    };
    for (const Case& c : cases) {
        ConvertRenameSettings s{.cutMode = c.type, .cutPosition = c.position, .cutCount = c.count};
        EXPECT_EQ(Run(FromUtf8("🌸中文𠀀.txt"), s), FromUtf8(c.expected) + Text(".txt"))
            << static_cast<int>(c.type) << " " << c.position << " " << c.count;
    }
    // 截取转换 on the main name: the character cuts, and the byte counts before or after a text.
    const Text path = FromUtf8("/d/🌸-中🌸.txt");
    struct Placeholder {
        const char* type;
        const char* position;
        const char* count;
        const char* expected;
    };
    const Placeholder placeholders[] = {
        {"1", "", "2", "🌸"}, {"2", "2", "2", "-"},  {"3", "", "3", "中🌸"}, {"4", "", "2", ""},
        {"4", "", "5", "🌸"}, {"5", "", "3", "中🌸"}, {"5", "", "2", "中"},
    };
    for (const Placeholder& p : placeholders) {
        SetRoot(6, {Text("0"), FromUtf8(p.type), FromUtf8(p.position), FromUtf8(p.count), Text("-")});
        EXPECT_EQ(Expand("[截取转换]"_t, path), FromUtf8(p.expected))
            << p.type << " " << p.position << " " << p.count;
    }
}

TEST_F(CharacterPositionTest, ExtractByPositionAndRecutFromAFile)
{
    TempDir dir;
    WriteFileBytes(dir / "c.txt", FromUtf8("a🌸中𠀀b").bytes());  // a 1, 🌸 2-3, 中 4, 𠀀 5-6, b 7
    const Text folder = P(dir.path());
    const auto extract = [&](ExtractRenameSettings s) {
        return ApplyRule(engine, {folder + Text("/c.txt"), folder, Text("c.txt"), false, false}, s).name;
    };
    using Mode = ExtractRenameSettings::Mode;
    struct Case {
        ExtractRenameSettings s;
        const char* expected;
    };
    const Case cases[] = {
        {{.mode = Mode::Position, .positionMode = CutType::Left, .count = 2}, "a🌸"},
        {{.mode = Mode::Position, .positionMode = CutType::Middle, .startPosition = 3, .count = 2}, "中"},
        {{.mode = Mode::Position, .positionMode = CutType::Middle, .startPosition = 5, .count = 1}, "𠀀"},
        {{.mode = Mode::Position, .positionMode = CutType::Right, .count = 2}, "b"},
        {{.mode = Mode::Position, .positionMode = CutType::Right, .count = 3}, "𠀀b"},
        {{.mode = Mode::LineNumber, .lineNumber = 1, .recutMode = CutType::Left, .recutCount = 3}, "a🌸"},
        {{.mode = Mode::LineNumber,
          .lineNumber = 1,
          .recutMode = CutType::Middle,
          .recutPosition = 3,
          .recutCount = 3},
         "中𠀀"},
        {{.mode = Mode::LineNumber, .lineNumber = 1, .recutMode = CutType::Right, .recutCount = 5}, "中𠀀b"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(extract(c.s), FromUtf8(c.expected) + Text(".txt"))
            << static_cast<int>(c.s.mode) << " " << c.s.startPosition << " " << c.s.count << " recut "
            << c.s.recutPosition << " " << c.s.recutCount;
    // The 指定位置 placeholder reads the same way.
    SetRoot(38, {Text("2"), Text("3"), Text("2")});
    EXPECT_EQ(Expand("[指定位置]"_t, folder + Text("/c.txt")), FromUtf8("中"));
}

TEST_F(CharacterPositionTest, TheRegexWindowEndsAfterTheCharacterItFallsIn)
{
    TempDir dir;
    std::string text(kRegexTextLimit - 2, 'a');
    text += FromUtf8("🌸b").bytes();  // the window's last byte is 🌸's second
    WriteFileBytes(dir / "big.txt", text);
    SetRoot(39, {FromUtf8("a🌸"), "假"_t, "真"_t, "真"_t});
    EXPECT_EQ(Expand("[正则匹配]"_t, P(dir / "big.txt")), FromUtf8("a🌸"));
}

// 提取's regular expression sees the first kRegexTextLimit bytes of the file's text; where that cut
// falls inside a character, the character is kept whole, in every encoding the reader knows: a
// UTF-8 character of two, three or four bytes, one UTF-16 unit or a pair, and the two or four
// bytes of GB18030 that each becomes.
TEST_F(CharacterPositionTest, TheRegexWindowOfExtractEndsAfterTheCharacterItFallsIn)
{
    struct Encoding {
        const char* name;
        std::string mark;
        const char* charset;
    };
    const Encoding encodings[] = {{"UTF-8", "", "UTF-8"},
                                  {"UTF-8 signed", "\xEF\xBB\xBF", "UTF-8"},
                                  {"UTF-16LE", "\xFF\xFE", "UTF-16LE"},
                                  {"UTF-16BE", "\xFE\xFF", "UTF-16BE"},
                                  {"GB18030", "", "GB18030"}};
    const char* const characters[] = {"ß", "中", "🌸"};  // in UTF-8 2, 3 and 4 bytes; in GB18030 4, 2 and 4
    const char* const opening = "中文的文字，";         // no doubt about the encoding
    TempDir dir;
    const Text folder = P(dir.path());
    ExtractRenameSettings settings{.mode = ExtractRenameSettings::Mode::Regex, .pattern = Text(".{3}$")};
    for (const Encoding& encoding : encodings) {
        for (const char* character : characters) {
            const Text whole = FromUtf8(character);
            for (std::size_t inside = 1; inside < whole.size(); ++inside) {
                const std::size_t filler = kRegexTextLimit - FromUtf8(opening).size() - inside;
                const std::string text = std::string(opening) + std::string(filler, 'a') + character + "9b";
                WriteFileBytes(dir / "big.txt",
                               encoding.mark + ConvertCharset(text, "UTF-8", encoding.charset));
                const Text name =
                    ApplyRule(engine, {folder + Text("/big.txt"), folder, Text("big.txt"), false, false},
                              settings)
                        .name;
                EXPECT_EQ(name.ToUtf8(), std::string("aa") + character + ".txt")
                    << encoding.name << ", " << character << ", cut after its text's byte " << inside;
            }
        }
    }
}

TEST_F(CharacterPositionTest, RandomTextFromACharacterSetDrawsWholeCharacters)
{
    SetRoot(28, {Text("200"), Text("6"), Text(""), Text(""), FromUtf8("🌸𠀀甲")});
    const Text drawn = Expand("[随机汉字]"_t, Text("/d/a.txt"));
    ASSERT_TRUE(WritableName(drawn));
    int64_t characters = 0;
    for (const Text& character : SplitIntoWholeCharacters(drawn)) {
        EXPECT_NE(FromUtf8("🌸𠀀甲").find(character), Text::npos) << character.ToUtf8();
        ++characters;
    }
    EXPECT_EQ(characters, 200);
}

// Every position and count, from the start and from the end, on names that mix the three kinds
// of character: no rule ever writes a name that does not convert exactly.
TEST_F(CharacterPositionTest, NoPositionOrCountEverSplitsACharacter)
{
    const char* names[] = {"🌸.txt", "a🌸b中.txt", "𠀀說x🌸.txt", "中文abc.txt", "🌸🌸.𠀀"};
    for (const char* utf8 : names) {
        const Text name = FromUtf8(utf8);
        for (int scope : {1, 2, 3}) {
            engine.SetRunOptions({.placeholdersOn = true, .nameScope = scope});
            for (int64_t at = -1; at <= 9; ++at) {
                for (bool forward : {true, false}) {
                    InsertRenameSettings insert{.forward = forward, .position = at, .text = FromUtf8("★")};
                    EXPECT_TRUE(WritableName(Run(name, insert))) << utf8 << " insert at " << at;
                    for (bool byCharacters : {true, false}) {
                        for (bool cutLeft : {true, false}) {
                            InsertRenameSettings forced{.forward = forward,
                                                        .position = 1,
                                                        .text = FromUtf8("★"),
                                                        .forceLength = true,
                                                        .byCharacters = byCharacters,
                                                        .length = at,
                                                        .cutLeft = cutLeft};
                            EXPECT_TRUE(WritableName(Run(name, forced))) << utf8 << " forced to " << at;
                        }
                    }
                }
                for (int64_t count = -1; count <= 9; ++count) {
                    for (int way = 0; way < 8; ++way) {
                        DeleteRenameSettings s{.forward = (way & 1) != 0,
                                               .position = at,
                                               .deleteLeft = (way & 2) != 0,
                                               .includeText = (way & 4) != 0,
                                               .count = count};
                        EXPECT_TRUE(WritableName(Run(name, s)))
                            << utf8 << " delete " << way << " at " << at << " count " << count;
                    }
                    for (CutType type : {CutType::Left, CutType::Middle, CutType::Right}) {
                        ConvertRenameSettings s{.cutMode = type, .cutPosition = at, .cutCount = count};
                        EXPECT_TRUE(WritableName(Run(name, s)))
                            << utf8 << " cut " << static_cast<int>(type) << " " << at << " " << count;
                    }
                    for (CutType type : {CutType::BeforeText, CutType::AfterText}) {
                        const Text cut =
                            CutText(name, {.type = type, .count = count, .locateText = Text(".")});
                        EXPECT_TRUE(WritableName(cut)) << utf8 << " by text " << count;
                    }
                }
            }
        }
    }
}

}  // namespace
