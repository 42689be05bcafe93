// The column 下载: the addresses a run visits, and runs against the test HTTP server on
// 127.0.0.1: what is saved, what is a failure line, what the preview lists and what undo removes.
// (The main window's road through the panel, stop and delay is in the widget tests.)
#include "batch/fileops/DownloadAddresses.h"
#include "batch/fileops/DownloadColumn.h"
#include "batch/run/RunBatch.h"
#include "batch/undo/UndoEngine.h"
#include "batch/undo/UndoHistory.h"
#include "net/servers/HttpServerLog.h"
#include "support/BatchTestKit.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <QFile>

#include <cstdlib>
#include <fstream>
#include <memory>

using namespace batchtest;
namespace fs = std::filesystem;

namespace {

std::vector<std::string> AddressesOf(const DownloadColumnSettings& settings)
{
    const DownloadAddresses addresses(settings);
    std::vector<std::string> out;
    for (std::int64_t i = 0; i < addresses.Count(); ++i)
        out.push_back(addresses.At(i).ToUtf8());
    return out;
}

DownloadColumnSettings Sequence(std::int64_t start, std::int64_t end, std::int64_t step, bool zeroPad = true,
                                bool letters = false)
{
    return {.fixedList = false,
            .addresses = Text("http://h/p/*.jpg"),
            .zeroPad = zeroPad,
            .letters = letters,
            .start = start,
            .end = end,
            .step = step};
}

}  // namespace

