// Two runs of the columns that change a file, one after the other on the same file, undone newest
// first: the file comes back exactly as it was (bytes, mode, owner, modification and access times
// to the nanosecond, extended attributes, name, its second name still the same file, a link still
// the same link), both undos go through without a word, and 撤销 has nothing left to undo.
//
// A content rewrite and its undo each give a file with one name a new inode. Each inode the file
// ever had is kept open until the end, so that the system cannot hand an old inode number out
// again and let a check that wrongly asks for the old inode pass by chance.

#include "batch/columns/AttributeSettings.h"
#include "batch/columns/CipherSettings.h"
#include "batch/columns/ClassifySettings.h"
#include "batch/columns/FileTimeSettings.h"
#include "batch/columns/TagEditSettings.h"
#include "batch/columns/TextContentSettings.h"
#include "batch/run/RunBatch.h"
#include "batch/undo/UndoEngine.h"
#include "support/BatchTestKit.h"
#include "support/ItemFacts.h"
#include "support/Mp3Files.h"
#include "support/OnOneCore.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <functional>
#include <vector>

using namespace batchtest;
namespace fs = std::filesystem;

namespace {

// A column's run; `run` is 1 or 2, so that a column run twice changes the file twice.
struct PairColumn {
    const char* label;  // ASCII, for the test's name
    std::function<ColumnSettings(const fs::path& dir, int run)> settings;
};

const std::array<PairColumn, 7> kPairColumns = {{
    {"Text",  // 文本: an insert at the start of the file, whatever its bytes
     [](const fs::path&, int run) -> ColumnSettings {
         return TextContentSettings{.mode = TextContentSettings::Mode::Position,
                                    .insertTemplate = run == 1 ? Text("first ") : Text("second "),
                                    .positionType = TextContentSettings::PositionType::FileStart};
     }},
    {"Times",  // 时间x: modified and accessed
     [](const fs::path&, int run) -> ColumnSettings {
         const QDateTime when(QDate(2000 + run, 2, 3), QTime(4, 5, 6));
         return FileTimeSettings{
             .setModified = true, .modified = when, .setAccessed = true, .accessed = when.addDays(1)};
     }},
    {"Attributes",  // 属性: hidden and archive, then hidden and system
     [](const fs::path&, int run) -> ColumnSettings {
         return AttributeSettings{.attributes = run == 1 ? 34 : 6};
     }},
    {"Name",  // 常用: a new main name
     [](const fs::path&, int run) -> ColumnSettings {
         return NewMainNameRequest(run == 1 ? Text("renamed") : Text("renamed again")).settings;
     }},
    {"Place",  // 归类: moved into a folder it creates
     [](const fs::path& dir, int run) -> ColumnSettings {
         return ClassifySettings{ClassifySettings::Move,
                                 P(dir / (run == 1 ? std::string("sorted") : std::string("sorted again")))};
     }},
    {"Cipher",  // 密钥: DES, with another key the second time
     [](const fs::path&, int run) -> ColumnSettings {
         return CipherColumnSettings{.encrypt = true,
                                     .algorithm = CipherAlgorithm::Des,
                                     .key = run == 1 ? Text("key one") : Text("key two")};
     }},
    {"Tags",  // 曲目x: a new ID3v1 title, on a song
     [](const fs::path&, int run) -> ColumnSettings {
         TagEditSettings settings;
         settings.title = run == 1 ? Text("first title") : Text("second title");
         settings.versionFlags = {1, 0, 0};
         return settings;
     }},
}};

constexpr std::size_t kText = 0;
constexpr std::size_t kCipher = 5;
constexpr std::size_t kTags = 6;

// How the row reaches the file.
enum class Reach { OneName, TwoNames, SymbolicLink };

const std::array<std::pair<Reach, const char*>, 3> kReaches = {{
    {Reach::OneName, "OneName"},
    {Reach::TwoNames, "TwoNames"},
    {Reach::SymbolicLink, "SymbolicLink"},
}};

// The bytes of a file read without moving its access time.
std::string ReadKeepingAccessTime(const fs::path& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOATIME | O_CLOEXEC);
    if (fd < 0)
        return "<unreadable>";
    std::string bytes;
    char buffer[4096];
    ssize_t got = 0;
    while ((got = ::read(fd, buffer, sizeof buffer)) > 0)
        bytes.append(buffer, static_cast<std::size_t>(got));
    ::close(fd);
    return bytes;
}

