#include "browser/list/DosWildcard.h"
#include "browser/list/WideFileFinder.h"
#include "platform/FileAttributes.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/xattr.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::vector<std::string> AllNames(WideFileFinder& finder, const Text& pattern, int mask)
{
    std::vector<std::string> names;
    for (Text name = finder.FindFile(pattern, mask); !name.empty(); name = finder.FindNext(mask))
        names.push_back(name.ToUtf8());
    return names;
}

}  // namespace

TEST(DosWildcard, MatchesAsTheSystemFindFunctionsDo)
{
    struct Case {
        const char* pattern;
        const char* name;
        bool matches;
    };
    const Case cases[] = {
        {"*", "anything", true},      {"*.*", "no_dot", true},       {"*.txt", "a.TXT", true},
        {"*.TXT", "b.txt", true},     {"*.txt", "a.b.txt", true},    {"*.txt", "a.txt.bak", false},
        {"*.htm", "page.htm", true},  {"*.htm", "page.html", false}, {"a?c", "abc", true},
        {"a?c", "ac", false},         {"ab?", "ab", true},  // "?" also matches the end of the name
        {"a?.txt", "a.txt", true},    {"*.", "noext", true},         {"*.", "has.ext", false},
        {"CAFÉ*", "café☕.txt", true}, {"文件*", "文件一.doc", true}, {"文件*", "其他.doc", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DosWildcard(Text::FromUtf8(c.pattern)).Matches(c.name), c.matches)
            << c.pattern << " vs " << c.name;
}

TEST(WideFileFinder, MasksChooseFilesFoldersAndHiddenItems)
{
    TempDir dir;
    fs::create_directory(dir / "sub");
    fs::create_directory(dir / "Zfolder");
    WriteFileBytes(dir / "b.txt", "b");
    WriteFileBytes(dir / "A.txt", "a");
    WriteFileBytes(dir / ".hidden", "h");
    const Text folder = Text::FromFsName(dir.path().string());
    WideFileFinder finder;
    EXPECT_EQ(AllNames(finder, folder + Text("/*"), 0),
              (std::vector<std::string>{".hidden", "A.txt", "b.txt"}));
    EXPECT_EQ(AllNames(finder, folder + Text("/*"), 16), (std::vector<std::string>{"sub", "Zfolder"}));
    EXPECT_EQ(AllNames(finder, folder + Text("/*"), 16 + 2),
              (std::vector<std::string>{".hidden", "sub", "Zfolder"}));
    EXPECT_EQ(AllNames(finder, folder + Text("/*.TXT"), 0), (std::vector<std::string>{"A.txt", "b.txt"}));
    EXPECT_TRUE(finder.FindFile(folder + Text("/missing/*"), 0).empty());
}

TEST(WideFileFinder, HtmPatternSkipsHtmlFilesButNotFolders)
{
    TempDir dir;
    WriteFileBytes(dir / "a.htm", "");
    WriteFileBytes(dir / "b.html", "");
    WriteFileBytes(dir / "c.HTM", "");
    fs::create_directory(dir / "d.htm");
    const Text folder = Text::FromFsName(dir.path().string());
    WideFileFinder finder;
    EXPECT_EQ(AllNames(finder, folder + Text("/*.htm"), 0), (std::vector<std::string>{"a.htm", "c.HTM"}));
    EXPECT_EQ(AllNames(finder, folder + Text("/*.htm"), 16), (std::vector<std::string>{"d.htm"}));
}

TEST(WideFileFinder, NewPatternStartsOverAndUnconvertibleNamesKeepTheirBytes)
{
    TempDir dir;
    const std::string latin1 = std::string("caf\xE9.txt");  // not UTF-8
    WriteFileBytes(dir / latin1, "x");
    WriteFileBytes(dir / "z.txt", "z");
    fs::create_directory(dir / "f");
    WideFileFinder finder;
    const Text first = finder.FindFileIn(dir.path().string(), Text("*"), 0);
    EXPECT_EQ(first, Text("caf?.txt")) << "shown with a replacement character";
    EXPECT_EQ(finder.CurrentEntry().name, latin1) << "the real bytes stay";
    EXPECT_FALSE(NameConvertsExactly(latin1));
    EXPECT_TRUE(NameConvertsExactly("café☕.txt"));
    // A new search in the middle of the old one.
    EXPECT_EQ(finder.FindFileIn(dir.path().string(), Text("*"), 16), Text("f"));
    EXPECT_TRUE(finder.FindNext(16).empty());
}

TEST(FileAttributes, ReadOnlyHiddenDirectoryAndSambaAttributeWord)
{
    TempDir dir;
    WriteFileBytes(dir / ".dot", "");
    WriteFileBytes(dir / "ro", "");
    fs::permissions(dir / "ro", fs::perms::owner_read | fs::perms::group_read);
    struct stat st {};
    ASSERT_EQ(::stat((dir / "ro").c_str(), &st), 0);
    EXPECT_EQ(platform::ReadFileAttributes((dir / "ro").string(), st.st_mode, "ro"),
              platform::kAttributeReadOnly);
    ASSERT_EQ(::stat((dir / ".dot").c_str(), &st), 0);
    EXPECT_EQ(platform::ReadFileAttributes((dir / ".dot").string(), st.st_mode, ".dot"),
              platform::kAttributeHidden);
    ASSERT_EQ(::stat(dir.path().c_str(), &st), 0);
    EXPECT_EQ(platform::ReadFileAttributes(dir.path().string(), st.st_mode, "x"),
              platform::kAttributeDirectory);

    // The stored word, where the file system keeps user attributes.
    const std::string path = (dir / "ro").string();
    fs::permissions(dir / "ro", fs::perms::owner_all);
    const char value[] = "0x26";
    if (::setxattr(path.c_str(), "user.DOSATTRIB", value, sizeof value, 0) == 0) {
        ASSERT_EQ(::stat(path.c_str(), &st), 0);
        EXPECT_EQ(platform::ReadFileAttributes(path, st.st_mode, "ro"), 2 | 4 | 32);
    }
}

TEST(FileAttributes, ParsesBothStoredForms)
{
    using platform::ParseDosAttrib;
    EXPECT_EQ(ParseDosAttrib(std::string("0x20\0", 5)), 0x20u);
    EXPECT_EQ(ParseDosAttrib("0x1"), 0x1u);
    // Binary record after an empty text: version 4, its switch, valid flags, attrib 0x22.
    const std::string v4("\0\0\x04\0\x04\0\0\0\x01\0\0\0\x22\0\0\0", 16);
    EXPECT_EQ(ParseDosAttrib(v4), 0x22u);
    EXPECT_EQ(ParseDosAttrib(std::string("\0\0\x04\0", 4)), std::nullopt) << "cut short";
    EXPECT_EQ(ParseDosAttrib("junk"), std::nullopt);
    EXPECT_EQ(ParseDosAttrib(""), std::nullopt);
}

// A pattern is typed as the list shows a name; a name in GBK bytes matches it by that reading, in
// a folder named in UTF-8 or in GBK (itself typed as shown), and the real bytes stay.
TEST(WideFileFinder, TypedPatternsFindNamesInEveryEncodingByTheirBytes)
{
    struct Case {
        const char* bytes;
        const char* pattern;  // as typed
        const char* shown;
    };
    const Case cases[] = {
        {"报告.txt", "报告*", "报告.txt"},
        {"\xB1\xA8\xB8\xE6.txt", "报告*", "报告.txt"},  // 报告 in GBK
        {"café.txt", "CAFÉ*", "café.txt"},
        {"\xFF\xFE"
         "x.bin",
         "*x.bin", "??x.bin"},
    };
    const char* folders[] = {"文件夹", "\xCE\xC4\xBC\xFE\xBC\xD0"};  // 文件夹 in UTF-8 and in GBK
    for (const char* folderName : folders)
        for (const Case& c : cases) {
            TempDir dir;
            const fs::path folder = dir / folderName;
            fs::create_directory(folder);
            WriteFileBytes(folder / c.bytes, "x");
            WriteFileBytes(folder / "other.doc", "o");
            WideFileFinder finder;
            const Text shownFolder = Text::FromFsName(dir.path().string()) + "/文件夹"_t;
            const Text found = finder.FindFile(shownFolder + Text("/") + Text::FromUtf8(c.pattern), 0);
            EXPECT_EQ(found.ToUtf8(), c.shown) << c.pattern << " in " << folderName;
            EXPECT_EQ(found.empty() ? std::string() : finder.CurrentEntry().name, std::string(c.bytes));
            EXPECT_EQ(finder.CurrentFolder(), folder.string());
            EXPECT_TRUE(finder.FindNext(0).empty());
        }
}