TEST(DownloadAddresses, SequencesAndLists)
{
    struct Case {
        const char* label;
        DownloadColumnSettings settings;
        std::vector<std::string> expected;
    };
    const auto jpg = [](std::initializer_list<const char*> values) {
        std::vector<std::string> out;
        for (const char* v : values)
            out.push_back(std::string("http://h/p/") + v + ".jpg");
        return out;
    };
    const Case cases[] = {
        {"padded to the width of the end", Sequence(1, 12, 1),
         jpg({"01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11", "12"})},
        {"not padded", Sequence(8, 10, 1, false), jpg({"8", "9", "10"})},
        {"letters", Sequence(1, 12, 1, true, true),
         jpg({"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L"})},
        {"letters past Z", Sequence(26, 28, 1, false, true), jpg({"Z", "AA", "AB"})},
        {"descending, padded to the width of the end", Sequence(10, 1, -3), jpg({"10", "7", "4", "1"})},
        {"a step of 0 counts as 1", Sequence(1, 3, 0), jpg({"1", "2", "3"})},
        {"start past the end", Sequence(5, 1, 1), {}},
        {"padded to three", Sequence(99, 101, 1), jpg({"099", "100", "101"})},
        {"a longer number stays whole", Sequence(100, 1, -99), jpg({"100", "1"})},
        {"fixed list: lines trimmed, blank ones passed over",
         {.fixedList = true,
          .addresses = Text("  http://h/a.png \r\n\r\n \r\nhttp://h/b.png\r\nhttp://h/c.png")},
         {"http://h/a.png", "http://h/b.png", "http://h/c.png"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(AddressesOf(c.settings), c.expected);
    }
    // Every "*" takes the value; a huge range is counted, not listed.
    DownloadColumnSettings twice = Sequence(7, 7, 1);
    twice.addresses = Text("http://h/*/x*.gif");
    EXPECT_EQ(AddressesOf(twice), std::vector<std::string>{"http://h/7/x7.gif"});
    EXPECT_EQ(DownloadAddresses(Sequence(INT64_MIN, INT64_MAX, 1)).Count(), INT64_MAX);
}

TEST(DownloadAddresses, FileNameIsTheLastPartOfTheAddress)
{
    const std::pair<const char*, const char*> cases[] = {
        {"http://h/a/b.jpg", "b.jpg"}, {"http://h/a/b.jpg?s=1", "b.jpg?s=1"},
        {"plain.txt", "plain.txt"},    {"http://h/dir/", ""},
        {"http://h/..", ""},           {"http://h/.", ""},
        {"http://h/a\tb", ""},
    };
    for (const auto& [address, name] : cases)
        EXPECT_EQ(DownloadFileName(Text::FromBytes(address)), Text::FromBytes(name)) << address;
}

TEST(DownloadFolder, TypedFormsOfTheFolder)
{
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    EXPECT_EQ(DownloadFolderPath(Text("/tmp/a\\b/")), "/tmp/a/b");
    EXPECT_EQ(DownloadFolderPath(Text("~/pics")), home + "/pics");
}

namespace {

// The test server over a folder of files, and a run of the column into another folder.
class DownloadRun : public testing::Test {
protected:
    void SetUp() override
    {
        if (!QFile::exists(QString::fromLatin1(ServerProcess::kPython)))
            GTEST_SKIP() << "no /usr/bin/python3 to run the test server";
        fs::create_directories(served_);
        server_ = StartFileServer(dir_ / "log", served_);
        ASSERT_NE(server_->port(), 0) << "the HTTP server did not start";
    }

    Text Url(const std::string& path) const
    {
        return Text::FromBytes("http://127.0.0.1:" + std::to_string(server_->port()) + path);
    }
    DownloadColumnSettings List(const std::vector<std::string>& paths) const
    {
        DownloadColumnSettings s{.fixedList = true, .saveFolder = P(saved_)};
        for (const std::string& path : paths)
            s.addresses += Url(path) + Text("\r\n");
        return s;
    }
    void Run(const DownloadColumnSettings& settings, bool preview = false)
    {
        BatchRequest request;
        request.settings = settings;
        hosts_.services.Run().taskIdle = true;
        ASSERT_TRUE(
            RunBatch(hosts_.services, request, list_, preview ? BatchMode::Preview : BatchMode::Execute));
    }
    std::vector<std::string> RowNames() const
    {
        std::vector<std::string> names;
        for (int row = 0; row < list_.RowCount(); ++row)
            names.push_back(list_.CellText(row, kColumnName).ToUtf8());
        return names;
    }

    TempDir dir_;
    fs::path served_ = dir_ / "served";
    fs::path saved_ = dir_ / "saved" / "deeper";
    std::unique_ptr<ServerProcess> server_;
    RecordingHosts hosts_;
    MemoryFileList list_;
};

}  // namespace

TEST_F(DownloadRun, FailedDownloadsAreFailureLinesNotFiles)
{
    Write(served_ / "good.bin", std::string("\0\1\2 good", 8));
    list_.AddRow(P(dir_.path()), Text("a row of the user"));
    Run(List({"/files/good.bin", "/files/missing.bin", "/cut", "/files/"}));

    EXPECT_EQ(TreePicture(saved_),
              (std::map<std::string, std::string>{{"good.bin", std::string("\0\1\2 good", 8)}}))
        << "a 404 and a cut connection save nothing";
    EXPECT_EQ(RowNames(), std::vector<std::string>{"good.bin"}) << "the list holds what was saved";
    ASSERT_EQ(hosts_.summaries.size(), 1u);
    const std::string body = hosts_.summaries[0].body.ToUtf8();
    EXPECT_NE(hosts_.summaries[0].heading.ToUtf8().find("总共 4 个文件，失败 3 个"), std::string::npos)
        << hosts_.summaries[0].heading.ToUtf8();
    EXPECT_NE(body.find(Url("/files/missing.bin").ToUtf8() + "（服务器回应 404 Not Found）"),
              std::string::npos)
        << body;
    EXPECT_NE(body.find(Url("/cut").ToUtf8() + "（没有收到完整的回应）"), std::string::npos) << body;
    EXPECT_NE(body.find(Url("/files/").ToUtf8() + "（地址中没有文件名）"), std::string::npos) << body;
}

// A download larger than the program keeps is stopped at the limit, and its line says so rather
// than taking it for a cut connection.
TEST_F(DownloadRun, ABodyPastTheSizeLimitIsStoppedAndSaysSo)
{
    Run(List({"/huge/disc.iso"}));
    EXPECT_TRUE(TreePicture(saved_).empty()) << "nothing of it is saved";
    ASSERT_EQ(hosts_.summaries.size(), 1u);
    EXPECT_EQ(hosts_.summaries[0].body.ToUtf8(),
              Url("/huge/disc.iso").ToUtf8() + "（文件超过 256 MB 的下载大小上限，下载已停止）\r\n");
}

// Bodies that end only by a closed connection: a whole gzip body is saved decompressed, one that
// was cut or damaged (no Content-Length tells) is a failure that leaves no file, as is a chunked
// body whose last chunk never came.
TEST_F(DownloadRun, BodiesThatDoNotEndWhereTheirEncodingSaysAreFailures)
{
    std::string payload;
    for (int round = 0; round < 1000; ++round)
        for (int b = 0; b < 256; ++b)
            payload += static_cast<char>(b);
    struct Case {
        const char* path;
        const char* reason;  // nullptr: saved whole
    } const cases[] = {
        {"/ungated/whole.bin", nullptr},
        {"/ungated/cut.bin", "收到的压缩内容不完整或已损坏"},
        {"/ungated/damaged.bin", "收到的压缩内容不完整或已损坏"},
        {"/ungated/checksum.bin", "收到的压缩内容不完整或已损坏"},
        {"/ungated/chunked.bin", "没有收到完整的回应"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        fs::remove_all(dir_ / "saved");
        hosts_.summaries.clear();
        Run(List({c.path}));
        const std::string name = fs::path(c.path).filename().string();
        if (!c.reason) {
            EXPECT_EQ(TreePicture(saved_), (std::map<std::string, std::string>{{name, payload}}));
            EXPECT_TRUE(hosts_.summaries.empty());
            continue;
        }
        EXPECT_TRUE(TreePicture(saved_).empty()) << "no file, not even a hidden one, is left";
        EXPECT_EQ(RowNames(), std::vector<std::string>{});
        ASSERT_EQ(hosts_.summaries.size(), 1u);
        EXPECT_EQ(hosts_.summaries[0].body.ToUtf8(), Url(c.path).ToUtf8() + "（" + c.reason + "）\r\n");
    }
}

TEST_F(DownloadRun, PreviewListsTheAddressesWithoutFetching)
{
    DownloadColumnSettings settings = List({"/files/a.bin", "/files/b.bin"});
    Run(settings, true);
    ASSERT_EQ(list_.RowCount(), 2);
    EXPECT_EQ(list_.CellText(0, kColumnPreview), Url("/files/a.bin"));
    EXPECT_EQ(list_.CellText(1, kColumnName), Text("b.bin"));
    EXPECT_FALSE(fs::exists(saved_)) << "a preview creates nothing";
    EXPECT_FALSE(fs::exists(dir_ / "log")) << "nor fetches anything";

    // The automatic preview leaves the user's list alone.
    BatchRequest request;
    request.settings = settings;
    ASSERT_TRUE(RunBatch(hosts_.services, request, list_, BatchMode::AutoPreview));
    EXPECT_EQ(list_.RowCount(), 2);
    EXPECT_FALSE(fs::exists(dir_ / "log"));
}

TEST_F(DownloadRun, ReplacingAskedAndUndoneLeavesWhatWasThere)
{
    Write(served_ / "a.bin", "served a");
    Write(served_ / "b.bin", "served b");
    Write(saved_ / "a.bin", "mine");
    hosts_.duplicateReplies = {{kDuplicateOverwrite, false}};
    Run(List({"/files/a.bin", "/files/b.bin"}));
    ASSERT_EQ(hosts_.asked.size(), 1u) << "an existing file is replaced only after asking";
    EXPECT_EQ(hosts_.asked[0].second, P(saved_ / "a.bin"));
    EXPECT_EQ(Read(saved_ / "a.bin"), "served a");
    EXPECT_EQ(Read(saved_ / "b.bin"), "served b");
    EXPECT_TRUE(hosts_.summaries.empty());

    hosts_.services.Run().taskIdle = true;
    UndoNewestRun(hosts_.services, list_);
    EXPECT_EQ(TreePicture(dir_ / "saved"),
              (std::map<std::string, std::string>{{"deeper", "<folder>"}, {"deeper/a.bin", "mine"}}))
        << "undo deletes what the run saved and gives back the file it replaced";
}

// Two addresses of one file name: the second file, on the answer 覆盖, replaces the first, and
// the row of the first shows it too.
TEST_F(DownloadRun, TheRowOfAFileASecondDownloadReplacedShowsTheSecond)
{
    Write(served_ / "a.bin", "the first, the longer");
    Write(served_ / "other" / "a.bin", "second");
    hosts_.duplicateReplies = {{kDuplicateOverwrite, false}};
    Run(List({"/files/a.bin", "/files/other/a.bin"}));
    ASSERT_EQ(hosts_.asked.size(), 1u);
    EXPECT_EQ(Read(saved_ / "a.bin"), "second");
    ASSERT_EQ(list_.RowCount(), 2);
    for (int row = 0; row < list_.RowCount(); ++row)
        EXPECT_EQ(list_.CellText(row, kColumnSize).ToUtf8(), "6 B") << "row " << row;
}

TEST_F(DownloadRun, UndoLeavesADownloadedFileTheUserChangedAndNamesIt)
{
    Write(served_ / "a.bin", "served a");
    Write(served_ / "b.bin", "served b");
    Run(List({"/files/a.bin", "/files/b.bin"}));
    ASSERT_EQ(Read(saved_ / "b.bin"), "served b");
    Write(saved_ / "b.bin", "the user's notes");

    hosts_.services.Run().taskIdle = true;
    UndoNewestRun(hosts_.services, list_);
    EXPECT_FALSE(fs::exists(saved_ / "a.bin"));
    EXPECT_EQ(Read(saved_ / "b.bin"), "the user's notes");
    ASSERT_EQ(hosts_.summaries.size(), 1u);
    EXPECT_EQ(hosts_.summaries[0].body, P(saved_ / "b.bin") + "（文件已被改动）\r\n"_t);
    ASSERT_EQ(hosts_.services.History().Size(), 1u) << "the entry stays with the file it could not undo";
    EXPECT_EQ(hosts_.services.History().Entry(1).EntryCount(), 1u);
}

TEST_F(DownloadRun, UndoSeesAnEditThatKeptTheSizeAndTimesOfADownloadedFile)
{
    for (const std::size_t size : {std::size_t{300} * 1024, std::size_t{8} * 1024 * 1024}) {
        SCOPED_TRACE(std::to_string(size / 1024) + " KiB");
        const std::string name = "d" + std::to_string(size) + ".bin";
        Write(served_ / name, std::string(size, 'd'));
        Run(List({"/files/" + name}));
        const fs::path saved = saved_ / name;
        ASSERT_EQ(fs::file_size(saved), size);
        // 17 bytes in the middle, by a copy that keeps the file's size and times (cp -p).
        std::string edited(size, 'd');
        edited.replace(size / 2, 17, "THE USER'S EDIT!!");
        Write(dir_ / "edited", edited);
        const std::string command = "touch -r '" + S(saved) + "' '" + S(dir_ / "edited") + "' && cp -p '" +
                                    S(dir_ / "edited") + "' '" + S(saved) + "'";
        ASSERT_EQ(std::system(command.c_str()), 0);

        hosts_.summaries.clear();
        hosts_.services.Run().taskIdle = true;
        UndoNewestRun(hosts_.services, list_);
        ASSERT_TRUE(fs::exists(saved)) << "the user's version stays";
        EXPECT_EQ(fs::file_size(saved), size);
        std::ifstream in(saved, std::ios::binary);
        std::string middle(17, '\0');
        in.seekg(static_cast<std::streamoff>(size / 2));
        in.read(middle.data(), 17);
        EXPECT_EQ(middle, "THE USER'S EDIT!!");
        ASSERT_EQ(hosts_.summaries.size(), 1u);
        EXPECT_EQ(hosts_.summaries[0].body, P(saved) + "（文件已被改动）\r\n"_t);
        EXPECT_EQ(hosts_.services.History().Size(), size < 1024 * 1024 ? 1u : 2u) << "the entry stays";
    }
}
