// What a rewrite of a file replaced, and its reversal byte for byte.
#include "TagTestSupport.h"
#include "core/files/SafeRewrite.h"
#include "tags/TagDispatch.h"
#include "tags/TagEngine.h"
#include "tags/undo/FileSplice.h"

#include <gtest/gtest.h>

using namespace tagtest;

namespace {

void Rewrite(const std::string& fsPath, const std::string& bytes)
{
    SafeRewrite rewrite(fsPath);
    ASSERT_TRUE(rewrite.ok() && rewrite.Append(bytes) && rewrite.Commit());
}

struct SpliceCase {
    const char* what;
    std::string before;
    std::string after;
    std::uint64_t offset;
    std::size_t oldLength;
    std::uint64_t newLength;
};

TEST(FileSplice, KeepsOnlyTheReplacedStretchAndGivesTheFileBack)
{
    const std::string body(200000, 'a');  // longer than one compared chunk
    const SpliceCase cases[] = {
        {"head grows", "OLD!" + body, "NEWHEAD" + body, 0, 4, 7},
        {"head shrinks", "LONGHEAD" + body, "H" + body, 0, 8, 1},
        {"tail appended", body, body + "TAG", body.size(), 0, 3},
        {"tail removed", body + "TAG", body, body.size(), 3, 0},
        {"middle changed", body + "x" + body, body + "yz" + body, body.size(), 1, 2},
        {"all new", "abc", "xyz0", 0, 3, 4},
        {"emptied", "abc", "", 0, 3, 0},
        // One read of 64 KiB takes a small file whole; a file that fills it is measured instead.
        {"grows to fill one read", "abc", std::string(65536, 'b'), 0, 3, 65536},
        {"shrinks from one full read", std::string(65536, 'b'), "b", 1, 65535, 0},
        {"grows past one read", std::string(65535, 'b'), std::string(65537, 'b'), 65535, 0, 2},
    };
    for (const SpliceCase& c : cases) {
        TempDir dir;
        const std::string path = FsPathOf(dir / "f");
        WriteFileBytes(dir / "f", c.before);
        FileSplice splice;
        {
            const SpliceRecorder recorder(path);
            Rewrite(path, c.after);
            ASSERT_TRUE(recorder.Changed(splice)) << c.what;
        }
        EXPECT_EQ(splice.offset, c.offset) << c.what;
        EXPECT_EQ(splice.oldBytes.size(), c.oldLength) << c.what;
        EXPECT_EQ(splice.newLength, c.newLength) << c.what;
        EXPECT_EQ(splice.sizeAfter, c.after.size()) << c.what;
        ASSERT_TRUE(ReverseSplices(path, {splice})) << c.what;
        EXPECT_EQ(ReadFileBytes(dir / "f"), c.before) << c.what;
    }
}

TEST(FileSplice, NoChangeWithoutARewriteOrWithTheSameBytes)
{
    TempDir dir;
    const std::string path = FsPathOf(dir / "f");
    WriteFileBytes(dir / "f", "same");
    FileSplice splice;
    EXPECT_FALSE(SpliceRecorder(path).Changed(splice));
    const SpliceRecorder recorder(path);
    Rewrite(path, "same");
    EXPECT_FALSE(recorder.Changed(splice));
    EXPECT_FALSE(SpliceRecorder(FsPathOf(dir / "missing")).Changed(splice));
}

TEST(FileSplice, AFileChangedSinceIsLeftAlone)
{
    TempDir dir;
    const std::string path = FsPathOf(dir / "f");
    WriteFileBytes(dir / "f", "old tag|audio");
    FileSplice splice;
    {
        const SpliceRecorder recorder(path);
        Rewrite(path, "new tag|audio");
        ASSERT_TRUE(recorder.Changed(splice));
    }
    for (const std::string& since : {std::string("NEW tag|audio"), std::string("new tag|audio+")}) {
        WriteFileBytes(dir / "f", since);
        EXPECT_FALSE(ReverseSplices(path, {splice}));
        EXPECT_EQ(ReadFileBytes(dir / "f"), since);
    }
    std::filesystem::remove(dir / "f");
    EXPECT_FALSE(ReverseSplices(path, {splice}));
}

// Every MP3 tag version written over a file that had only some of them: undo gives back every
// byte, so a version the file lacked is gone again, not left empty.
TEST(FileSplice, Mp3TagWriteOfThreeVersionsIsUndoneByteForByte)
{
    TagEngine engine;
    engine.LoadGenreNames(0);
    const std::string original = Tag(3, FrameV23("TIT2", std::string(1, '\0') + "old")) + SilentFrames(3);
    for (const TagVersionFlags flags :
         {TagVersionFlags{1, 1, 1}, TagVersionFlags{1, 0, 0}, TagVersionFlags{0, 1, 1}}) {
        TempDir dir;
        WriteFileBytes(dir / "a.mp3", original);
        const std::string path = FsPathOf(dir / "a.mp3");
        TagRecord record;
        record.title = Text("a new and much longer title");
        record.artist = Text("someone");
        std::vector<FileSplice> splices;
        ASSERT_TRUE(
            WriteTagsKeepingSplices(engine, path, flags, Text("mp3"), record, record, record, splices));
        EXPECT_EQ(splices.size(), static_cast<std::size_t>(flags[0] + flags[1] + flags[2]));
        TagRecord r1, r2, r3;
        ReadTagsByExtension(engine, path, flags, Text("mp3"), r1, r2, r3);
        EXPECT_EQ((flags[0] ? r1 : flags[1] ? r2 : r3).title, record.title);
        ASSERT_TRUE(ReverseSplices(path, splices));
        EXPECT_EQ(ReadFileBytes(dir / "a.mp3"), original);
    }
}

}  // namespace