// The user's extended attributes of an item (a link's own, never its target's).
std::string ExtendedAttributes(const fs::path& path)
{
    std::string names(4096, '\0');
    const ssize_t length = ::llistxattr(path.c_str(), names.data(), names.size());
    if (length <= 0)
        return {};
    names.resize(static_cast<std::size_t>(length));
    std::vector<std::string> listed;
    for (std::size_t at = 0; at < names.size(); at = names.find('\0', at) + 1)
        listed.emplace_back(names.c_str() + at);
    std::sort(listed.begin(), listed.end());
    std::string all;
    for (const std::string& name : listed) {
        std::string value(4096, '\0');
        const ssize_t size = ::lgetxattr(path.c_str(), name.c_str(), value.data(), value.size());
        value.resize(size > 0 ? static_cast<std::size_t>(size) : 0);
        all += " " + name + "=" + value;
    }
    return all;
}

// Everything that makes each item below `root` itself, but its inode: a rewrite may give the
// file a new one. Times to the nanosecond; for folders only that they are there.
std::map<std::string, std::string> TreeFacts(const fs::path& root)
{
    std::map<std::string, std::string> facts;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        struct stat st {};
        if (::lstat(entry.path().c_str(), &st) != 0)
            continue;
        const std::string name = entry.path().lexically_relative(root).string();
        if (S_ISDIR(st.st_mode)) {
            facts[name] = "folder";
            continue;
        }
        std::string f = "mode " + std::to_string(st.st_mode) + " owner " + std::to_string(st.st_uid) + ":" +
                        std::to_string(st.st_gid) + " links " + std::to_string(st.st_nlink);
        if (S_ISLNK(st.st_mode)) {
            facts[name] = f + " link to " + fs::read_symlink(entry.path()).string();
            continue;
        }
        f += " mtime " + std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec) +
             " atime " + std::to_string(st.st_atim.tv_sec) + "." + std::to_string(st.st_atim.tv_nsec) +
             " xattrs" + ExtendedAttributes(entry.path());
        facts[name] = f + " bytes " + ReadKeepingAccessTime(entry.path());
    }
    return facts;
}

// The facts without the access times, which a column that only reads a file moves.
std::map<std::string, std::string> WithoutAccessTimes(std::map<std::string, std::string> facts)
{
    for (auto& [name, f] : facts)
        if (const std::size_t at = f.find(" atime "); at != std::string::npos)
            f.erase(at, f.find(" xattrs", at) - at);
    return facts;
}

