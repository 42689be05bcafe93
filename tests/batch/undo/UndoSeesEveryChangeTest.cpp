// Undo sees every change made after a run, whatever the file's size, and only those: an edit that
// keeps size and times (cp -p of an edited copy), a line another program appends between rows,
// a chmod after 属性, a touch after 时间. A touch alone after 文本 does not block its undo.
// The changes are made by real processes, as the user's tools would.

#include "batch/columns/AttributeSettings.h"
#include "batch/columns/ClassifySettings.h"
#include "batch/columns/FileTimeSettings.h"
#include "batch/columns/TextContentSettings.h"
#include "batch/fileops/CreateSettings.h"
#include "batch/fileops/SplitMergeSettings.h"
#include "batch/run/RunBatch.h"
#include "batch/undo/ContentDigest.h"
#include "batch/undo/UndoEngine.h"
#include "batch/undo/WrittenFilesReversal.h"
#include "support/BatchTestKit.h"
#include "support/Concatenated.h"
#include "support/ItemFacts.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QStringList>

#include <sys/stat.h>

#include <functional>

using namespace batchtest;
namespace fs = std::filesystem;

namespace {

// Runs a shell command line as its own process; true when it exited with 0.
bool RunShell(const std::string& command)
{
    return QProcess::execute(QStringLiteral("/bin/sh"),
                             {QStringLiteral("-c"), QString::fromStdString(command)}) == 0;
}

std::string QuotedPath(const fs::path& path)
{
    return Concatenated("'", path.string(), "'");
}

// Text of `size` bytes: the word "old", then ASCII lines.
std::string TextOfSize(std::size_t size)
{
    std::string text(size, 'w');
    text.replace(0, 4, "old\n");
    for (std::size_t end = 63; end < size; end += 64)
        text[end] = '\n';
    text.back() = '\n';
    return text;
}

struct GuardCase {
    const char* column;
    // Prepares the run for a result of `size` bytes; returns the result's path.
    std::function<fs::path(const fs::path& dir, std::size_t size, MemoryFileList& list,
                           BatchRequest& request)>
        prepare;
};

std::vector<GuardCase> ColumnsSharingTheGuard()
{
    return {
        {"文本",
         [](const fs::path& d, std::size_t size, MemoryFileList& list, BatchRequest& r) {
             Write(d / "a.txt", TextOfSize(size));
             AddRows(list, d, {"a.txt"});
             r.settings = OldToNewRequest().settings;
             return d / "a.txt";
         }},
        {"合并 output",
         [](const fs::path& d, std::size_t size, MemoryFileList& list, BatchRequest& r) {
             Write(d / "m1", std::string(size / 2, 'a'));
             Write(d / "m2", std::string(size - size / 2, 'b'));
             AddRows(list, d, {"m1", "m2"});
             r.settings = MergeColumnSettings{.pathTemplate = P(d / "merged"), .allInOne = true};
             return d / "merged";
         }},
        {"分割 part",
         [](const fs::path& d, std::size_t size, MemoryFileList& list, BatchRequest& r) {
             Write(d / "s.bin", std::string(size * 2, 's'));
             AddRows(list, d, {"s.bin"});
             r.settings = SplitColumnSettings{
                 .method = SplitMethod::ByParts, .count = 2, .pathTemplate = P(d / "s_*.bin")};
             return d / "s_1.bin";
         }},
        {"创建 file",
         [](const fs::path& d, std::size_t size, MemoryFileList&, BatchRequest& r) {
             r.settings = CreateSettings{.mode = CreateSettings::AIntoB,
                                         .listA = Text("made"),
                                         .listB = P(d),
                                         .extension = Text(".txt"),
                                         .content = std::string(size, 'c')};
             return d / "made.txt";
         }},
        {"归类 copy",
         [](const fs::path& d, std::size_t size, MemoryFileList& list, BatchRequest& r) {
             Write(d / "c.txt", std::string(size, 'k'));
             AddRows(list, d, {"c.txt"});
             r.settings = ClassifySettings{ClassifySettings::Copy, P(d / "sorted")};
             return d / "sorted" / "c.txt";
         }},
    };
}

// The whole file in one read (files of megabytes are read often here).
std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::string bytes(fs::file_size(path), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

// 17 bytes in the middle of `file` changed by a tool that keeps the file's size and times: an
// edited copy with the old times put over it with cp -p.
void EditKeepingSizeAndTimes(const fs::path& file, const fs::path& dir)
{
    const fs::path edited = dir / "edited-copy";
    std::string bytes = ReadAll(file);
    bytes.replace(bytes.size() / 2, 17, "THE USER'S EDIT!!");
    Write(edited, bytes);
    ASSERT_TRUE(RunShell("touch -r " + QuotedPath(file) + " " + QuotedPath(edited) + " && cp -p " +
                         QuotedPath(edited) + " " + QuotedPath(file) + " && rm " + QuotedPath(edited)));
}

struct stat StatusOf(const fs::path& path)
{
    struct stat st {};
    EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
    return st;
}

// Calls `between` once, when the run's progress passes row `row`: what another program does
// while later rows still run.
class HostsActingBetweenRows : public RecordingHosts {
public:
    void SetProgressPosition(int position) override
    {
        RecordingHosts::SetProgressPosition(position);
        if (position == row && between) {
            between();
            between = nullptr;
        }
    }
    int row = 1;
    std::function<void()> between;
};

}  // namespace

TEST(UndoSeesEveryChange, EditsThatKeepSizeAndTimesAreSeenAtEverySize)
{
    for (const std::size_t size : {std::size_t{300} * 1024, std::size_t{8} * 1024 * 1024}) {
        for (const GuardCase& column : ColumnsSharingTheGuard()) {
            SCOPED_TRACE(std::string(column.column) + ", " + std::to_string(size / 1024) + " KiB");
            TempDir dir;
            RecordingHosts hosts;
            MemoryFileList list;
            BatchRequest request;
            const fs::path result = column.prepare(dir.path(), size, list, request);
            RunBatch(hosts.services, request, list, BatchMode::Execute);
            ASSERT_TRUE(hosts.summaries.empty()) << hosts.summaries.front().body.ToUtf8();
            ASSERT_EQ(hosts.services.History().Size(), 1u);
            ASSERT_GE(fs::file_size(result), size - 1024);

            const struct stat before = StatusOf(result);
            EditKeepingSizeAndTimes(result, dir.path());
            const struct stat after = StatusOf(result);
            ASSERT_EQ(after.st_size, before.st_size);
            ASSERT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
            ASSERT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
            ASSERT_EQ(after.st_ino, before.st_ino);
            const std::string userVersion = ReadAll(result);

            MemoryFileList undone;
            ASSERT_TRUE(UndoBatchRun(hosts.services, 0, undone));
            EXPECT_EQ(ReadAll(result), userVersion) << "the user's version stays";
            EXPECT_EQ(hosts.services.History().Size(), 1u) << "the entry stays";
            ASSERT_EQ(hosts.summaries.size(), 1u);
            EXPECT_NE(hosts.summaries[0].body.ToUtf8().find(S(result) + "（文件已被改动）"),
                      std::string::npos)
                << hosts.summaries[0].body.ToUtf8();
        }
    }
}

TEST(UndoSeesEveryChange, ALineAnotherProgramAppendsBetweenRowsSurvivesTheUndo)
{
    TempDir dir;
    HostsActingBetweenRows hosts;
    Write(dir / "a.txt", "old first\n");
    Write(dir / "b.txt", "old second\n");
    MemoryFileList list;
    AddRows(list, dir.path(), {"a.txt", "b.txt"});
    hosts.row = 1;
    hosts.between = [&] {
        ASSERT_EQ(ReadAll(dir / "a.txt"), "new first\n") << "the first row is done";
        ASSERT_TRUE(RunShell("echo 'a line of another program' >> " + QuotedPath(dir / "a.txt")));
    };
    BatchRequest request;
    request.settings = OldToNewRequest().settings;
    RunBatch(hosts.services, request, list, BatchMode::Execute);
    ASSERT_FALSE(hosts.between) << "the other program ran during the run";
    ASSERT_EQ(ReadAll(dir / "b.txt"), "new second\n");

    MemoryFileList undone;
    ASSERT_TRUE(UndoBatchRun(hosts.services, 0, undone));
    EXPECT_EQ(ReadAll(dir / "a.txt"), "new first\na line of another program\n");
    EXPECT_EQ(ReadAll(dir / "b.txt"), "old second\n");
    ASSERT_EQ(hosts.summaries.size(), 1u);
    EXPECT_EQ(hosts.summaries[0].body, P(dir / "a.txt") + "（文件已被改动）\r\n"_t);
    EXPECT_EQ(hosts.services.History().Size(), 1u);
}

TEST(UndoSeesEveryChange, AttributesAndTimesChangedAfterTheRunStayAndTheRowSaysWhy)
{
    struct Case {
        const char* label;
        ColumnSettings settings;
        const char* userCommand;  // run on the file after the run
        const char* reason;
    };
    const Case cases[] = {
        {"属性 只读, then chmod 700", AttributeSettings{.attributes = 1}, "chmod 700", "文件属性已被改动"},
        {"时间, then touch",
         FileTimeSettings{.setModified = true, .modified = QDateTime(QDate(2020, 1, 1), QTime(0, 0))},
         "touch", "文件时间已被改动"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TempDir dir;
        RecordingHosts hosts;
        const fs::path file = dir / "private.txt";
        Write(file, "secret");
        fs::permissions(file, fs::perms(0644));
        MemoryFileList list;
        AddRows(list, dir.path(), {"private.txt"});
        BatchRequest request;
        request.settings = c.settings;
        RunBatch(hosts.services, request, list, BatchMode::Execute);
        ASSERT_TRUE(hosts.summaries.empty()) << hosts.summaries.front().body.ToUtf8();
        ASSERT_EQ(hosts.services.History().Size(), 1u);

        ASSERT_TRUE(RunShell(std::string(c.userCommand) + " " + QuotedPath(file)));
        const struct stat user = StatusOf(file);
        MemoryFileList undone;
        ASSERT_TRUE(UndoBatchRun(hosts.services, 0, undone));
        const struct stat now = StatusOf(file);
        EXPECT_EQ(now.st_mode, user.st_mode) << "the user's mode stays";
        EXPECT_EQ(now.st_mtim.tv_sec, user.st_mtim.tv_sec) << "the user's time stays";
        EXPECT_EQ(now.st_mtim.tv_nsec, user.st_mtim.tv_nsec);
        EXPECT_EQ(hosts.services.History().Size(), 1u);
        ASSERT_EQ(hosts.summaries.size(), 1u);
        EXPECT_EQ(hosts.summaries[0].body, P(file) + "（"_t + Text::FromUtf8(c.reason) + "）\r\n"_t);
    }
}

TEST(UndoSeesEveryChange, UnchangedAttributesAndTimesAreUndoneAsBefore)
{
    TempDir dir;
    RecordingHosts hosts;
    const fs::path file = dir / "f.txt";
    Write(file, "f");
    fs::permissions(file, fs::perms(0644));
    const struct stat before = StatusOf(file);
    for (const ColumnSettings& settings : {ColumnSettings(FileTimeSettings{.setModified = true,
                                          .modified = QDateTime(QDate(2020, 1, 1), QTime(0, 0))}),
                                           ColumnSettings(AttributeSettings{.attributes = 1})}) {
        MemoryFileList list;
        AddRows(list, dir.path(), {"f.txt"});
        BatchRequest request;
        request.settings = settings;
        RunBatch(hosts.services, request, list, BatchMode::Execute);
        ASSERT_TRUE(hosts.summaries.empty()) << hosts.summaries.front().body.ToUtf8();
    }
    ASSERT_EQ(hosts.services.History().Size(), 2u);
    MemoryFileList undone;
    ASSERT_TRUE(UndoBatchRun(hosts.services, 0, undone));
    ASSERT_TRUE(UndoBatchRun(hosts.services, 0, undone));
    EXPECT_TRUE(hosts.summaries.empty()) << hosts.summaries.front().body.ToUtf8();
    const struct stat after = StatusOf(file);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    EXPECT_TRUE(hosts.services.History().Empty());
}

TEST(UndoSeesEveryChange, ATouchAloneDoesNotBlockUndoOfContentAndTheRowSaysTheTimesWentBack)
{
    TempDir dir;
    RecordingHosts hosts;
    const fs::path file = dir / "a.txt";
    Write(file, "old words\n");
    ASSERT_TRUE(RunShell("touch -d '2001-02-03 04:05:06' " + QuotedPath(file)));
    const struct stat before = StatusOf(file);
    MemoryFileList list;
    AddRows(list, dir.path(), {"a.txt"});
    BatchRequest request;
    request.settings = OldToNewRequest().settings;
    RunBatch(hosts.services, request, list, BatchMode::Execute);
    ASSERT_EQ(ReadAll(file), "new words\n");

    ASSERT_TRUE(RunShell("touch " + QuotedPath(file)));
    MemoryFileList undone;
    ASSERT_TRUE(UndoBatchRun(hosts.services, 0, undone));
    EXPECT_TRUE(hosts.summaries.empty()) << hosts.summaries.front().body.ToUtf8();
    EXPECT_EQ(ReadAll(file), "old words\n");
    const struct stat after = StatusOf(file);
    EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec) << "the times before the run are back";
    EXPECT_TRUE(hosts.services.History().Empty());
    ASSERT_EQ(undone.RowCount(), 1);
    EXPECT_EQ(undone.CellText(0, kColumnPreview), TimesSetBackNote());
}

// A file a run wrote, then rewritten by a later 文本 run whose undo gave its bytes and times back,
// is again the first run's: its undo removes it. An edit after that undo still keeps it.
TEST(UndoSeesEveryChange, AFileALaterRunRewroteAndItsUndoGaveBackIsStillTheFirstRuns)
{
    for (const bool editedAfterwards : {false, true}) {
        for (const GuardCase& column : ColumnsSharingTheGuard()) {
            if (std::string(column.column) == "文本")
                continue;
            SCOPED_TRACE(std::string(column.column) + (editedAfterwards ? ", edited" : ""));
            TempDir dir;
            RecordingHosts hosts;
            MemoryFileList list;
            BatchRequest request;
            const fs::path result = column.prepare(dir.path(), 4096, list, request);
            RunBatch(hosts.services, request, list, BatchMode::Execute);
            ASSERT_TRUE(fs::is_regular_file(result));
            const std::string written = ReadAll(result);
            // The later run replaces the file's first letter, wherever it occurs.
            MemoryFileList rewritten;
            AddRows(rewritten, result.parent_path(), {result.filename().string()});
            BatchRequest later;
            later.settings = TextContentSettings{.mode = TextContentSettings::Mode::Replace,
                                                 .matchText = Text::FromUtf8(written.substr(0, 1)),
                                                 .replaceTemplate = Text("Z")};
            RunBatch(hosts.services, later, rewritten, BatchMode::Execute);
            ASSERT_NE(ReadAll(result), written);
            ASSERT_EQ(hosts.services.History().Size(), 2u);

            MemoryFileList undone;
            ASSERT_TRUE(UndoBatchRun(hosts.services, 0, undone));
            ASSERT_EQ(ReadAll(result), written);
            if (editedAfterwards)
                EditKeepingSizeAndTimes(result, dir.path());
            const std::string before = ReadAll(result);
            ASSERT_TRUE(UndoBatchRun(hosts.services, 0, undone));
            if (editedAfterwards) {
                EXPECT_EQ(ReadAll(result), before) << "the user's version stays";
                ASSERT_EQ(hosts.summaries.size(), 1u);
                EXPECT_NE(hosts.summaries[0].body.ToUtf8().find("文件已被改动"), std::string::npos);
            } else {
                EXPECT_FALSE(fs::exists(result)) << "the first run's file goes";
                EXPECT_TRUE(hosts.summaries.empty()) << hosts.summaries.front().body.ToUtf8();
            }
        }
    }
}

TEST(ContentDigest, IsXxh64InOnePieceOrMany)
{
    const struct {
        std::string bytes;
        std::uint64_t digest;
    } known[] = {
        {"", 0xEF46DB3751D8E999ull},
        {"a", 0xD24EC4F1A98C6E5Bull},
        {"abc", 0x44BC2CF5AD770999ull},
        {"Nobody inspects the spammish repetition", 0xFBCEA83C8A378BF1ull},
    };
    for (const auto& k : known)
        EXPECT_EQ(DigestOfBytes(k.bytes), k.digest) << k.bytes;

    std::string bytes;
    for (int i = 0; i < 100'000; ++i)
        bytes += static_cast<char>((i * 131) ^ (i >> 7));
    for (const std::size_t piece : {std::size_t{1}, std::size_t{7}, std::size_t{31}, std::size_t{32},
                                    std::size_t{33}, std::size_t{4096}}) {
        ContentDigest digest;
        for (std::size_t at = 0; at < bytes.size(); at += piece)
            digest.Add(std::string_view(bytes).substr(at, piece));
        EXPECT_EQ(digest.Value(), DigestOfBytes(bytes)) << piece;
    }
    std::string changed = bytes;
    changed[50'000] ^= 1;
    EXPECT_NE(DigestOfBytes(changed), DigestOfBytes(bytes));
}
