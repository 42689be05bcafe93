// The extended filter's tests on real items in a temporary folder.

#include "browser/list/ExtendedFilterTests.h"
#include "browser/list/FileConditions.h"
#include "core/files/FolderNaming.h"
#include "platform/ShellLinkWriter.h"
#include "support/Concatenated.h"
#include "support/NamesInEveryEncoding.h"
#include "support/TempDir.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

std::string MakeFile(const fs::path& folder, const std::string& name, std::int64_t size)
{
    const fs::path path = folder / name;
    std::ofstream(path).close();
    fs::resize_file(path, static_cast<std::uintmax_t>(size));
    return path.string();
}

void SetModified(const std::string& path, const QDate& day)
{
    const time_t when = static_cast<time_t>(QDateTime(day, QTime(12, 0)).toSecsSinceEpoch());
    const timespec times[2] = {{when, 0}, {when, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

bool Passes(const ExtendedFilterSettings& settings, const std::string& path)
{
    const Text text = Text::FromFsName(path);
    return ExtendedFilterTests(settings).Evaluate(text, Text::FromFsName(fs::path(path).filename().string()),
                                                  path);
}

}  // namespace

TEST(ExtendedFilter, SizesByDirectionAndUnit)
{
    TempDir dir;
    struct Case {
        std::int64_t bytes;
        double size;
        int unit;
        int direction;
        bool passes;
    };
    const std::int64_t mb = 1024 * 1024;
    const Case cases[] = {
        {990, 1000, 0, 2, false},    {991, 1000, 0, 2, true},   {1000, 1000, 0, 2, true},
        {1009, 1000, 0, 2, true},    {1010, 1000, 0, 2, false}, {100, 100, 0, 2, true},
        {101, 100, 0, 2, false},     {99, 100, 0, 2, false},    {2 * mb, 2, 2, 2, true},
        {3 * mb - 1, 2, 2, 2, true}, {3 * mb, 2, 2, 2, false},  {2 * mb - 1, 2, 2, 2, false},
        {1023, 1, 1, 0, true},       {1024, 1, 1, 0, false},    {1024, 1, 1, 1, true},
        {1025, 1, 1, 3, true},       {1024, 1, 1, 3, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string path = MakeFile(dir.path(), Concatenated("f", std::to_string(n++)), c.bytes);
        ExtendedFilterSettings s;
        s.size = {true, c.size, c.unit, c.direction, false};
        EXPECT_EQ(Passes(s, path), c.passes)
            << c.bytes << " bytes against " << c.size << " unit " << c.unit << " direction " << c.direction;
        s.size.negate = true;
        EXPECT_EQ(Passes(s, path), !c.passes) << c.bytes << " negated";
    }
}

TEST(ExtendedFilter, WordsTypeDateAndFolders)
{
    TempDir dir;
    const fs::path root = dir.path() / "song";
    fs::create_directories(root / "empty");
    fs::create_directories(root / "full");
    const std::string withExtension = MakeFile(root, "song.mp3", 1);
    const std::string withoutExtension = MakeFile(root, "README", 1);
    MakeFile(root / "full", "x", 1);
    const QDate day(2020, 6, 15);
    SetModified(withExtension, day);
    SetModified(withoutExtension, day.addDays(1));

    using namespace conditions;
    EXPECT_FALSE(MatchKeywordChars(Text(), Text("ab"), 3, false, false)) << "two characters, threshold 3";
    EXPECT_TRUE(MatchKeywordChars(Text(), "a中文"_t, 3, false, false)) << "three characters";
    EXPECT_FALSE(MatchKeywordChars("文档"_t, "文档一"_t, 0, false, false)) << "threshold 0 means 3";
    EXPECT_TRUE(MatchKeywordChars("文档"_t, "文档一"_t, 2, false, false));
    EXPECT_TRUE(MatchKeywordChars(Text("AB"), Text("xab"), 2, true, false));
    EXPECT_FALSE(MatchKeywordChars(Text("AB"), Text("xab"), 2, false, false));
    EXPECT_TRUE(MatchKeywordChars(Text("aa"), Text("xa"), 2, false, false))
        << "a repeated keyword counts twice";

    const std::string empty = (root / "empty").string(), full = (root / "full").string();
    struct Case {
        const char* what;
        bool result;
        bool expected;
    };
    const Case cases[] = {
        {"file without extension wanted", MatchItemType(withoutExtension, true, true, false), true},
        {"file with extension refused", MatchItemType(withExtension, true, true, false), false},
        {"negated: the one with extension", MatchItemType(withExtension, true, true, true), true},
        {"a folder is no file, negated or not", MatchItemType(empty, true, true, true), false},
        {"a folder wanted", MatchItemType(empty, false, false, false), true},
        {"a file is no folder", MatchItemType(withExtension, false, false, true), false},
        {"之后: the day itself fails", MatchFileDate(withExtension, day, {}, 1, 2, false), false},
        {"之后: the next day passes", MatchFileDate(withoutExtension, day, {}, 1, 2, false), true},
        {"当天", MatchFileDate(withExtension, day, {}, 1, 1, false), true},
        {"之前", MatchFileDate(withExtension, day.addDays(1), {}, 1, 0, false), true},
        {"之间 excludes both ends", MatchFileDate(withExtension, day, day.addDays(2), 1, 3, false), false},
        {"之间 admits the day between", MatchFileDate(withoutExtension, day, day.addDays(2), 1, 3, false),
         true},
        {"empty folder", IsEmptyFolder(empty, false), true},
        {"a folder holding a file", IsEmptyFolder(full, false), false},
        {"negated: the full folder", IsEmptyFolder(full, true), true},
        {"a file is never an empty folder", IsEmptyFolder(withExtension, true), false},
        {"main name repeats the folder name", MainNameIsParentName(withExtension, false), true},
        {"another main name", MainNameIsParentName(withoutExtension, false), false},
        {"not a shortcut: fails", IsBrokenShortcut(withExtension, false), false},
        {"not a shortcut, negated: passes", IsBrokenShortcut(withExtension, true), true},
        {"a .lnk that is no shortcut counts as broken", IsBrokenShortcut(MakeFile(root, "bad.LNK", 3), false),
         true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.result, c.expected) << c.what;
}

TEST(ExtendedFilter, AnyModeAndTheOrderOfTests)
{
    TempDir dir;
    const std::string small = MakeFile(dir.path(), "abc.txt", 10);
    ExtendedFilterSettings s;
    EXPECT_TRUE(Passes(s, small)) << "no test: every item passes";
    s.anyMode = true;
    EXPECT_FALSE(Passes(s, small)) << "no test in any mode: none passes";

    s.size = {true, 100, 0, 3, false};          // larger than 100 bytes: fails
    s.words = {true, Text(), 3, false, false};  // three characters: passes
    EXPECT_TRUE(Passes(s, small)) << "any mode: one passing test admits";
    s.anyMode = false;
    EXPECT_FALSE(Passes(s, small)) << "all mode: one failing test refuses";
    s.size.direction = 0;
    EXPECT_TRUE(Passes(s, small));

    ExtendedFilterTests tests(s);
    EXPECT_FALSE(tests.Evaluate(Text("ftp://host/abc.txt"), Text("abc.txt"), std::string()))
        << "no FTP item passes";
    s.size.negate = true;
    s.anyMode = true;
    EXPECT_FALSE(ExtendedFilterTests(s).Evaluate(Text("ftp://host/abc.txt"), Text("abc.txt"), std::string()));
}

// The tests that read names on disk read them as the list shows them: a folder and a file named in
// GBK, in UTF-8 or in bytes no encoding reads, and a shortcut whose target is named in GBK.
TEST(ExtendedFilter, NamesInEveryEncodingAreReadAsTheListShowsThem)
{
    struct Case {
        const char* folder;
        const char* file;
        bool mainNameIsFolderName;
    };
    const Case cases[] = {
        {"报告", "报告.txt", true},
        {"\xB1\xA8\xB8\xE6", "\xB1\xA8\xB8\xE6.txt", true},   // 报告 in GBK, both
        {"\xB1\xA8\xB8\xE6", "\xCA\xFD\xBE\xDD.txt", false},  // 报告 and 数据 in GBK
        {"\xB1\xA8\xB8\xE6", "报告.mp3", true},               // read alike, whatever the encoding
        {"café", "café.mp3", true},
        {"café", "cafe.mp3", false},
        {"\xFF\xFE", "\xFF\xFE.txt", true},
        {"\xFF\xFE", "\xFF\xFD.txt", false},  // both would show as "??"
    };
    for (const Case& c : cases) {
        TempDir dir;
        fs::create_directory(dir / c.folder);
        const std::string file = (dir / c.folder / c.file).string();
        WriteFileBytes(file, "x");
        EXPECT_EQ(conditions::MainNameIsParentName(file, false), c.mainNameIsFolderName)
            << c.file << " in " << c.folder;
    }

    for (const char* folderName : kFoldersInEveryEncoding)
        for (const char* name : kFileNamesInEveryEncoding) {
            TempDir dir;
            fs::create_directory(dir / folderName);
            const std::string target = (dir / folderName / name).string();
            WriteFileBytes(target, "x");
            platform::ShellLinkFields fields;
            fields.target = FsPathTextInFolders(target).ToUtf8();
            fields.targetFsPath = target;
            std::string link = (dir / "to target.lnk").string();
            ASSERT_TRUE(platform::WriteShortcutFile(link, fields));
            EXPECT_FALSE(conditions::IsBrokenShortcut(link, false)) << name << " in " << folderName;
            fs::remove(target);
            EXPECT_TRUE(conditions::IsBrokenShortcut(link, false))
                << "gone: " << name << " in " << folderName;
        }
}