std::uint64_t InodeOf(const fs::path& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

// Holds every inode it is shown open until it goes.
class OpenInodes {
public:
    OpenInodes() = default;
    OpenInodes(const OpenInodes&) = delete;
    OpenInodes& operator=(const OpenInodes&) = delete;
    ~OpenInodes()
    {
        for (const int fd : fds_)
            ::close(fd);
    }
    void Hold(const fs::path& path)
    {
        const int fd = ::open(path.c_str(), O_RDONLY | O_NOATIME | O_CLOEXEC);
        ASSERT_GE(fd, 0) << path;
        fds_.push_back(fd);
    }

private:
    std::vector<int> fds_;
};

struct PairRuns {
    std::size_t first;
    std::size_t second;
    std::size_t reach;
};

std::string PairName(const PairRuns& pair)
{
    return std::string(kPairColumns[pair.first].label) + "Then" + kPairColumns[pair.second].label + "_" +
           kReaches[pair.reach].second;
}

void PrintTo(const PairRuns& pair, std::ostream* out)
{
    *out << PairName(pair);
}

// Runs the columns one after the other on one file reached as `reach`, undoes the runs newest
// first, and compares.
void RunAndUndoNewestFirst(const std::vector<std::size_t>& columns, Reach reach)
{
    TempDir dir;
    const bool song = std::find(columns.begin(), columns.end(), kTags) != columns.end();
    const std::string name = song ? "a.mp3" : "a.txt";
    const fs::path file = dir / name;
    Write(file, song ? Mp3WithId3v1("old title") : "alpha old beta\r\nsecond line\r\n");
    AgeFile(file, 0640);
    std::string rowName = name;
    if (reach == Reach::TwoNames) {
        fs::create_hard_link(file, dir / "twin.txt");
    } else if (reach == Reach::SymbolicLink) {
        // An absolute target: the link still leads to the file after 归类 moves it.
        rowName = "link" + fs::path(name).extension().string();
        fs::create_symlink(file, dir / rowName);
    }
    const auto before = TreeFacts(dir.path());

    OpenInodes held;
    held.Hold(file);
    RecordingHosts hosts;
    MemoryFileList list;
    AddRows(list, dir.path(), {rowName});
    std::size_t runs = 0;
    bool encrypted = false;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const PairColumn& column = kPairColumns[columns[i]];
        BatchRequest request;
        request.settings = column.settings(dir.path(), static_cast<int>(i) + 1);
        const auto untouched = TreeFacts(dir.path());
        RunBatch(hosts.services, request, list, BatchMode::Execute);
        // 文本 edits text, and the bytes 密钥 leaves are none: it refuses them with its reason and
        // leaves the file alone, so there is no run of it to undo.
        if (columns[i] == kText && encrypted) {
            ASSERT_EQ(hosts.summaries.size(), 1u);
            EXPECT_NE(hosts.summaries[0].body.ToUtf8().find("文件的编码不能无损读写"), std::string::npos)
                << hosts.summaries[0].body.ToUtf8();
            EXPECT_EQ(WithoutAccessTimes(TreeFacts(dir.path())), WithoutAccessTimes(untouched));
            hosts.summaries.clear();
            continue;
        }
        encrypted = encrypted || columns[i] == kCipher;
        ++runs;
        ASSERT_TRUE(hosts.summaries.empty()) << column.label << ": " << hosts.summaries.front().body.ToUtf8();
        ASSERT_EQ(hosts.services.History().Size(), runs) << column.label;
        const fs::path row = fs::path(list.RowFsFolder(0)) / list.RowFsName(0);
        ASSERT_TRUE(fs::exists(row)) << column.label << " left the row at " << row;
        held.Hold(row);
    }

    for (std::size_t undo = 1; undo <= runs; ++undo) {
        MemoryFileList undone;
        ASSERT_TRUE(UndoBatchRun(hosts.services, 0, undone));
        EXPECT_TRUE(hosts.summaries.empty())
            << "undo " << undo << ": " << hosts.summaries.front().body.ToUtf8();
        if (fs::exists(file))
            held.Hold(file);
    }

    EXPECT_TRUE(hosts.services.History().Empty());
    EXPECT_FALSE(hosts.undoEnabled) << "撤销 has nothing left to undo";
    EXPECT_EQ(TreeFacts(dir.path()), before);
    if (reach == Reach::TwoNames) {
        EXPECT_EQ(InodeOf(file), InodeOf(dir / "twin.txt")) << "both names still name one file";
    }
}

class RunPairsUndone : public testing::TestWithParam<PairRuns> {};

// On one core the columns take their single-core ways (renames made by the run's thread in a ring
// batch, rewrites and times placed a batch at a time): each pair goes both ways.
TEST_P(RunPairsUndone, TheFileComesBackExactly)
{
    for (const bool oneCore : {false, true}) {
        SCOPED_TRACE(CoresOf(oneCore));
        const OnOneCore pinned(oneCore);
        RunAndUndoNewestFirst({GetParam().first, GetParam().second}, kReaches[GetParam().reach].first);
    }
}

// A run between the one whose undo comes last and the content run undone first: the older undo
// still finds the file that our own undos made.
TEST(RunPairsUndone, ARunInBetweenKeepsTheOlderUndoPossible)
{
    constexpr std::size_t kTimes = 1, kAttributes = 2, kName = 3, kPlace = 4;
    const std::vector<std::vector<std::size_t>> sequences = {
        {kTimes, kName, kText},         {kTimes, kText, kName},      {kAttributes, kPlace, kCipher},
        {kAttributes, kCipher, kTimes}, {kTimes, kText, kCipher},    {kCipher, kName, kAttributes},
        {kTimes, kPlace, kTags},        {kAttributes, kName, kTags},
    };
    for (const auto& sequence : sequences)
        for (const auto& [reach, label] : kReaches) {
            std::string trace = label;
            for (const std::size_t column : sequence)
                trace += std::string(" ") + kPairColumns[column].label;
            SCOPED_TRACE(trace);
            RunAndUndoNewestFirst(sequence, reach);
        }
}

// Every ordered pair of the columns on a text file; 曲目x on a song with the columns that make
// sense there (文本 refuses a song's bytes, and no tags are read from encrypted ones).
std::vector<PairRuns> AllPairs()
{
    std::vector<PairRuns> pairs;
    for (std::size_t reach = 0; reach < kReaches.size(); ++reach)
        for (std::size_t first = 0; first < kPairColumns.size(); ++first)
            for (std::size_t second = 0; second < kPairColumns.size(); ++second) {
                const bool song = first == kTags || second == kTags;
                const bool textOrCipher =
                    first == kText || first == kCipher || second == kText || second == kCipher;
                if (!song || !textOrCipher || (first == kTags && second == kCipher))
                    pairs.push_back({first, second, reach});
            }
    return pairs;
}

