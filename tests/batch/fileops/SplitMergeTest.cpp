// The columns 分割 and 合并 on real files: part names and sizes, the text methods over the
// encodings a text file comes in, merging back byte for byte, the duplicate prompt before a file
// is replaced, failure lines, and undo.
#include "SplitMergeKit.h"
#include "batch/fileops/MergeColumn.h"
#include "batch/run/RunBatch.h"
#include "batch/undo/UndoEngine.h"
#include "platform/CodePage.h"
#include "support/BatchTestKit.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace batchtest;
using namespace splitmergetest;
namespace fs = std::filesystem;

TEST(SplitColumn, ByteMethodsNameAndSizeTheParts)
{
    struct Case {
        const char* label;
        SplitMethod method;
        long long count;
        std::size_t size;
        std::vector<std::string> names;
        std::vector<std::size_t> sizes;
    };
    const Case cases[] = {
        {"95 bytes by 10 bytes",
         SplitMethod::ByBytes,
         10,
         95,
         {"x_01", "x_02", "x_03", "x_04", "x_05", "x_06", "x_07", "x_08", "x_09", "x_10"},
         {10, 10, 10, 10, 10, 10, 10, 10, 10, 5}},
        {"10 bytes into 3 parts", SplitMethod::ByParts, 3, 10, {"x_1", "x_2", "x_3"}, {4, 4, 2}},
        {"10 bytes into 10 parts",
         SplitMethod::ByParts,
         10,
         10,
         {"x_01", "x_02", "x_03", "x_04", "x_05"},
         {2, 2, 2, 2, 2}},
        {"an empty file", SplitMethod::ByParts, 10, 0, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TempDir root;
        RecordingHosts hosts;
        const std::string source = Bytes(c.size);
        Write(root / "in.bin", source);
        MemoryFileList list;
        RunOn(hosts, SplitRequest(c.method, c.count, root / "out" / "x_*"), root.path(), {"in.bin"}, list);
        const std::vector<std::string> names =
            fs::exists(root / "out") ? Names(root / "out") : std::vector<std::string>{};
        EXPECT_EQ(names, c.names);
        std::string joined;
        for (std::size_t i = 0; i < names.size() && i < c.sizes.size(); ++i) {
            const std::string part = Read(root / "out" / names[i]);
            EXPECT_EQ(part.size(), c.sizes[i]) << names[i];
            joined += part;
        }
        EXPECT_EQ(joined, source);
        EXPECT_EQ(list.CellText(0, kColumnPreview).ToUtf8(),
                  "完成 " + std::to_string(c.names.size()) + " 份");
        EXPECT_TRUE(hosts.summaries.empty());
    }
}

TEST(SplitColumn, TextMethodsCutCharactersLinesAndMarkersInTheFilesEncoding)
{
    using platform::CodePage;
    struct Encoding {
        const char* label;
        CodePage page;
        std::string mark;
    };
    const Encoding encodings[] = {
        {"GBK", CodePage::Gbk, ""},
        {"UTF-8", CodePage::Utf8, ""},
        {"UTF-8 with signature", CodePage::Utf8, "\xEF\xBB\xBF"},
        {"UTF-16LE", CodePage::Utf16Le, std::string("\xFF\xFE", 2)},
        {"UTF-16BE", CodePage::Utf16Be, std::string("\xFE\xFF", 2)},
    };
    struct Method {
        const char* label;
        SplitMethod method;
        long long count;
        const char* marker;
        const char* text;  // UTF-8
        std::vector<std::string> parts;
    };
    const Method methods[] = {
        {"25 characters by 10",
         SplitMethod::ByCharacters,
         10,
         "",
         "一二三四五六七八九十abcdefghij甲乙丙丁戊",
         {"一二三四五六七八九十", "abcdefghij", "甲乙丙丁戊"}},
        {"CR LF counts as one character",
         SplitMethod::ByCharacters,
         3,
         "",
         "甲\r\n乙丙\r\n",
         {"甲\r\n乙", "丙\r\n"}},
        {"five lines by 2",
         SplitMethod::ByLines,
         2,
         "",
         "第一\r\n第二\r\n第三\r\n第四\r\n第五\r\n",
         {"第一\r\n第二", "第三\r\n第四", "第五"}},
        {"blank groups make no part", SplitMethod::ByLines, 1, "", "甲\n\n  \n乙\n", {"甲", "乙"}},
        {"at a marker", SplitMethod::ByMarker, 0, "分隔", "前分隔中分隔分隔后", {"前", "中", "", "后"}},
    };
    for (const Encoding& e : encodings) {
        for (const Method& m : methods) {
            SCOPED_TRACE(std::string(e.label) + ", " + m.label);
            TempDir root;
            RecordingHosts hosts;
            const auto encode = [&](const std::string& utf8) {
                return e.mark + *platform::ConvertExact(utf8, CodePage::Utf8, e.page);
            };
            Write(root / "in.txt", encode(m.text));
            MemoryFileList list;
            RunOn(hosts,
                  SplitRequest(m.method, m.count, root / "out" / "p*.txt", false, Text::FromUtf8(m.marker)),
                  root.path(), {"in.txt"}, list);
            const std::vector<std::string> names = Names(root / "out");
            ASSERT_EQ(names.size(), m.parts.size());
            for (std::size_t i = 0; i < names.size(); ++i)
                EXPECT_EQ(Read(root / "out" / names[i]), encode(m.parts[i])) << names[i];
        }
    }
}

TEST(SplitColumn, PartsMergeBackAndUndoOfAMergeThatDeletedThemGivesThemBack)
{
    TempDir root;
    RecordingHosts hosts;
    const std::string source = Bytes(95);
    Write(root / "in.bin", source);
    MemoryFileList splitList;
    RunOn(hosts, SplitRequest(SplitMethod::ByBytes, 10, root / "parts" / "in_*.bin"), root.path(), {"in.bin"},
          splitList);
    const std::vector<std::string> parts = Names(root / "parts");
    ASSERT_EQ(parts.size(), 10u);
    const auto partsBefore = TreePicture(root / "parts");

    MemoryFileList list;
    RunOn(hosts, MergeRequest(root / "merged" / "out.bin", true), root / "parts", parts, list);
    EXPECT_EQ(Read(root / "merged" / "out.bin"), source);
    EXPECT_TRUE(Names(root / "parts").empty());
    EXPECT_EQ(KeptCount(root / "parts"), 10u) << "the deleted parts wait for undo";
    EXPECT_EQ(list.RowCount(), 0);  // the deleted parts left the list
    EXPECT_TRUE(hosts.summaries.empty());

    ASSERT_TRUE(UndoBatchRun(hosts.services, 0, list));
    EXPECT_EQ(TreePicture(root / "parts"), partsBefore);
    EXPECT_FALSE(fs::exists(root / "merged"));  // the folder the merge created goes with its file
    ASSERT_EQ(list.RowCount(), 10);
    for (int row = 0; row < 10; ++row)
        EXPECT_EQ(RowName(list, row).ToUtf8(), parts[static_cast<std::size_t>(row)]);

    ASSERT_TRUE(UndoBatchRun(hosts.services, 0, list));  // the split
    EXPECT_FALSE(fs::exists(root / "parts"));
    EXPECT_EQ(Read(root / "in.bin"), source);
}

TEST(SplitColumn, UndoWritesBackADeletedSource)
{
    TempDir root;
    RecordingHosts hosts;
    Write(root / "in.bin", Bytes(30));
    MemoryFileList list;
    RunOn(hosts, SplitRequest(SplitMethod::ByParts, 2, root / "in_*.bin", true), root.path(), {"in.bin"},
          list);
    EXPECT_EQ(Names(root.path()), (std::vector<std::string>{"in_1.bin", "in_2.bin"}));
    EXPECT_EQ(KeptCount(root.path()), 1u);
    EXPECT_EQ(list.RowCount(), 0);
    ASSERT_TRUE(UndoBatchRun(hosts.services, 0, list));
    EXPECT_EQ(Names(root.path()), std::vector<std::string>{"in.bin"});
    EXPECT_EQ(KeptCount(root.path()), 0u);
    EXPECT_EQ(Read(root / "in.bin"), Bytes(30));
    ASSERT_EQ(list.RowCount(), 1);
}

TEST(SplitColumn, AnExistingPartIsReplacedOnlyOnThePromptsAnswer)
{
    struct Case {
        const char* label;
        int answer;
        const char* partAfter;
        bool sourceStays;
    };
    const Case cases[] = {
        {"跳过 keeps it and the source", kDuplicateSkip, "old", true},
        {"覆盖 replaces it, undo puts it back", kDuplicateOverwrite, "bbb", false},  // 5 + 3 bytes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TempDir root;
        RecordingHosts hosts;
        Write(root / "in.bin", "aaaabbbb");
        Write(root / "in_2.bin", "old");
        hosts.duplicateReplies.push_back({c.answer, false});
        MemoryFileList list;
        RunOn(hosts, SplitRequest(SplitMethod::ByParts, 2, root / "in_*.bin", true), root.path(), {"in.bin"},
              list);
        ASSERT_EQ(hosts.asked.size(), 1u);
        EXPECT_EQ(hosts.asked[0].second, P(root / "in_2.bin"));
        EXPECT_EQ(Read(root / "in_2.bin"), c.partAfter);
        EXPECT_EQ(fs::exists(root / "in.bin"), c.sourceStays);
        ASSERT_TRUE(UndoBatchRun(hosts.services, 0, list));
        EXPECT_EQ(Names(root.path()), (std::vector<std::string>{"in.bin", "in_2.bin"}));
        EXPECT_EQ(Read(root / "in_2.bin"), "old");
        EXPECT_EQ(Read(root / "in.bin"), "aaaabbbb");
    }
}

TEST(SplitColumn, AFailedPartIsAFailureLineAndTheSourceStays)
{
    TempDir root;
    RecordingHosts hosts;
    Write(root / "in.bin", "aaaabbbb");
    Write(root / "blocker", "a file where a folder should be");
    MemoryFileList list;
    RunOn(hosts, SplitRequest(SplitMethod::ByParts, 2, root / "blocker" / "in_*.bin", true), root.path(),
          {"in.bin"}, list);
    EXPECT_EQ(Read(root / "in.bin"), "aaaabbbb");
    EXPECT_EQ(list.CellText(0, kColumnPreview).ToUtf8(), "×");
    ASSERT_EQ(hosts.summaries.size(), 1u);
    EXPECT_EQ(hosts.summaries[0].body.ToUtf8(),
              (root / "blocker" / "in_1.bin").string() + "（路径中有一段不是文件夹）\r\n" +
                  (root / "blocker" / "in_2.bin").string() + "（路径中有一段不是文件夹）\r\n");
}

TEST(MergeColumn, RefusesAnOutputThatIsOneOfItsInputs)
{
    TempDir root;
    RecordingHosts hosts;
    Write(root / "a", "A");
    Write(root / "b", "B");
    const auto before = TreePicture(root.path());
    MemoryFileList list;
    RunOn(hosts, MergeRequest(root / "." / "b"), root.path(), {"a", "b"}, list);
    EXPECT_EQ(TreePicture(root.path()), before);
    EXPECT_EQ(hosts.asked.size(), 0u);
    EXPECT_EQ(list.CellText(0, kColumnPreview).ToUtf8(), "×");
    EXPECT_EQ(list.CellText(1, kColumnPreview).ToUtf8(), "×");
    ASSERT_EQ(hosts.summaries.size(), 1u);
    EXPECT_EQ(hosts.summaries[0].body, P(root / "." / "b") + "（"_t + MergeIntoInputReason() + "）\r\n"_t);
    EXPECT_TRUE(hosts.services.History().Empty());
}

TEST(MergeColumn, OneFilePerFolderAndAnExistingOutputIsAskedAbout)
{
    TempDir root;
    RecordingHosts hosts;
    Write(root / "A" / "1", "a1");
    Write(root / "A" / "2", "a2");
    Write(root / "B" / "1", "b1");
    Write(root / "B" / "merged", "old");
    hosts.duplicateReplies.push_back({kDuplicateAutoRename, false});
    MemoryFileList list;
    AddRows(list, root / "A", {"1", "2"});
    AddRows(list, root / "B", {"1"});
    BatchRequest request;
    request.settings = MergeColumnSettings{.pathTemplate = Text("merged"), .allInOne = false};
    RunBatch(hosts.services, request, list, BatchMode::Execute);
    EXPECT_EQ(Read(root / "A" / "merged"), "a1a2");
    EXPECT_EQ(Read(root / "B" / "merged"), "old");
    EXPECT_EQ(Read(root / "B" / "merged_1"), "b1");
    EXPECT_EQ(hosts.asked.size(), 1u);
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(list.CellText(row, kColumnPreview).ToUtf8(), "√");
}

TEST(SplitMergeColumns, APreviewOnlySaysThereIsNone)
{
    for (const BatchRequest& request : {SplitRequest(SplitMethod::ByParts, 2, fs::path("/tmp/x_*")),
                                        MergeRequest(fs::path("/tmp/merged"))}) {
        TempDir root;
        RecordingHosts hosts;
        Write(root / "a", "abc");
        const auto before = TreePicture(root.path());
        MemoryFileList list;
        AddRows(list, root.path(), {"a"});
        RunBatch(hosts.services, request, list, BatchMode::Preview);
        EXPECT_EQ(TreePicture(root.path()), before);
        ASSERT_EQ(hosts.messages.size(), 1u);
        EXPECT_EQ(hosts.messages[0].ToUtf8().rfind("此栏目不支持预览", 0), 0u);
        EXPECT_EQ(list.CellText(0, kColumnPreview), Text());
    }
}
