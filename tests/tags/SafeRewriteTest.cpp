// The one rewrite path of users' files (a new file beside the old one, renamed over it) and the bounded reads
// the tag code rests on.
#include "TagTestSupport.h"
#include "platform/rewrite/SafeRewrite.h"
#include "support/Concatenated.h"
#include "support/UnprivilegedUser.h"
#include "tags/TagEngine.h"
#include "tags/io/BoundedReader.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>

#include <sys/stat.h>
#include <sys/xattr.h>

using namespace tagtest;
namespace fs = std::filesystem;

namespace {

std::size_t EntriesIn(const fs::path& dir)
{
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
}

TEST(SafeRewrite, ReplacesContentKeepingModeAndAttributes)
{
    TempDir dir;
    WriteFileBytes(dir / "a.mp3", "0123456789");
    fs::permissions(dir / "a.mp3", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    const bool xattrs = ::setxattr((dir / "a.mp3").c_str(), "user.DOSATTRIB", "x", 1, 0) == 0;

    SafeRewrite rewrite(FsPathOf(dir / "a.mp3"));
    ASSERT_TRUE(rewrite.ok());
    EXPECT_EQ(rewrite.originalSize(), 10u);
    ASSERT_TRUE(rewrite.Append("new"));
    ASSERT_TRUE(rewrite.AppendFromOriginal(7, 100));  // cut at the old file's end
    ASSERT_TRUE(rewrite.Commit());

    EXPECT_EQ(ReadFileBytes(dir / "a.mp3"), "new789");
    struct stat st {};
    ASSERT_EQ(::stat((dir / "a.mp3").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    if (xattrs) {
        char value[4] = {};
        EXPECT_EQ(::getxattr((dir / "a.mp3").c_str(), "user.DOSATTRIB", value, sizeof value), 1);
    }
    EXPECT_EQ(EntriesIn(dir.path()), 1u);
}

// Whatever the permissions (those the creation mask would cut, special bits), the
// new file ends with the old one's.
TEST(SafeRewrite, KeepsEveryModeWhateverTheCreationMask)
{
    for (const mode_t mode : {0600u, 0644u, 0666u, 0777u, 0604u, 02755u, 04750u, 01707u}) {
        SCOPED_TRACE(mode);
        TempDir dir;
        WriteFileBytes(dir / "a.mp3", "old");
        ASSERT_EQ(::chmod((dir / "a.mp3").c_str(), mode), 0);
        SafeRewrite rewrite(FsPathOf(dir / "a.mp3"));
        ASSERT_TRUE(rewrite.ok());
        ASSERT_TRUE(rewrite.Append("new"));
        ASSERT_TRUE(rewrite.Commit());
        EXPECT_EQ(ReadFileBytes(dir / "a.mp3"), "new");
        struct stat st {};
        ASSERT_EQ(::stat((dir / "a.mp3").c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, mode);
    }
}

// The same for a user without root, on files of their own: the new file is made by that user,
// with the creation mask of that user's process.
TEST(SafeRewrite, KeepsEveryModeForAnOrdinaryUserToo)
{
    TempDir dir;
    GiveToUnprivilegedUser(dir.path());
    EXPECT_TRUE(AsUnprivilegedUser([&] {
        for (const mode_t mode : {0600u, 0644u, 0666u, 0604u, 02755u, 04750u}) {
            SCOPED_TRACE(mode);
            const fs::path file = dir / Concatenated("a", std::to_string(mode), ".mp3");
            WriteFileBytes(file, "old");
            ASSERT_EQ(::chmod(file.c_str(), mode), 0);
            SafeRewrite rewrite(FsPathOf(file));
            ASSERT_TRUE(rewrite.ok());
            ASSERT_TRUE(rewrite.Append("new"));
            ASSERT_TRUE(rewrite.Commit());
            EXPECT_EQ(ReadFileBytes(file), "new");
            struct stat st {};
            ASSERT_EQ(::stat(file.c_str(), &st), 0);
            EXPECT_EQ(st.st_mode & 07777, mode);
            EXPECT_EQ(st.st_uid, UnprivilegedUid());
        }
    }));
}

// A folder that hands its group down (set-group-ID, another group) gives that group to every new
// file: a rewritten file keeps its own owner and group whatever its mode, for root and for an
// ordinary user, and the status recorded once it is in place is the file's final one.
TEST(SafeRewrite, KeepsTheGroupInAFolderThatHandsDownAnother)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to give the folder a group of another user";
    const auto rewriteAll = [](const fs::path& folder, uid_t user, gid_t group) {
        for (const mode_t mode : {0644u, 0600u, 0640u, 0664u, 0666u}) {
            SCOPED_TRACE(mode);
            const fs::path file = folder / Concatenated("a", std::to_string(mode), ".mp3");
            WriteFileBytes(file, "old");
            ASSERT_EQ(::chmod(file.c_str(), mode), 0);
            ASSERT_EQ(::chown(file.c_str(), user, group), 0);
            SafeRewrite rewrite(FsPathOf(file));
            rewrite.AskPlacedStatus();
            ASSERT_TRUE(rewrite.ok());
            ASSERT_TRUE(rewrite.Append("new"));
            ASSERT_TRUE(rewrite.Commit());
            EXPECT_EQ(ReadFileBytes(file), "new");
            struct stat st {};
            ASSERT_EQ(::lstat(file.c_str(), &st), 0);
            EXPECT_EQ(st.st_mode & 07777, mode);
            EXPECT_EQ(st.st_uid, user);
            EXPECT_EQ(st.st_gid, group);
            const struct stat* placed = rewrite.placedStatus();
            ASSERT_NE(placed, nullptr);
            EXPECT_EQ(placed->st_ino, st.st_ino);
            EXPECT_EQ(placed->st_gid, st.st_gid);
            EXPECT_EQ(placed->st_ctim.tv_sec, st.st_ctim.tv_sec);
            EXPECT_EQ(placed->st_ctim.tv_nsec, st.st_ctim.tv_nsec);
        }
    };
    TempDir dir;
    GiveToUnprivilegedUser(dir.path());  // the user's way to their folder below
    const fs::path rootsFolder = dir / "root";
    fs::create_directories(rootsFolder);
    ASSERT_EQ(::chown(rootsFolder.c_str(), 0, kUnprivilegedGid), 0);
    ASSERT_EQ(::chmod(rootsFolder.c_str(), 02775), 0);
    rewriteAll(rootsFolder, 0, ::getegid());

    const fs::path usersFolder = dir / "user";
    fs::create_directories(usersFolder);
    ASSERT_EQ(::chown(usersFolder.c_str(), kUnprivilegedUid, 0), 0);
    ASSERT_EQ(::chmod(usersFolder.c_str(), 02775), 0);
    EXPECT_TRUE(AsUnprivilegedUser([&] { rewriteAll(usersFolder, kUnprivilegedUid, kUnprivilegedGid); }));
}

// Stretches of the old file land at the new file's end, between written bytes, in the order asked,
// and a stretch longer than one copy step arrives whole.
TEST(SafeRewrite, CopiesStretchesOfTheOldFileInOrder)
{
    TempDir dir;
    std::string old(5 << 19, '\0');
    for (std::size_t i = 0; i < old.size(); ++i)
        old[i] = static_cast<char>(i * 7 + i / 251);
    WriteFileBytes(dir / "a.mp3", old);

    SafeRewrite rewrite(FsPathOf(dir / "a.mp3"));
    ASSERT_TRUE(rewrite.ok() && rewrite.Append("H") && rewrite.AppendFromOriginal(1, (2 << 20) + 3) &&
                rewrite.Append("T") && rewrite.AppendFromOriginal(0, 5) &&
                rewrite.AppendFromOriginal(old.size() - 2, 10) && rewrite.Commit());
    EXPECT_TRUE(ReadFileBytes(dir / "a.mp3") ==
                "H" + old.substr(1, (2 << 20) + 3) + "T" + old.substr(0, 5) + old.substr(old.size() - 2));
}

TEST(SafeRewrite, AbandonedOrRefusedRewritesLeaveTheOldFile)
{
    TempDir dir;
    WriteFileBytes(dir / "a.mp3", "old");
    {
        SafeRewrite rewrite(FsPathOf(dir / "a.mp3"));
        ASSERT_TRUE(rewrite.Append("half a new file"));
    }  // no commit
    EXPECT_EQ(ReadFileBytes(dir / "a.mp3"), "old");
    EXPECT_EQ(EntriesIn(dir.path()), 1u);

    fs::permissions(dir / "a.mp3", fs::perms::owner_read);
    SafeRewrite readOnly(FsPathOf(dir / "a.mp3"));
    EXPECT_FALSE(readOnly.ok());
    EXPECT_FALSE(readOnly.Commit());

    SafeRewrite missing(FsPathOf(dir / "none.mp3"));
    EXPECT_FALSE(missing.ok());
    fs::create_directory(dir / "folder.mp3");
    SafeRewrite folder(FsPathOf(dir / "folder.mp3"));
    EXPECT_FALSE(folder.ok());
}

TEST(SafeRewrite, ANewFileAtFirstWriteReadsWithoutMakingOne)
{
    TempDir dir;
    WriteFileBytes(dir / "a.txt", "old");
    std::string bytes = "left over from another file";
    {
        SafeRewrite rewrite(FsPathOf(dir / "a.txt"), SafeRewrite::NewFileAt::FirstWrite);
        WriteFileBytes(dir / "a.txt", "old and grown since the opening");  // same file, written in place
        ASSERT_TRUE(rewrite.ReadOriginal(bytes));
        EXPECT_EQ(bytes, "old and grown since the opening");
        EXPECT_EQ(EntriesIn(dir.path()), 1u) << "reading makes no new file";
    }
    EXPECT_EQ(EntriesIn(dir.path()), 1u);

    SafeRewrite rewrite(FsPathOf(dir / "a.txt"), SafeRewrite::NewFileAt::FirstWrite);
    ASSERT_TRUE(rewrite.ReadOriginal(bytes) && rewrite.Append("new") && rewrite.Commit());
    EXPECT_EQ(ReadFileBytes(dir / "a.txt"), "new");

    // A read-only file opens and reads; its first write is refused and leaves nothing behind.
    fs::permissions(dir / "a.txt", fs::perms::owner_read);
    SafeRewrite readOnly(FsPathOf(dir / "a.txt"), SafeRewrite::NewFileAt::FirstWrite);
    ASSERT_TRUE(readOnly.ReadOriginal(bytes));
    EXPECT_EQ(bytes, "new");
    EXPECT_FALSE(readOnly.Append("x"));
    EXPECT_EQ(errno, EACCES);
    EXPECT_FALSE(readOnly.Commit());
    EXPECT_EQ(ReadFileBytes(dir / "a.txt"), "new");
    EXPECT_EQ(EntriesIn(dir.path()), 1u);
}

// Large files are read into room of their own (on huge pages): whatever the buffer held before,
// and also where the file grew after it was opened, the read gives the whole file.
TEST(SafeRewrite, ReadsLargeFilesWholeIntoAnyBuffer)
{
    TempDir dir;
    std::string content(5 * 1024 * 1024 + 3, '\0');
    for (std::size_t i = 0; i < content.size(); ++i)
        content[i] = static_cast<char>(i * 131 + i / 4096);
    WriteFileBytes(dir / "big.bin", content);
    std::string small = "short";
    std::string large(8 * 1024 * 1024, 'x');
    for (std::string* buffer : {&small, &large}) {
        SafeRewrite rewrite(FsPathOf(dir / "big.bin"), SafeRewrite::NewFileAt::FirstWrite);
        ASSERT_TRUE(rewrite.ReadOriginal(*buffer));
        EXPECT_TRUE(*buffer == content) << buffer->size() << " bytes read";
    }
    SafeRewrite grown(FsPathOf(dir / "big.bin"), SafeRewrite::NewFileAt::FirstWrite);
    {
        std::ofstream(dir / "big.bin", std::ios::app | std::ios::binary) << "tail";
    }
    std::string bytes;
    ASSERT_TRUE(grown.ReadOriginal(bytes));
    EXPECT_TRUE(bytes == content + "tail") << bytes.size() << " bytes read";
}

TEST(SafeRewrite, FollowsSymbolicLinks)
{
    TempDir dir;
    WriteFileBytes(dir / "real.mp3", "old");
    fs::create_symlink(dir / "real.mp3", dir / "link.mp3");
    SafeRewrite rewrite(FsPathOf(dir / "link.mp3"));
    ASSERT_TRUE(rewrite.Append("new") && rewrite.Commit());
    EXPECT_TRUE(fs::is_symlink(dir / "link.mp3"));
    EXPECT_EQ(ReadFileBytes(dir / "real.mp3"), "new");

    // A linked folder on the way: the file in the real folder is rewritten, nothing else appears.
    fs::create_directory(dir / "real");
    WriteFileBytes(dir / "real" / "a.mp3", "old");
    fs::create_directory_symlink(dir / "real", dir / "linked");
    SafeRewrite throughFolder(FsPathOf(dir / "linked" / "a.mp3"));
    ASSERT_TRUE(throughFolder.Append("new") && throughFolder.Commit());
    EXPECT_TRUE(fs::is_symlink(dir / "linked"));
    EXPECT_EQ(ReadFileBytes(dir / "real" / "a.mp3"), "new");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "real"), fs::directory_iterator()), 1);
}

// Times asked for go in with the content, to the nanosecond, whichever way it is placed: by a
// rename (the status recorded once in place is the final one), in place for a file with two names,
// through a symbolic link, and for an ordinary user. A rewrite of a group sets none and says so.
TEST(SafeRewrite, PlacesTheContentWithTheTimesAskedFor)
{
    const timespec accessed{1'000'000'000, 123'456'789};
    const timespec modified{981'173'106, 987'654'321};
    enum class Shape { OneName, TwoNames, ThroughALink };
    const auto rewriteWithTimes = [&](const fs::path& dir, Shape shape) {
        SCOPED_TRACE(static_cast<int>(shape));
        const fs::path file = dir / ("a" + std::to_string(static_cast<int>(shape)) + ".mp3");
        WriteFileBytes(file, "old");
        fs::path named = file;
        if (shape == Shape::TwoNames)
            fs::create_hard_link(file, named = dir / "second.mp3");
        if (shape == Shape::ThroughALink)
            fs::create_symlink(file, named = dir / "link.mp3");
        SafeRewrite rewrite(FsPathOf(named));
        rewrite.PlaceWithTimes(accessed, modified);
        rewrite.AskPlacedStatus();
        ASSERT_TRUE(rewrite.Append("new") && rewrite.Commit());
        EXPECT_TRUE(rewrite.timesGiven());
        struct stat st {};  // before the read below sets the access time
        ASSERT_EQ(::stat(file.c_str(), &st), 0);
        EXPECT_EQ(ReadFileBytes(named), "new");
        EXPECT_EQ(st.st_mtim.tv_sec, modified.tv_sec);
        EXPECT_EQ(st.st_mtim.tv_nsec, modified.tv_nsec);
        EXPECT_EQ(st.st_atim.tv_sec, accessed.tv_sec);
        EXPECT_EQ(st.st_atim.tv_nsec, accessed.tv_nsec);
        if (const struct stat* placed = rewrite.placedStatus()) {
            EXPECT_EQ(placed->st_mtim.tv_nsec, st.st_mtim.tv_nsec);
            EXPECT_EQ(placed->st_ctim.tv_sec, st.st_ctim.tv_sec);
            EXPECT_EQ(placed->st_ctim.tv_nsec, st.st_ctim.tv_nsec);
        } else {
            EXPECT_EQ(shape, Shape::TwoNames) << "a rename records the placed status";
        }
    };
    TempDir dir;
    for (const Shape shape : {Shape::OneName, Shape::TwoNames, Shape::ThroughALink}) {
        const fs::path folder = dir / ("root" + std::to_string(static_cast<int>(shape)));
        fs::create_directories(folder);
        rewriteWithTimes(folder, shape);
    }
    const fs::path usersFolder = dir / "user";
    fs::create_directories(usersFolder);
    GiveToUnprivilegedUser(dir.path());
    EXPECT_TRUE(AsUnprivilegedUser([&] {
        rewriteWithTimes(usersFolder, Shape::OneName);
        rewriteWithTimes(usersFolder, Shape::TwoNames);
    }));

    WriteFileBytes(dir / "together.mp3", "old");
    RewriteTogether together;
    SafeRewrite staged(FsPathOf(dir / "together.mp3"));
    staged.PlaceWithTimes(accessed, modified);
    ASSERT_TRUE(staged.Append("new") && staged.Commit());
    EXPECT_FALSE(staged.timesGiven());
}

// A name relative to the current folder, a bare one too, is rewritten in that folder, and a tag
// write through such a name lands in the file.
TEST(SafeRewrite, RewritesNamesRelativeToTheCurrentFolder)
{
    TempDir dir;
    fs::create_directory(dir / "sub");
    const fs::path before = fs::current_path();
    fs::current_path(dir.path());
    struct Case {
        const char* name;
        fs::path file;
    };
    const Case cases[] = {
        {"a.mp3", dir / "a.mp3"},
        {"./b.mp3", dir / "b.mp3"},
        {"sub/c.mp3", dir / "sub" / "c.mp3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFileBytes(c.file, "old");
        SafeRewrite rewrite(c.name);
        EXPECT_TRUE(rewrite.ok() && rewrite.Append("new") && rewrite.Commit());
        EXPECT_EQ(ReadFileBytes(c.file), "new");
    }
    WriteFileBytes(dir / "d.mp3", std::string(256, '\0'));
    TagRecord record;
    record.title = Text("bare");
    const TagEngine engine;
    EXPECT_TRUE(engine.WriteId3v2("d.mp3", record));
    TagRecord read;
    EXPECT_TRUE(engine.ReadId3v2("d.mp3", read));
    fs::current_path(before);
    EXPECT_EQ(read.title, Text("bare"));
    EXPECT_EQ(EntriesIn(dir.path()), 4u);  // a, b, d and the folder: no work file left
}

TEST(BoundedFile, ReadsNeverReachPastTheEnd)
{
    TempDir dir;
    WriteFileBytes(dir / "a.bin", "abcdef");
    tags::BoundedFile file(FsPathOf(dir / "a.bin"));
    ASSERT_TRUE(file.isOpen());
    EXPECT_EQ(file.ReadAt(2, 1ull << 40), "cdef");  // a hostile length allocates only what is there
    EXPECT_EQ(file.ReadAt(6, 10), "");
    EXPECT_EQ(file.ReadAt(~0ull, 10), "");
    EXPECT_EQ(file.ReadTail(128), "abcdef");
    EXPECT_EQ(tags::BoundedFile(FsPathOf(dir.path())).ReadAt(0, 10), "");  // a folder has no content
    EXPECT_FALSE(tags::BoundedFile(FsPathOf(dir.path())).isRegular());

    tags::BoundedReader in("\x01\x02\x03");
    EXPECT_FALSE(in.U32Be());
    EXPECT_EQ(in.position(), 0u);
    EXPECT_EQ(in.U16Be(), 0x0102u);
    EXPECT_FALSE(in.Skip(2));
    EXPECT_EQ(in.U8(), 3);
    EXPECT_TRUE(in.atEnd());
}

}  // namespace
