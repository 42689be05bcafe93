#include "tools/regex/BatchRun.h"
#include "tools/regex/FolderPatterns.h"

#include "support/FifoWatchdog.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

std::string S(const std::filesystem::path& path)
{
    return path.string();
}

std::string Gbk(const char* utf8)
{
    return Text::FromUtf8(utf8).bytes();
}

BatchSettings Settings(const char* patterns, const char* replacements = "", const char* format = "")
{
    BatchSettings settings;
    settings.options.multiline = true;
    settings.options.replaceAll = true;
    settings.patterns = Text::FromUtf8(patterns);
    settings.replacements = Text::FromUtf8(replacements);
    settings.format = Text::FromUtf8(format);
    return settings;
}

}  // namespace

TEST(RegexBatchExtract, WritesOneLinePerMatchInTheCopyFormat)
{
    TempDir dir;
    WriteFileBytes(dir / "a.txt", "12 34");
    WriteFileBytes(dir / "b.txt", "x56");
    WriteFileBytes(dir / "c.txt", "none");
    const BatchOutcome swapped = RunBatchExtract({S(dir / "a.txt"), S(dir / "b.txt"), S(dir / "c.txt")},
                                                 Settings("(\\d)(\\d)", "", "#2#1"));
    const std::filesystem::path out = dir / "批量提取结果";
    EXPECT_EQ(swapped.outputFolder, S(out));
    EXPECT_EQ(swapped.done, 3);
    EXPECT_EQ(ReadFileBytes(out / "a.txt"), "21\r\n43\r\n");
    EXPECT_EQ(ReadFileBytes(out / "b.txt"), "65\r\n");
    EXPECT_EQ(ReadFileBytes(out / "c.txt"), "");
    // "##" numbers the matches of each expression from 1; a second run replaces the outputs.
    RunBatchExtract({S(dir / "a.txt")}, Settings("\\d<#zk#>\\s", "", "##=#0"));
    EXPECT_EQ(ReadFileBytes(out / "a.txt"), "1=1\r\n2=2\r\n3=3\r\n4=4\r\n1= \r\n");
    EXPECT_EQ(ReadFileBytes(dir / "a.txt"), "12 34");  // sources are never changed
}

TEST(RegexBatchReplace, WritesEachOutputInTheEncodingAndMarkItsSourceHad)
{
    TempDir dir;
    struct Case {
        const char* name;
        std::string source;
        std::string output;
    };
    const Case cases[] = {
        {"utf8bom.txt",
         "\xEF\xBB\xBF"
         "12中",
         "\xEF\xBB\xBF"
         "21中"},
        {"utf8.txt", "12中", "21中"},
        {"gbk.txt", Gbk("12中文"), Gbk("21中文")},
        // Each character's GBK bytes have the bit pattern of an overlong UTF-8 sequence.
        {"gbk-utf8-like.txt", Gbk("12拉来立"), Gbk("21拉来立")},
        {"utf16le.txt",
         std::string("\xFF\xFE"
                     "1\0"
                     "2\0"
                     "-\0",
                     8),
         std::string("\xFF\xFE"
                     "2\0"
                     "1\0"
                     "-\0",
                     8)},
        {"empty.txt", "", ""},
    };
    std::vector<std::string> sources;
    for (const Case& c : cases) {
        WriteFileBytes(dir / c.name, c.source);
        sources.push_back(S(dir / c.name));
    }
    const BatchOutcome outcome = RunBatchReplace(sources, Settings("(\\d)(\\d)", "$2$1"));
    EXPECT_TRUE(outcome.failed.empty());
    for (const Case& c : cases) {
        EXPECT_EQ(ReadFileBytes(dir / "批量替换结果" / c.name), c.output) << c.name;
        EXPECT_EQ(ReadFileBytes(dir / c.name), c.source) << c.name;
    }
}

// A FIFO or a device chosen among the files is refused as no file, without waiting for a writer
// (the watchdog releases a reader that waits, and the test fails); the others are done.
TEST(RegexBatchExtract, AFifoOrDeviceAmongTheSourcesIsRefusedWithoutWaiting)
{
    TempDir dir;
    FifoWatchdog fifo(S(dir / "pipe.txt"));
    ASSERT_TRUE(fifo.Made());
    WriteFileBytes(dir / "ok.txt", "12");
    const std::vector<std::string> sources = {fifo.Path(), "/dev/null", S(dir / "ok.txt")};
    const BatchOutcome outcome = RunBatchExtract(sources, Settings("\\d"));
    EXPECT_FALSE(fifo.Fired()) << "a reader waited on the FIFO";
    ASSERT_EQ(outcome.failed.size(), 2u);
    EXPECT_EQ(outcome.failed[0].reason, BatchFailure::NotAFile);
    EXPECT_EQ(outcome.failed[1].path, "/dev/null");
    EXPECT_EQ(outcome.failed[1].reason, BatchFailure::NotAFile);
    EXPECT_EQ(outcome.done, 1);
}

