// Runs and their undo as an ordinary user meets them: the files belong to the user, who has no
// rights beyond their modes (the tests themselves may run as root, which passes every check).

#include "batch/columns/AttributeSettings.h"
#include "batch/columns/FileTimeSettings.h"
#include "batch/columns/TextContentSettings.h"
#include "batch/run/RunBatch.h"
#include "batch/undo/UndoEngine.h"
#include "core/services/Threads.h"
#include "support/BatchTestKit.h"
#include "support/ItemFacts.h"
#include "support/OnOneCore.h"
#include "support/TempDir.h"
#include "support/UnprivilegedUser.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

using namespace batchtest;
namespace fs = std::filesystem;

namespace {

std::string DosAttrib(const fs::path& path)
{
    char value[64];
    const ssize_t length = ::getxattr(path.c_str(), "user.DOSATTRIB", value, sizeof value);
    return length < 0 ? std::string("<none>") : std::string(value, static_cast<size_t>(length));
}

mode_t Mode(const fs::path& path)
{
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st.st_mode & 07777;
}

class UndoAsOrdinaryUser : public testing::Test {
protected:
    void SetUp() override
    {
        Write(dir / "a.txt", "alpha beta");
        Write(dir / "b.txt", "beta gamma");
        AgeFile(dir / "a.txt", 0644);
        AgeFile(dir / "b.txt", 0640);
        GiveToUnprivilegedUser(dir.path());
    }

    void Execute(const BatchRequest& request)
    {
        MemoryFileList list;
        AddRows(list, dir.path(), {"a.txt", "b.txt"});
        RunBatch(hosts.services, request, list, BatchMode::Execute);
    }

    bool UndoNewest()
    {
        MemoryFileList undone;
        return UndoBatchRun(hosts.services, 0, undone);
    }

    // A symbolic link linked.txt to target.txt, and two.txt with a second name, two-other.txt.
    void AddLinks(const char* targetBytes, const char* twoBytes)
    {
        Write(dir / "target.txt", targetBytes);
        AgeFile(dir / "target.txt", 0644);
        fs::create_symlink("target.txt", dir / "linked.txt");
        Write(dir / "two.txt", twoBytes);
        AgeFile(dir / "two.txt", 0640);
        fs::create_hard_link(dir / "two.txt", dir / "two-other.txt");
        GiveToUnprivilegedUser(dir.path());
    }

    static BatchRequest Attributes(int attributes)
    {
        BatchRequest request;
        request.settings = AttributeSettings{attributes};
        return request;
    }

    TempDir dir;
    RecordingHosts hosts;
};

}  // namespace

TEST(UnprivilegedUserKit, TheStepRunsWithoutRootAndItsOutcomeComesBack)
{
    const bool underRoot = ::geteuid() == 0;  // else the test's own user runs the step, owner of both files
    TempDir dir;
    Write(dir / "theirs.txt", "not yours");
    ::chmod((dir / "theirs.txt").c_str(), 0644);
    Write(dir / "mine" / "yours.txt", "yours");
    GiveToUnprivilegedUser(dir / "mine");
    ::chmod(dir.path().c_str(), 0755);
    EXPECT_TRUE(AsUnprivilegedUser([&] {
        EXPECT_EQ(::geteuid(), UnprivilegedUid());
        EXPECT_NE(::access((dir / "mine" / "yours.txt").c_str(), W_OK), -1);
        if (underRoot) {
            EXPECT_EQ(::access((dir / "theirs.txt").c_str(), W_OK), -1) << "root's file is not writable";
        }
    }));
    EXPECT_FALSE(AsUnprivilegedUser([] { ::_exit(7); })) << "a step that ends badly is a failure";
}

TEST_F(UndoAsOrdinaryUser, ReadOnlyAndHiddenAreSetClearedAndUndone)
{
    const auto before = FolderFacts(dir.path());
    EXPECT_TRUE(AsUnprivilegedUser([&] {
        Execute(Attributes(1 + 2));  // 只读 and 隐藏
        EXPECT_EQ(Mode(dir / "a.txt"), 0444u);
        EXPECT_EQ(DosAttrib(dir / "a.txt"), "0x2");
        Execute(Attributes(4));  // a new run on the read-only files: 系统 alone
        EXPECT_EQ(Mode(dir / "a.txt"), 0644u);
        EXPECT_EQ(DosAttrib(dir / "b.txt"), "0x4");
        EXPECT_TRUE(hosts.summaries.empty()) << hosts.summaries.front().body.ToUtf8();

        EXPECT_TRUE(UndoNewest());
        EXPECT_EQ(Mode(dir / "a.txt"), 0444u);
        EXPECT_EQ(DosAttrib(dir / "a.txt"), "0x2");
        EXPECT_TRUE(UndoNewest());
        EXPECT_EQ(FolderFacts(dir.path()), before);
        EXPECT_EQ(DosAttrib(dir / "a.txt"), "<none>");
        EXPECT_EQ(DosAttrib(dir / "b.txt"), "<none>");
        EXPECT_TRUE(hosts.summaries.empty()) << hosts.summaries.front().body.ToUtf8();
        EXPECT_TRUE(hosts.services.History().Empty());
    }));
}

