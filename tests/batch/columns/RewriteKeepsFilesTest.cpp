// Runs that change a file's content change only that file, and keep what makes it itself: a
// symbolic link copied into a target folder is never written through, a file with several hard
// links changes under every name, its owner and group stay (or the row is refused), a FIFO among the
// rows never holds a run up, and each failure names its real cause.
#include "batch/cipher/FileCipher.h"
#include "batch/columns/AttributeSettings.h"
#include "batch/columns/CipherColumn.h"
#include "batch/columns/FileTimeSettings.h"
#include "batch/columns/ImageSettings.h"
#include "batch/columns/ShortcutSettings.h"
#include "batch/columns/TextContentSettings.h"
#include "batch/fileops/SplitMergeSettings.h"
#include "batch/run/FailureReason.h"
#include "batch/run/RunBatch.h"
#include "batch/undo/UndoEngine.h"
#include "support/BatchTestKit.h"
#include "support/FullDisk.h"
#include "support/ItemFacts.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

using namespace batchtest;
namespace fs = std::filesystem;

namespace {

BatchRequest ReplaceRequest(const char* from, const char* to)
{
    BatchRequest request;
    request.settings = TextContentSettings{.mode = TextContentSettings::Mode::Replace,
                                           .matchText = Text::FromUtf8(from),
                                           .replaceTemplate = Text::FromUtf8(to)};
    return request;
}

BatchRequest Rc4Request()
{
    BatchRequest request;
    request.settings =
        CipherColumnSettings{.encrypt = true, .algorithm = CipherAlgorithm::Rc4, .key = Text("key")};
    return request;
}

BatchRequest ReadOnlyRequest()
{
    BatchRequest request;
    request.settings = AttributeSettings{.attributes = 1};
    return request;
}

struct stat StatusOf(const fs::path& path)
{
    struct stat st {};
    ::lstat(path.c_str(), &st);
    return st;
}

std::vector<std::string> NamesIn(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

// A link row copied into the target folder becomes a file of its own: the column changes that
// copy, never the file the link leads to, nor a file of the link's name in the target folder
// (where a relative link would lead from there). Undo removes the copies.
TEST(TransferredLinks, TheCopyChangesNeverTheOriginalThroughTheLink)
{
    struct Case {
        const char* column;
        BatchRequest request;
        std::function<bool(const fs::path& copy)> changed;
    };
    const std::string old = "old text";
    const Case cases[] = {
        {"文本", ReplaceRequest("old", "new"), [](const fs::path& copy) { return Read(copy) == "new text"; }},
        {"密钥", Rc4Request(),
         [&](const fs::path& copy) { return Read(copy) == Rc4Transform(old, Text("key")); }},
        {"属性", ReadOnlyRequest(),
         [](const fs::path& copy) { return (StatusOf(copy).st_mode & 0222) == 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        TempDir dir;
        RecordingHosts hosts;
        Write(dir / "src" / "orig.txt", old);
        AgeFile(dir / "src" / "orig.txt", 0644);
        fs::create_symlink(dir / "src" / "orig.txt", dir / "src" / "absolute.txt");
        fs::create_symlink("orig.txt", dir / "src" / "relative.txt");
        fs::create_symlink("missing.txt", dir / "src" / "dangling.txt");
        Write(dir / "out" / "orig.txt", "unrelated");
        const auto sourceBefore = FolderFacts(dir / "src");
        const std::string unrelatedBefore = ItemFacts(dir / "out" / "orig.txt");

        MemoryFileList list;
        AddRows(list, dir / "src", {"absolute.txt", "relative.txt", "dangling.txt"});
        BatchRequest request = c.request;
        request.functionPanel.targetFolder = P(dir / "out");
        request.functionPanel.moveButtonChecked = true;
        RunBatch(hosts.services, request, list, BatchMode::Execute);

        EXPECT_EQ(FolderFacts(dir / "src"), sourceBefore);
        EXPECT_EQ(ItemFacts(dir / "out" / "orig.txt"), unrelatedBefore);
        for (const char* name : {"absolute.txt", "relative.txt"}) {
            EXPECT_FALSE(fs::is_symlink(dir / "out" / name)) << name;
            EXPECT_TRUE(c.changed(dir / "out" / name)) << name;
        }
        EXPECT_EQ(PreviewColumn(list)[0], "√");
        EXPECT_EQ(PreviewColumn(list)[1], "√");
        EXPECT_NE(PreviewColumn(list)[2], "√") << "a link to nothing has nothing to copy";
        EXPECT_FALSE(fs::exists(fs::symlink_status(dir / "out" / "dangling.txt")));
        ASSERT_EQ(hosts.summaries.size(), 1u);
        EXPECT_NE(hosts.summaries[0].body.find(FailureReasonOf(ENOENT)), Text::npos)
            << hosts.summaries[0].body.ToUtf8();

        ASSERT_TRUE(UndoBatchRun(hosts.services, 1, list));
        EXPECT_EQ(NamesIn(dir / "out"), std::vector<std::string>{"orig.txt"});
        EXPECT_EQ(FolderFacts(dir / "src"), sourceBefore);
    }
}

// Hard links, owner and group: a content change reaches every name of the file, and the file
// keeps its inode, owner and group through the change and its undo.
TEST(RewriteKeepsTheFile, HardLinksOwnerAndGroupStayThroughTheEditAndItsUndo)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "giving a file another owner needs root (CI runs as root)";
    struct Case {
        const char* column;
        BatchRequest request;
        std::string expected;
    };
    const Case cases[] = {
        {"文本", ReplaceRequest("old", "new"), "new text, and more"},
        {"密钥", Rc4Request(), Rc4Transform("old text, and more", Text("key"))},
    };
    for (const Case& c : cases) {
        for (const bool linked : {true, false}) {
            SCOPED_TRACE(std::string(c.column) + (linked ? " with a second link" : " alone"));
            TempDir dir;
            RecordingHosts hosts;
            Write(dir / "a.txt", "old text, and more");
            ASSERT_EQ(::chown((dir / "a.txt").c_str(), 1234, 5678), 0);
            AgeFile(dir / "a.txt", 0664);
            if (linked)
                fs::create_hard_link(dir / "a.txt", dir / "b.txt");
            const struct stat before = StatusOf(dir / "a.txt");
            MemoryFileList list;
            AddRows(list, dir.path(), {"a.txt"});

            RunBatch(hosts.services, c.request, list, BatchMode::Execute);
            EXPECT_EQ(PreviewColumn(list)[0], "√");
            EXPECT_EQ(Read(dir / "a.txt"), c.expected);
            const struct stat after = StatusOf(dir / "a.txt");
            EXPECT_EQ(after.st_uid, 1234u);
            EXPECT_EQ(after.st_gid, 5678u);
            EXPECT_EQ(after.st_mode, before.st_mode);
            if (linked) {
                EXPECT_EQ(Read(dir / "b.txt"), c.expected);
                EXPECT_EQ(after.st_ino, before.st_ino);
                EXPECT_EQ(after.st_nlink, 2u);
            }

            ASSERT_TRUE(UndoBatchRun(hosts.services, 1, list));
            EXPECT_EQ(Read(dir / "a.txt"), "old text, and more");
            const struct stat undone = StatusOf(dir / "a.txt");
            EXPECT_EQ(undone.st_uid, 1234u);
            EXPECT_EQ(undone.st_gid, 5678u);
            if (linked) {
                EXPECT_EQ(Read(dir / "b.txt"), "old text, and more");
                EXPECT_EQ(undone.st_ino, before.st_ino);
                EXPECT_EQ(undone.st_nlink, 2u);
            }
            const std::vector<std::string> expectedNames =
                linked ? std::vector<std::string>{"a.txt", "b.txt"} : std::vector<std::string>{"a.txt"};
            EXPECT_EQ(NamesIn(dir.path()), expectedNames) << "no working file is left";
        }
    }
}

// An ordinary user who may write a group-writable file of another owner cannot give a new file
// that owner: the edit is refused with its reason and the file stays as it was, instead of
// becoming the user's own.
TEST(RewriteKeepsTheFile, AnOwnerThatCannotBeKeptRefusesTheRow)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to set up a file of another owner and to drop to a user";
    TempDir dir;
    ::chmod(dir.path().c_str(), 0777);
    Write(dir / "shared.txt", "old text");
    ASSERT_EQ(::chown((dir / "shared.txt").c_str(), 0, 65534), 0);
    ::chmod((dir / "shared.txt").c_str(), 0664);
    // The user's own state folder: no file is rewritten without its journal.
    TempDir state;
    ::chmod(state.path().c_str(), 0700);
    ASSERT_EQ(::chown(state.path().c_str(), 65534, 65534), 0);

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The user nobody in the group nogroup: the group's write bit lets it write the file.
        const gid_t groups[] = {65534};
        if (::setgroups(1, groups) != 0 || ::setresgid(65534, 65534, 65534) != 0 ||
            ::setresuid(65534, 65534, 65534) != 0)
            ::_exit(77);
        ::setenv("XDG_STATE_HOME", state.path().c_str(), 1);
        RecordingHosts hosts;
        MemoryFileList list;
        AddRows(list, dir.path(), {"shared.txt"});
        RunBatch(hosts.services, ReplaceRequest("old", "new"), list, BatchMode::Execute);
        const bool refused =
            PreviewColumn(list)[0] == "×" && hosts.summaries.size() == 1 &&
            hosts.summaries[0].body.find(RewriteFailureReason(0, RewriteProblem::OwnerNotKept)) != Text::npos;
        ::_exit(refused ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77)
        GTEST_SKIP() << "cannot drop to an unprivileged user here";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the row must fail with the owner's reason";
    EXPECT_EQ(Read(dir / "shared.txt"), "old text");
    EXPECT_EQ(StatusOf(dir / "shared.txt").st_uid, 0u);
    EXPECT_EQ(NamesIn(dir.path()), std::vector<std::string>{"shared.txt"});
}

// Another program that appends to a file while the column works on it keeps its lines: the
// rewrite sees the file changed and leaves it, failing the row with that reason.
TEST(RewriteKeepsTheFile, AFileThatGrowsDuringTheEditIsLeftWithEveryAppendedLine)
{
    TempDir dir;
    RecordingHosts hosts;
    std::string log;
    for (int i = 0; i < 200000; ++i)
        log += "old line " + std::to_string(i) + "\n";
    Write(dir / "app.log", log);
    MemoryFileList list;
    AddRows(list, dir.path(), {"app.log"});

    std::atomic<bool> done{false};
    std::atomic<int> appended{0};
    std::thread writer([&] {
        while (!done) {
            std::ofstream(dir / "app.log", std::ios::app) << "appended " << appended.load() << "\n";
            ++appended;
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    });
    while (appended == 0)
        std::this_thread::yield();
    RunBatch(hosts.services, ReplaceRequest("old", "new"), list, BatchMode::Execute);
    done = true;
    writer.join();

    const std::string now = Read(dir / "app.log");
    // Every line the other program wrote is there, whether the edit went in before it or not.
    for (int i = 0; i < appended; ++i)
        ASSERT_NE(now.find("appended " + std::to_string(i) + "\n"), std::string::npos)
            << i << " of " << appended.load();
    if (PreviewColumn(list)[0] != "√") {
        ASSERT_EQ(hosts.summaries.size(), 1u);
        EXPECT_NE(hosts.summaries[0].body.find(RewriteFailureReason(0, RewriteProblem::ChangedMeanwhile)),
                  Text::npos);
    }
}

// A FIFO among the rows never blocks a run or its preview: it is refused with a reason, and the
// rows after it are done.
TEST(NonRegularRows, AFifoIsRefusedWithAReasonAndNeverWaitedOn)
{
    struct Case {
        const char* column;
        std::function<BatchRequest(const fs::path& dir)> request;
        bool preview;
    };
    const auto picture = [](const fs::path&) {
        BatchRequest request;
        request.settings = ImageColumnSettings{.keepName = true};
        return request;
    };
    const auto shortcut = [](const fs::path&) {
        BatchRequest request;
        request.settings = ShortcutSettings{.arguments = Text("-x")};
        return request;
    };
    const Case cases[] = {
        {"密钥", [](const fs::path&) { return Rc4Request(); }, false},
        {"快捷 preview", shortcut, true},
        {"快捷", shortcut, false},
        {"分割",
         [](const fs::path& dir) {
             BatchRequest request;
             request.settings = SplitColumnSettings{
                 .method = SplitMethod::ByBytes, .count = 2, .pathTemplate = P(dir / "part*.bin")};
             return request;
         },
         false},
        {"合并",
         [](const fs::path& dir) {
             BatchRequest request;
             request.settings = MergeColumnSettings{.pathTemplate = P(dir / "merged.bin")};
             return request;
         },
         false},
        {"文本", [](const fs::path&) { return ReplaceRequest("a", "b"); }, false},
        {"图片 preview", picture, true},
        {"图片", picture, false},
        {"时间",
         [](const fs::path&) {
             BatchRequest request;
             request.settings =
                 FileTimeSettings{.setModified = true, .modified = QDateTime::currentDateTime()};
             return request;
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        TempDir dir;
        ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0644), 0);
        Write(dir / "plain", "abcd");
        MemoryFileList list;
        AddRows(list, dir.path(), {"pipe", "plain"});
        // A run that waits on the FIFO would hang: the test ends it by opening the FIFO's other
        // end after a while, and then fails.
        std::atomic<bool> finished{false};
        std::thread rescuer([&] {
            for (int i = 0; i < 100 && !finished; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            if (!finished) {
                const int fd = ::open((dir / "pipe").c_str(), O_RDWR | O_NONBLOCK);
                if (fd >= 0)
                    ::close(fd);
            }
        });
        const auto start = std::chrono::steady_clock::now();
        RecordingHosts hosts;
        RunBatch(hosts.services, c.request(dir.path()), list,
                 c.preview ? BatchMode::Preview : BatchMode::Execute);
        finished = true;
        rescuer.join();
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(4)) << "the run waited";
        if (!c.preview) {
            EXPECT_NE(PreviewColumn(list)[0], "√");
            ASSERT_FALSE(hosts.summaries.empty());
            EXPECT_NE(hosts.summaries[0].body.find(FailureReasonOf(EINVAL)), Text::npos)
                << hosts.summaries[0].body.ToUtf8();
        }
        struct stat st {};
        ASSERT_EQ(::lstat((dir / "pipe").c_str(), &st), 0);
        EXPECT_TRUE(S_ISFIFO(st.st_mode)) << "the FIFO stays what it was";
    }
}

namespace {

QByteArray PictureBytes(int side)
{
    QImage picture(side, side, QImage::Format_RGB32);
    picture.fill(0xFF336699);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "BMP");
    return bytes;
}

}  // namespace

// Each failure names its cause as the system gave it, whichever column met it.
TEST(FailureReasons, EveryColumnNamesTheCauseTheSystemGave)
{
    TempDir dir;
    FullDisk disk(dir / "small");
    if (!disk.mounted())
        GTEST_SKIP() << "cannot mount a small file system here (needs root)";
    const QByteArray picture = PictureBytes(64);
    Write(dir / "small" / "secret.bin", std::string(3000, 's'));
    Write(dir / "small" / "picture.bmp",
          std::string(picture.constData(), static_cast<std::size_t>(picture.size())));
    disk.Fill();
    fs::create_directories(dir / "folder.txt");

    BatchRequest picturesInPlace;
    picturesInPlace.settings = ImageColumnSettings{.percent = 50, .keepName = true, .keepUndo = false};
    BatchRequest newTime;
    newTime.settings = FileTimeSettings{.setModified = true, .modified = QDateTime::currentDateTime()};
    struct Case {
        const char* what;
        BatchRequest request;
        fs::path folder;
        const char* name;
        bool listedAsFolder;
        int error;
    };
    const Case cases[] = {
        {"密钥 on a full disk", Rc4Request(), dir / "small", "secret.bin", false, ENOSPC},
        {"图片 on a full disk", picturesInPlace, dir / "small", "picture.bmp", false, ENOSPC},
        {"文本 on a folder", ReplaceRequest("a", "b"), dir.path(), "folder.txt", false, EISDIR},
        {"时间 on a vanished file", newTime, dir.path(), "vanished.txt", false, ENOENT},
        {"密钥 on a vanished file", Rc4Request(), dir.path(), "vanished.txt", false, ENOENT},
        {"文本 on a vanished file", ReplaceRequest("a", "b"), dir.path(), "vanished.txt", false, ENOENT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingHosts hosts;
        MemoryFileList list;
        list.AddRow(P(c.folder), Text::FromFsName(c.name), c.listedAsFolder);
        const auto before = FolderFacts(c.folder);
        RunBatch(hosts.services, c.request, list, BatchMode::Execute);
        EXPECT_NE(PreviewColumn(list)[0], "√");
        ASSERT_EQ(hosts.summaries.size(), 1u);
        EXPECT_EQ(hosts.summaries[0].body,
                  P(c.folder / c.name) + "（"_t + FailureReasonOf(c.error) + "）\r\n"_t);
        EXPECT_EQ(FolderFacts(c.folder), before) << "nothing changed, nothing left behind";
    }
}