INSTANTIATE_TEST_SUITE_P(EveryOrderedPair, RunPairsUndone, testing::ValuesIn(AllPairs()),
                         [](const testing::TestParamInfo<PairRuns>& info) { return PairName(info.param); });

}  // namespace

namespace {

// How two rows of one run name one file.
enum class TwoRows { HardLinks, LinkAndTarget, ListedTwice };

const std::array<std::pair<TwoRows, const char*>, 3> kTwoRows = {{
    {TwoRows::HardLinks, "HardLinks"},
    {TwoRows::LinkAndTarget, "LinkAndTarget"},
    {TwoRows::ListedTwice, "ListedTwice"},
}};

// Runs the columns one after the other over rows among which two name one file, undoes the runs
// newest first with the undo button, and compares. The two rows stand side by side among others,
// so that the workers of a run read the second before the first is done.
void RunOverTwoRowsOfOneFileAndUndo(const std::vector<std::size_t>& columns, TwoRows rows)
{
    TempDir dir;
    std::vector<std::string> names;
    for (int i = 0; i < 12; ++i) {
        names.push_back("f" + std::to_string(i) + ".txt");
        Write(dir / names.back(), "old " + names.back() + "\r\n");
        AgeFile(dir / names.back(), 0640);
    }
    const fs::path file = dir / "a.txt";
    Write(file, "alpha old beta\r\nsecond line\r\n");
    AgeFile(file, 0640);
    std::vector<std::string> twoRows = {"a.txt", "a.txt"};
    if (rows == TwoRows::HardLinks) {
        fs::create_hard_link(file, dir / "twin.txt");
        twoRows = {"a.txt", "twin.txt"};
    } else if (rows == TwoRows::LinkAndTarget) {
        fs::create_symlink("a.txt", dir / "link.txt");
        twoRows = {"link.txt", "a.txt"};
    }
    names.insert(names.begin() + 5, twoRows.begin(), twoRows.end());
    const auto before = TreeFacts(dir.path());

    OpenInodes held;
    held.Hold(file);
    RecordingHosts hosts;
    MemoryFileList list;
    AddRows(list, dir.path(), names);
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const PairColumn& column = kPairColumns[columns[i]];
        BatchRequest request;
        request.settings = column.settings(dir.path(), static_cast<int>(i) + 1);
        RunBatch(hosts.services, request, list, BatchMode::Execute);
        ASSERT_TRUE(hosts.summaries.empty()) << column.label << ": " << hosts.summaries.front().body.ToUtf8();
        EXPECT_EQ(PreviewColumn(list), std::vector<std::string>(names.size(), "√")) << column.label;
        held.Hold(file);
    }
    ASSERT_EQ(hosts.services.History().Size(), columns.size());

    for (std::size_t undo = 1; undo <= columns.size(); ++undo) {
        MemoryFileList undone;
        UndoNewestRun(hosts.services, undone);
        EXPECT_TRUE(hosts.messages.empty()) << "undo " << undo << ": " << hosts.messages.front().ToUtf8();
        EXPECT_TRUE(hosts.summaries.empty())
            << "undo " << undo << ": " << hosts.summaries.front().body.ToUtf8();
        hosts.summaries.clear();
        held.Hold(file);
    }
    EXPECT_TRUE(hosts.services.History().Empty());
    EXPECT_FALSE(hosts.undoEnabled) << "撤销 has nothing left to undo";
    EXPECT_EQ(TreeFacts(dir.path()), before);
}

// Rows of 时间 and 属性 that name one file record what the row before left, as if done one after
// the other: undo puts everything back without a word, and the entry leaves the history.
TEST(RowsOfOneFileUndone, EndAsIfDoneOneAfterTheOther)
{
    constexpr std::size_t kTimes = 1, kAttributes = 2;
    const std::vector<std::vector<std::size_t>> sequences = {
        {kTimes}, {kAttributes}, {kText, kTimes}, {kTimes, kAttributes}, {kText, kAttributes},
    };
    for (const auto& sequence : sequences)
        for (const auto& [rows, label] : kTwoRows) {
            std::string trace = label;
            for (const std::size_t column : sequence)
                trace += std::string(" ") + kPairColumns[column].label;
            SCOPED_TRACE(trace);
            RunOverTwoRowsOfOneFileAndUndo(sequence, rows);
        }
}

}  // namespace
