// The expansion framework and the name-part, digest and numbering placeholders.
#include "platform/ShellLinkWriter.h"
#include "support/ExpandTestSupport.h"
#include "support/TempDir.h"

namespace {

TEST_F(ExpandTest, NamePartsOfAPath)
{
    struct Case {
        const char* templateText;
        const char* expected;
    };
    const Case cases[] = {
        {"[全路径]", "/data/Windows/HH.exe"},
        {"[父目录段]", "/data/Windows"},
        {"[父目录名]", "Windows"},
        {"[文件名]", "HH.exe"},
        {"[主名]", "HH"},
        {"[副名]", "exe"},
        {"[主名]-[副名]-[主名]", "HH-exe-HH"},
        {"[未知]", "[未知]"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Expand(Text::FromUtf8(c.templateText), Text("/data/Windows/HH.exe")),
                  Text::FromUtf8(c.expected))
            << c.templateText;
    EXPECT_EQ(Expand("[文件名]|[副名]"_t, Text("/d/README")), Text("README|"));
    EXPECT_EQ(Expand("[主名]"_t, Text("/d/a.b.c")), Text("a.b"));
}

TEST_F(ExpandTest, LetterCaseChangesOnlyAsciiLetters)
{
    SetRoot(root_slot::kMainName, {Text("1")});
    SetRoot(root_slot::kExtension, {Text("2")});
    SetRoot(root_slot::kFileName, {Text("-1")});
    EXPECT_EQ(Expand("[主名].[副名]/[文件名]"_t, "/d/中Ab文Cd.Txt"_t), "中ab文cd.TXT/中Ab文Cd.Txt"_t);
}

TEST_F(ExpandTest, ShortcutTargetsResolveOnlyForLnkFiles)
{
    TempDir dir;
    std::string link = (dir / "song.LNK").string();
    ASSERT_TRUE(platform::WriteShortcutFile(link, {.target = "D:\\Music\\Song.mp3"}));
    WriteFileBytes(dir / "plain.txt", "x");
    SetRoot(root_slot::kMainName, {Text("2"), "真"_t});
    SetRoot(root_slot::kParentName, {Text("0"), "真"_t});
    EXPECT_EQ(Expand("[主名]|[父目录名]"_t, Text::FromFsName(link)), Text("SONG|Music"));
    EXPECT_EQ(Expand("[主名]"_t, Text::FromFsName((dir / "plain.txt").string())), Text("PLAIN"));
    // A file named .lnk that is no shortcut has an empty target.
    WriteFileBytes(dir / "fake.lnk", "not a link");
    EXPECT_EQ(Expand("<[主名]>"_t, Text::FromFsName((dir / "fake.lnk").string())), Text("<>"));
}

TEST_F(ExpandTest, FixtureFileWithNameAndContentDigests)
{
    const Text path = Text::FromFsName(FixturePath("digest-sample.txt"));
    EXPECT_EQ(Expand("[全路径]|[主名]|[名称Md5]|[内容Crc32]"_t, path),
              path + Text("|digest-sample|a2422759fccfa12cd35230c5815c97b6|CF1C0663"));
}

TEST_F(ExpandTest, NameDigests)
{
    struct Case {
        const char* path;
        const char* templateText;
        const char* expected;
    };
    const Case cases[] = {
        {"/d/abc", "[名称Md5]", "900150983cd24fb0d6963f7d28e17f72"},
        {"/d/abc", "[名称Sha1]", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {"/d/abc", "[名称Md4]", "a448017aaf21d8525fc10ae87aa6729d"},
        {"/d/abc", "[名称Md2]", "da853b0d3f88d99b30283a69e6ded6bb"},
        {"/d/123456789", "[名称Crc32]", "CBF43926"},
        {"/d/a", "[名称Crc32]", "E8B7BE43"},
        {"/d/n165", "[名称Crc32]", "BB85DD"},  // no leading zeros
        {"/d/missing.bin", "[内容Md5]|[内容Crc32]", "d41d8cd98f00b204e9800998ecf8427e|"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Expand(Text::FromUtf8(c.templateText), Text::FromUtf8(c.path)), Text::FromUtf8(c.expected))
            << c.templateText;
    // Chinese names are digested over their GBK bytes.
    const Text chinese = "中文"_t;
    EXPECT_EQ(Expand("[名称Md5]"_t, "/d/中文"_t), RenameEngine::HashHex(chinese.view(), 5));
    EXPECT_EQ(chinese.bytes(), std::string("\xD6\xD0\xCE\xC4"));
}

TEST_F(ExpandTest, DerivedDigestCopiesGiveTheRootsValue)
{
    store.AddDefinition(root_slot::kNameSha1, {Text("sha"), Text("99")});
    EXPECT_EQ(Expand("[sha]"_t, Text("/d/abc")), Text("a9993e364706816aba3e25717850c26c9cd0d89d"));
}

TEST_F(ExpandTest, ReferencesUseTheCurrentDelimiters)
{
    SetDelimiters({Text("<<"), Text(">")});
    EXPECT_EQ(Expand("<<主名>-[主名]"_t, Text("/d/a.txt")), "a-[主名]"_t);
    SetDelimiters({Text(""), Text("")});
    EXPECT_EQ(Expand("主名_副名"_t, Text("/d/a.txt")), Text("a_txt"));
}

// A caller may expand a template ahead of other work on the item only where the expansion can
// read nothing of it: where it is the template itself.
TEST_F(ExpandTest, OnlyTemplatesWithoutReferencesReadNothingOfTheItem)
{
    struct Case {
        const char* what;
        Text templateText;
        ReferenceDelimiters delimiters;
        bool placeholdersOn;
        bool mayRead;
    };
    const Case cases[] = {
        {"plain text", "omega 文字"_t, {}, true, false},
        {"a reference", "x[大小]"_t, {}, true, true},
        {"an unknown name in the marks", "[not a name]"_t, {}, true, true},
        {"the marks changed", "[大小]"_t, {Text("<<"), Text(">")}, true, false},
        {"no left mark at all", "大小"_t, {Text(""), Text("")}, true, true},
        {"placeholders off", "[大小]"_t, {}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetDelimiters(c.delimiters);
        engine.SetRunOptions({.placeholdersOn = c.placeholdersOn});
        EXPECT_EQ(engine.ExpansionMayReadItem(c.templateText), c.mayRead);
        if (!c.mayRead) {
            EXPECT_EQ(Expand(c.templateText, Text("/d/a.txt")), c.templateText);
        }
    }
}

TEST_F(ExpandTest, SwitchedOffTemplatesAreLiteralAndCountersStay)
{
    engine.SetRunOptions({.placeholdersOn = false});
    engine.ResetNumberingCounters();
    EXPECT_EQ(Expand("[编号][主名]"_t, Text("/d/a.txt")), "[编号][主名]"_t);
    EXPECT_EQ(store.Definition(root_slot::kNumbering, 0)[16], Text("1"));
}

TEST_F(ExpandTest, ValuesInsertedByEarlierPassesAreExpandedByLaterOnes)
{
    // The file name holds a digest reference: the name pass inserts it, the digest pass (later)
    // expands it.
    EXPECT_EQ(Expand("[文件名]"_t, "/d/x[名称Crc32]y"_t),
              Text("x") + RenameEngine::HashHex("x[名称Crc32]y"_t.view(), 3) + Text("y"));
    // A reference inside the value of a later pass stays literal when its root came earlier.
    PlaceholderDefinition numbering = store.Definition(root_slot::kNumbering, 0);
    numbering[14] = "[主名]"_t;
    numbering[15] = "真"_t;
    store.ReplaceDefinition(root_slot::kNumbering, 0, numbering);
    engine.ResetNumberingCounters();
    EXPECT_EQ(Expand("[编号]"_t, Text("/d/a.txt")), "[主名]0001"_t);
}

TEST_F(ExpandTest, ReferenceDifferingOnlyInLetterCaseEvaluatesWithoutReplacing)
{
    store.AddDefinition(root_slot::kNumbering, {Text("Num"), "真"_t, "真"_t, Text("1"), Text("1")});
    engine.ResetNumberingCounters();
    EXPECT_EQ(Expand("[NUM]"_t, Text("/d/a")), Text("[NUM]"));
    EXPECT_EQ(store.Definition(root_slot::kNumbering, 1)[16], Text("2"));
}

}  // namespace