TEST_F(UndoAsOrdinaryUser, ContentAndTimeChangesComeBackWithTheirTimes)
{
    BatchRequest replace;
    replace.settings = TextContentSettings{.mode = TextContentSettings::Mode::Replace,
                                           .matchText = Text("beta"),
                                           .replaceTemplate = Text("BETA")};
    BatchRequest times;
    times.settings = FileTimeSettings{.setModified = true,
                                      .modified = QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6)),
                                      .setAccessed = true,
                                      .accessed = QDateTime(QDate(2002, 3, 4), QTime(5, 6, 7))};
    const auto before = FolderFacts(dir.path());
    EXPECT_TRUE(AsUnprivilegedUser([&] {
        // On one core the run and the undo put their files in place a batch at a time.
        for (const bool oneCore : {false, true})
            for (const BatchRequest* request : {&replace, &times}) {
                SCOPED_TRACE(CoresOf(oneCore));
                const OnOneCore pinned(oneCore);
                Execute(*request);
                EXPECT_NE(FolderFacts(dir.path()), before);
                ASSERT_EQ(hosts.services.History().Size(), 1u);
                EXPECT_TRUE(UndoNewest());
                // Bytes, mode, owner and the modification time to the nanosecond (the inode of a
                // rewritten file is new).
                for (const char* name : {"a.txt", "b.txt"}) {
                    const std::string facts = ItemFacts(dir / name);
                    const std::string old = before.at(name);
                    EXPECT_EQ(facts.substr(facts.find(" mode")), old.substr(old.find(" mode"))) << name;
                }
                EXPECT_TRUE(hosts.summaries.empty()) << hosts.summaries.front().body.ToUtf8();
            }
    }));
}

// A row that is a symbolic link and a row whose file has a second name: 文本 and its undo, as an
// ordinary user, give both files back their bytes, mode and modification time; the link stays a
// link and the two names stay one file.
TEST_F(UndoAsOrdinaryUser, LinkedAndHardLinkedRowsComeBackWithTheirTimes)
{
    AddLinks("beta one", "beta two");
    const auto before = FolderFacts(dir.path());
    EXPECT_TRUE(AsUnprivilegedUser([&] {
        for (const bool oneCore : {false, true}) {
            SCOPED_TRACE(CoresOf(oneCore));
            const OnOneCore pinned(oneCore);
            BatchRequest replace;
            replace.settings = TextContentSettings{.mode = TextContentSettings::Mode::Replace,
                                                   .matchText = Text("beta"),
                                                   .replaceTemplate = Text("BETA")};
            MemoryFileList list;
            AddRows(list, dir.path(), {"linked.txt", "two.txt"});
            RunBatch(hosts.services, replace, list, BatchMode::Execute);
            ASSERT_EQ(Read(dir / "target.txt"), "BETA one");
            ASSERT_EQ(Read(dir / "two-other.txt"), "BETA two");
            EXPECT_TRUE(UndoNewest());
            EXPECT_TRUE(hosts.summaries.empty()) << hosts.summaries.front().body.ToUtf8();
        }
    }));
    const auto after = FolderFacts(dir.path());
    for (const auto& [name, facts] : before) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(after.contains(name));
        // The rewritten link target is a new inode; everything else is the item itself.
        if (name == "target.txt")
            EXPECT_EQ(after.at(name).substr(after.at(name).find(" mode")), facts.substr(facts.find(" mode")));
        else
            EXPECT_EQ(after.at(name), facts);
    }
    EXPECT_EQ(after.size(), before.size());
}

// Renames as the ordinary user, on the machine's cores and on one core (where the run makes its
// renames in a batch of its own): a symbolic link among the rows is renamed as a link, a file with
// two names keeps both naming one file, and a result the user renamed again before undo stays
// under the user's name, named in the failure list, while the other rows come back.
TEST_F(UndoAsOrdinaryUser, RenamedLinksComeBackAndARenameByTheUserStays)
{
    AddLinks("target", "two");
    const auto before = FolderFacts(dir.path());
    EXPECT_TRUE(AsUnprivilegedUser([&] {
        for (const bool oneCore : {false, true}) {
            SCOPED_TRACE(CoresOf(oneCore));
            const OnOneCore pinned(oneCore);
            MemoryFileList list;
            AddRows(list, dir.path(), {"linked.txt", "two.txt", "a.txt", "b.txt"});
            RunBatch(hosts.services, NewExtensionRequest(Text("md")), list, BatchMode::Execute);
            ASSERT_TRUE(hosts.summaries.empty()) << hosts.summaries.front().body.ToUtf8();
            ASSERT_TRUE(fs::is_symlink(dir / "linked.md"));
            EXPECT_EQ(fs::read_symlink(dir / "linked.md"), "target.txt");
            EXPECT_TRUE(fs::equivalent(dir / "two.md", dir / "two-other.txt"));

            fs::rename(dir / "b.md", dir / "b-mine.md");  // the user's own rename of a result
            EXPECT_TRUE(UndoNewest());
            ASSERT_EQ(hosts.summaries.size(), 1u);
            EXPECT_EQ(hosts.summaries[0].body, P(dir / "b.md") + "（文件或文件夹不存在）\r\n"_t);
            EXPECT_EQ(Read(dir / "b-mine.md"), "beta gamma") << "the user's name stays";
            EXPECT_TRUE(fs::is_symlink(dir / "linked.txt"));
            EXPECT_TRUE(fs::equivalent(dir / "two.txt", dir / "two-other.txt"));

            // The user puts the name back; the entry that stayed is undone now.
            fs::rename(dir / "b-mine.md", dir / "b.md");
            hosts.summaries.clear();
            EXPECT_TRUE(UndoNewest());
            EXPECT_TRUE(hosts.summaries.empty()) << hosts.summaries.front().body.ToUtf8();
            EXPECT_TRUE(hosts.services.History().Empty());
            EXPECT_EQ(FolderFacts(dir.path()), before);
        }
    }));
}