TEST(RegexBatchReplace, AFailedFileIsReportedAndItsOutputLeftAlone)
{
    TempDir dir;
    WriteFileBytes(dir / "ok.txt", "12");
    WriteFileBytes(dir / "locked.txt", "34");
    WriteFileBytes(dir / "runaway.txt", std::string(30, 'a'));
    std::filesystem::create_directory(dir / "批量替换结果");
    const std::filesystem::path locked = dir / "批量替换结果" / "locked.txt";
    WriteFileBytes(locked, "old");
    ASSERT_EQ(::chmod(locked.c_str(), 0444), 0);
    const std::vector<std::string> sources = {S(dir / "missing.txt"), S(dir / "locked.txt"),
                                              S(dir / "runaway.txt"), S(dir / "ok.txt")};

    const BatchOutcome outcome =
        RunBatchReplace(sources, Settings("(\\d)(\\d)<#zk#>(a+)+[bc]", "$2$1<#zk#>x"));
    ASSERT_EQ(outcome.failed.size(), 3u);
    EXPECT_EQ(outcome.failed[0].path, sources[0]);
    EXPECT_EQ(outcome.failed[0].reason, BatchFailure::Unreadable);
    EXPECT_EQ(outcome.failed[1].reason, BatchFailure::Unwritable);
    EXPECT_EQ(outcome.failed[2].reason, BatchFailure::MatchLimit);
    EXPECT_EQ(outcome.done, 1);
    EXPECT_EQ(ReadFileBytes(locked), "old");
    EXPECT_FALSE(std::filesystem::exists(dir / "批量替换结果" / "missing.txt"));
    EXPECT_FALSE(std::filesystem::exists(dir / "批量替换结果" / "runaway.txt"));
    EXPECT_EQ(ReadFileBytes(dir / "批量替换结果" / "ok.txt"), "21");
    // Nothing but the outputs is left in the result folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir / "批量替换结果"), {}), 2);
}

TEST(RegexBatchReplace, AStopRequestEndsTheRunAfterTheCurrentFile)
{
    TempDir dir;
    std::vector<std::string> sources;
    for (const char* name : {"1.txt", "2.txt", "3.txt"}) {
        WriteFileBytes(dir / name, "12");
        sources.push_back(S(dir / name));
    }
    std::vector<int> started;
    BatchCallbacks callbacks;
    callbacks.fileStarted = [&](int index, int count, const std::string&) {
        EXPECT_EQ(count, 3);
        started.push_back(index);
    };
    callbacks.stopRequested = [&] { return started.size() == 2; };
    EXPECT_EQ(RunBatchReplace(sources, Settings("1", "x"), callbacks).done, 2);
    EXPECT_EQ(started, (std::vector<int>{1, 2}));
    EXPECT_FALSE(std::filesystem::exists(dir / "批量替换结果" / "3.txt"));
    EXPECT_EQ(RunBatchReplace({}, Settings("1", "x")).outputFolder, "");
}

TEST(RegexBatchReplace, AnOutputWhoseNameIsNotUtf8IsRewrittenByItsBytes)
{
    TempDir dir;
    const std::string gbkName = "\xb3\xa3\xd3\xc3.txt";  // "常用" in GBK
    const std::filesystem::path out = dir / "批量替换结果";
    const std::string decoy = Text::FromFsName(S(out / gbkName)).ToFsName();  // named like its text
    ASSERT_NE(decoy, S(out / gbkName));
    std::filesystem::create_directory(out);
    WriteFileBytes(dir / gbkName, "12");
    WriteFileBytes(out / gbkName, "old");
    WriteFileBytes(decoy, "decoy");
    EXPECT_EQ(RunBatchReplace({S(dir / gbkName)}, Settings("(\\d)(\\d)", "$2$1")).done, 1);
    EXPECT_EQ(ReadFileBytes(out / gbkName), "21");
    EXPECT_EQ(ReadFileBytes(decoy), "decoy");
}

TEST(RegexBatchFolder, ListsTheFilesEachPatternTakes)
{
    TempDir dir;
    for (const char* name : {"x.htm", "x.html", "b.txt", "a.TXT", "c.ini"})
        WriteFileBytes(dir / name, "");
    std::filesystem::create_directory(dir / "sub.txt");
    struct Case {
        const char* patterns;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"*.htm", {"x.htm"}},
        {"*.txt|*.txt", {"a.TXT", "b.txt", "a.TXT", "b.txt"}},
        {"", {"a.TXT", "b.txt", "c.ini", "x.htm", "x.html"}},
        {"*.*|?.ini", {"a.TXT", "b.txt", "c.ini", "x.htm", "x.html", "c.ini"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> expected;
        for (const std::string& name : c.names)
            expected.push_back(S(dir / name));
        EXPECT_EQ(ListFilesByPatterns(S(dir.path()), Text::FromUtf8(c.patterns)), expected) << c.patterns;
    }
}
