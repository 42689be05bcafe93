// What 分割 and 合并 must never do: write parts over each other or over their source, delete a
// source that its parts do not give back, change a text through an encoding that cannot carry
// it, place an empty merged file over an existing one; and how undo gives back what they
// deleted: as itself, with its mode, times, extended attributes and link-ness.

#include "SplitMergeKit.h"
#include "batch/columns/ImageSettings.h"
#include "batch/fileops/MergeColumn.h"
#include "batch/fileops/TextPieces.h"
#include "batch/run/RunBatch.h"
#include "batch/undo/UndoEngine.h"
#include "core/image/ImageFormat.h"
#include "platform/FileOps.h"
#include "support/BatchTestKit.h"
#include "support/ItemFacts.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <QImage>

#include <sys/xattr.h>

using namespace batchtest;
using namespace splitmergetest;

namespace {

std::string DosAttribOf(const fs::path& path)
{
    char value[64];
    const ssize_t length = ::lgetxattr(path.c_str(), "user.DOSATTRIB", value, sizeof value);
    return length < 0 ? std::string("<none>") : std::string(value, static_cast<size_t>(length));
}

std::string Hex(const std::string& bytes)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : bytes)
        out += std::string{digits[c >> 4], digits[c & 15]};
    return out;
}

const DuplicatePromptReply kAlwaysOverwrite{kDuplicateOverwrite, true};

}  // namespace

TEST(SplitColumn, PartsThatWouldMeetEachOtherOrTheSourceAreRefusedBeforeAnythingIsWritten)
{
    struct Case {
        const char* label;
        SplitMethod method;
        long long count;
        const char* source;
        const char* content;
        const char* pattern;  // relative to the folder
        bool deleteSource;
        const char* reason;
    };
    const char* const kSamePath = "分割出的各份文件路径相同";
    const char* const kIsSource = "分割出的文件不能是被分割的文件";
    const Case cases[] = {
        {"every part at one existing path", SplitMethod::ByBytes, 4, "in.txt", "0123456789", "old", false,
         kSamePath},
        {"every part at the source itself", SplitMethod::ByBytes, 4, "in.txt", "0123456789", "in.txt", true,
         kSamePath},
        {"the one part is the source", SplitMethod::ByParts, 1, "in.txt", "0123456789", "in.txt", true,
         kIsSource},
        {"a part is the source spelt otherwise", SplitMethod::ByCharacters, 5, "in1.txt", "0123456789",
         "./in*.txt", true, kIsSource},
        {"groups of lines at one path", SplitMethod::ByLines, 1, "in.txt", "a\nb\n", "old", true, kSamePath},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TempDir root;
        RecordingHosts hosts;
        Write(root / c.source, c.content);
        Write(root / "old", "old");
        const auto before = FolderFacts(root.path());
        hosts.duplicateReplies = {kAlwaysOverwrite};
        MemoryFileList list;
        RunOn(hosts, SplitRequest(c.method, c.count, root / c.pattern, c.deleteSource), root.path(),
              {c.source}, list);
        EXPECT_EQ(FolderFacts(root.path()), before) << "nothing was written or deleted";
        EXPECT_TRUE(hosts.asked.empty());
        EXPECT_EQ(list.CellText(0, kColumnPreview).ToUtf8(), "×");
        ASSERT_EQ(hosts.summaries.size(), 1u);
        EXPECT_EQ(hosts.summaries[0].body.ToUtf8(), S(root / c.source) + "（" + c.reason + "）\r\n");
        EXPECT_TRUE(hosts.services.History().Empty());
    }
}

TEST(SplitColumn, TwoSourcesWritingTheSameNamesComeBackWholeOnUndo)
{
    TempDir root;
    RecordingHosts hosts;
    Write(root / "a.bin", "aaaaAAAA");
    Write(root / "b.bin", "bbbbBBBB");
    Write(root / "out_1.bin", "old");
    const auto before = FolderFacts(root.path());
    hosts.duplicateReplies = {kAlwaysOverwrite};
    MemoryFileList list;
    RunOn(hosts, SplitRequest(SplitMethod::ByParts, 2, root / "out_*.bin"), root.path(), {"a.bin", "b.bin"},
          list);
    EXPECT_EQ(Read(root / "out_1.bin"), "bbbbB");
    EXPECT_EQ(Read(root / "out_2.bin"), "BBB");
    ASSERT_EQ(hosts.services.History().Size(), 1u);

    ASSERT_TRUE(UndoBatchRun(hosts.services, 0, list));
    EXPECT_TRUE(hosts.summaries.empty()) << hosts.summaries.front().body.ToUtf8();
    EXPECT_EQ(FolderFacts(root.path()), before) << "the file the first part replaced is back as itself";
}

TEST(SplitColumn, PartsOfOneEntryAtOnePathAreReversedNewestFirst)
{
    // The record of a split whose parts took one name in turn, each keeping the one before.
    TempDir root;
    RecordingHosts hosts;
    const std::string part = S(root / "part");
    Write(root / "part", "old");
    const auto before = FolderFacts(root.path());
    SplitUndoEntry entry{S(root / "in.bin")};
    for (const char* bytes : {"0123", "4567"}) {
        std::string kept;
        ASSERT_EQ(platform::RenameAside(part, kept, platform::AsideFor::Replacement), 0);
        Write(root / "part", bytes);
        entry.parts.push_back({part, kept});
    }
    UndoRecord record;
    record.Add(entry);
    RecordWhatRunLeft(record);
    hosts.services.History().Push(std::move(record));
    MemoryFileList list;
    ASSERT_TRUE(UndoBatchRun(hosts.services, 0, list));
    EXPECT_TRUE(hosts.summaries.empty()) << hosts.summaries.front().body.ToUtf8();
    EXPECT_EQ(FolderFacts(root.path()), before);
    EXPECT_TRUE(hosts.services.History().Empty());
}

TEST(SplitMergeImageColumns, UndoGivesBackADeletedItemAsItself)
{
    struct Case {
        const char* label;
        std::function<void(const fs::path&, BatchRequest&)> request;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {"分割 with 删除被分割文件",
         [](const fs::path& d, BatchRequest& r) {
             r = SplitRequest(SplitMethod::ByParts, 2, d / "part_*", true);
         },
         {"a.dat"}},
        {"合并 with 删除被合并文件",
         [](const fs::path& d, BatchRequest& r) { r = MergeRequest(d / "merged", true); },
         {"a.dat", "b.dat"}},
        {"图片 converted with its source deleted",
         [](const fs::path&, BatchRequest& r) {
             ImageColumnSettings settings;
             settings.convertFormat = true;
             settings.format = kImagePng;
             settings.keepName = true;
             settings.deleteSource = true;
             r.settings = settings;
         },
         {"a.dat"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TempDir root;
        RecordingHosts hosts;
        QImage picture(8, 4, QImage::Format_RGB32);
        picture.fill(0xff102030);
        ASSERT_TRUE(picture.save(QString::fromStdString(S(root / "a.dat")), "BMP"));
        Write(root / "b.dat", "second part");
        for (const char* name : {"a.dat", "b.dat"}) {
            ASSERT_EQ(::setxattr((root / name).c_str(), "user.DOSATTRIB", "0x22", 4, 0), 0);
            AgeFile(root / name, 0600);
        }
        const auto before = FolderFacts(root.path());
        BatchRequest request;
        c.request(root.path(), request);
        MemoryFileList list;
        RunOn(hosts, request, root.path(), c.rows, list);
        ASSERT_TRUE(hosts.summaries.empty()) << hosts.summaries.front().body.ToUtf8();
        ASSERT_FALSE(fs::exists(root / "a.dat"));

        ASSERT_TRUE(UndoBatchRun(hosts.services, 0, list));
        EXPECT_TRUE(hosts.summaries.empty()) << hosts.summaries.front().body.ToUtf8();
        EXPECT_EQ(FolderFacts(root.path()), before) << "inode, mode, owner, times and bytes";
        EXPECT_EQ(DosAttribOf(root / "a.dat"), "0x22");
        EXPECT_EQ(DosAttribOf(root / "b.dat"), "0x22");
    }
}

TEST(SplitColumn, ASymbolicLinkSplitWithDeletionComesBackAsTheLink)
{
    TempDir root;
    RecordingHosts hosts;
    Write(root / "target.txt", "0123456789");
    fs::create_symlink("target.txt", root / "link.txt");
    const auto before = FolderFacts(root.path());
    MemoryFileList list;
    RunOn(hosts, SplitRequest(SplitMethod::ByParts, 2, root / "p_*", true), root.path(), {"link.txt"}, list);
    EXPECT_EQ(Read(root / "p_1") + Read(root / "p_2"), "0123456789");
    EXPECT_FALSE(fs::exists(fs::symlink_status(root / "link.txt")));
    ASSERT_TRUE(UndoBatchRun(hosts.services, 0, list));
    EXPECT_EQ(FolderFacts(root.path()), before);
}

TEST(SplitColumn, ATextIsSplitOnlyWhereItsEncodingCarriesItAndTheSourceGoesOnlyWhenThePartsAddUp)
{
    struct Case {
        const char* label;
        SplitMethod method;
        long long count;
        std::string content;
        bool refused;     // × before anything is written
        bool sourceGoes;  // with 删除被分割文件
    };
    const std::string emoji = "\xF0\x9F\x98\x80";
    const Case cases[] = {
        {"UTF-16 with a lone surrogate", SplitMethod::ByCharacters, 2,
         std::string("\xFF\xFE"
                     "a\0"
                     "\x00\xD8"
                     "b\0",
                     8),
         true, false},
        {"UTF-8 with a four-byte character a count ends inside: the piece keeps it whole",
         SplitMethod::ByCharacters, 1, "a" + emoji + "b", false, true},
        {"Latin-1 bytes are kept as they are", SplitMethod::ByCharacters, 2, "caf\xE9 au lait", false, true},
        {"UTF-8 in pieces that keep each character whole", SplitMethod::ByCharacters, 2, "ab" + emoji + "cd",
         false, true},
        {"lines with blank lines between", SplitMethod::ByLines, 1, "one\n\ntwo\nthree\n", false, true},
        {"lines whose breaks differ", SplitMethod::ByLines, 2, "one\ntwo\r\nthree", false, false},
        {"at a marker", SplitMethod::ByMarker, 0, "a,b,,c,", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TempDir root;
        RecordingHosts hosts;
        Write(root / "in.txt", c.content);
        MemoryFileList list;
        RunOn(hosts, SplitRequest(c.method, c.count, root / "out" / "p*.txt", true), root.path(), {"in.txt"},
              list);
        EXPECT_EQ(fs::exists(root / "in.txt"), !c.sourceGoes);
        if (fs::exists(root / "in.txt")) {
            EXPECT_EQ(Read(root / "in.txt"), c.content);
        }
        EXPECT_EQ(fs::exists(root / "out"), !c.refused);
        EXPECT_EQ(list.CellText(0, kColumnPreview).ToUtf8() == "×", !c.sourceGoes);
        if (c.refused) {
            ASSERT_EQ(hosts.summaries.size(), 1u);
            EXPECT_EQ(hosts.summaries[0].body.ToUtf8(),
                      S(root / "in.txt") + "（文件的编码不能无损读写）\r\n");
        } else if (!c.sourceGoes) {
            ASSERT_EQ(hosts.summaries.size(), 1u);
            EXPECT_NE(hosts.summaries[0].body.ToUtf8().find("原文件未删除"), std::string::npos);
        }
        if (!c.refused && c.method == SplitMethod::ByCharacters) {
            std::string joined;
            for (const std::string& name : Names(root / "out"))
                joined += Read(root / "out" / name);
            EXPECT_EQ(joined, c.content) << "pieces by characters add up byte for byte";
        }
    }
}

TEST(SplitColumn, CharactersAreCountedAsTheRulesCountThem)
{
    struct Case {
        std::string text;
        long long count;
        std::vector<std::string> pieces;  // hexadecimal
    };
    const Case cases[] = {
        {std::string("\x81\x30\x41\x42"), 1, {"8130", "41", "42"}},
        {std::string("\x81\x30\x81\x30\x41\x42"), 2, {"81308130", "4142"}},
        {std::string("\xD5\x66\r\nx"), 1, {"D566", "0D0A", "78"}},  // 說 has a trail byte below 0x80
        {std::string(""), 3, {""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Hex(c.text));
        std::vector<std::string> pieces;
        for (const Text& piece : PiecesByCharacters(Text::FromBytes(c.text), c.count))
            pieces.push_back(Hex(piece.bytes()));
        EXPECT_EQ(pieces, c.pieces);
    }
}

TEST(MergeColumn, GroupsThatWouldShareTheirMergedFileOrMergeIntoAnInputAreRefusedBeforeWriting)
{
    struct Case {
        const char* label;
        const char* output;  // relative to the folder, for every group
        std::string reason;
    };
    const Case cases[] = {
        {"one merged file for three folders", "merged", "多组文件将合并到同一个文件"},
        {"into the input of another group", "C/1", MergeIntoInputReason().ToUtf8()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TempDir root;
        RecordingHosts hosts;
        MemoryFileList list;
        for (const char* folder : {"A", "B", "C"}) {
            Write(root / folder / "1", folder);
            AddRows(list, root / folder, {"1"});
        }
        BatchRequest request;
        request.settings = MergeColumnSettings{.pathTemplate = P(root / c.output), .allInOne = false};
        const auto before = TreePicture(root.path());
        hosts.duplicateReplies = {kAlwaysOverwrite};
        RunBatch(hosts.services, request, list, BatchMode::Execute);
        EXPECT_EQ(TreePicture(root.path()), before);
        EXPECT_TRUE(hosts.asked.empty());
        EXPECT_EQ(PreviewColumn(list), (std::vector<std::string>{"×", "×", "×"}));
        ASSERT_EQ(hosts.summaries.size(), 1u);
        const std::string line = S(root / c.output) + "（" + c.reason + "）\r\n";
        EXPECT_EQ(hosts.summaries[0].body.ToUtf8(), line + line + line);
        EXPECT_TRUE(hosts.services.History().Empty());
    }
}

TEST(MergeColumn, OnlyFailedPartsWriteNothingAndNothingIsReplaced)
{
    TempDir root;
    RecordingHosts hosts;
    Write(root / "a", "A");
    Write(root / "b", "B");
    Write(root / "merged", "the user's merged file");
    MemoryFileList list;
    AddRows(list, root.path(), {"a", "b"});
    fs::remove(root / "a");
    fs::remove(root / "b");
    const auto before = FolderFacts(root.path());
    hosts.duplicateReplies = {kAlwaysOverwrite};
    RunBatch(hosts.services, MergeRequest(root / "merged"), list, BatchMode::Execute);
    EXPECT_EQ(FolderFacts(root.path()), before);
    EXPECT_TRUE(hosts.asked.empty()) << "nothing to place, nothing to ask";
    EXPECT_EQ(PreviewColumn(list), (std::vector<std::string>{"×", "×"}));
    ASSERT_EQ(hosts.summaries.size(), 1u);
    EXPECT_EQ(hosts.summaries[0].body.ToUtf8(),
              S(root / "a") + "（文件或文件夹不存在）\r\n" + S(root / "b") + "（文件或文件夹不存在）\r\n");
    EXPECT_TRUE(hosts.services.History().Empty());
}
