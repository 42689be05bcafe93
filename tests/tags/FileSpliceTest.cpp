// What a rewrite of a file replaced, and its reversal byte for byte.
#include "TagTestSupport.h"
#include "platform/rewrite/SafeRewrite.h"
#include "tags/TagDispatch.h"
#include "tags/TagEngine.h"
#include "tags/undo/FileSplice.h"

#include <gtest/gtest.h>

using namespace tagtest;

namespace {

// One stretch of a rewrite: bytes given, or a stretch of the old file copied.
struct Piece {
    std::string bytes;
    std::uint64_t copyOffset = 0;
    std::uint64_t copyLength = 0;
};

Piece Copy(std::uint64_t offset, std::uint64_t length)
{
    return {"", offset, length};
}

// The splices a watch kept of one rewrite made of the pieces.
std::vector<FileSplice> RewriteWatched(const std::string& fsPath, const std::vector<Piece>& pieces)
{
    SpliceWatch watch;
    SafeRewrite rewrite(fsPath);
    bool ok = rewrite.ok();
    for (const Piece& piece : pieces)
        ok = ok && (piece.copyLength > 0 ? rewrite.AppendFromOriginal(piece.copyOffset, piece.copyLength)
                                         : rewrite.Append(piece.bytes));
    EXPECT_TRUE(ok && rewrite.Commit());
    return watch.Take();
}

struct SpliceCase {
    const char* what;
    std::string before;
    std::vector<Piece> pieces;
    std::uint64_t offset;
    std::size_t oldLength;
    std::uint64_t newLength;
};

TEST(FileSplice, KeepsOnlyTheReplacedStretchAndGivesTheFileBack)
{
    const std::string body(200000, 'a');
    const std::uint64_t size = body.size();
    const SpliceCase cases[] = {
        // New content given whole.
        {"head grows", "OLD!" + body, {{"NEWHEAD" + body}}, 0, 4, 7},
        {"head shrinks", "LONGHEAD" + body, {{"H" + body}}, 0, 8, 1},
        {"tail appended", body, {{body + "TAG"}}, size, 0, 3},
        {"tail removed", body + "TAG", {{body}}, size, 3, 0},
        {"middle changed", body + "x" + body, {{body + "yz" + body}}, size, 1, 2},
        {"all new", "abc", {{"xyz0"}}, 0, 3, 4},
        {"emptied", "abc", {}, 0, 3, 0},
        {"grows", std::string(65535, 'b'), {{std::string(65537, 'b')}}, 65535, 0, 2},
        {"shrinks", std::string(65536, 'b'), {{"b"}}, 1, 65535, 0},
        // Stretches of the old file copied, as the tag writers do.
        {"tag at the start replaced", "OLDTAG" + body, {{"NEWTAG!!"}, Copy(6, size)}, 0, 6, 8},
        {"same bytes at the tag's edges",
         std::string("ID3old\0\0", 8) + body,
         {{std::string("ID3newer\0\0", 10)}, Copy(8, size)},
         3,
         3,
         5},
        {"tag appended", body, {Copy(0, size), {"TAG"}}, size, 0, 3},
        {"tag at the end replaced", body + "TAG1", {Copy(0, size), {"TAG22"}}, size + 3, 1, 2},
        {"kept block after a grown one",
         "HDRBLOCK" + body,
         {{"NEWHDR"}, Copy(3, 5), {"PAD"}, Copy(8, size)},
         0,
         8,
         14},
        {"a stretch copied twice", "abc", {Copy(0, 3), Copy(0, 3)}, 3, 0, 3},
        {"a copy cut at the old file's end", "abcdef", {{"X"}, Copy(3, 100)}, 0, 3, 1},
    };
    for (const SpliceCase& c : cases) {
        TempDir dir;
        const std::string path = FsPathOf(dir / "f");
        WriteFileBytes(dir / "f", c.before);
        const std::vector<FileSplice> splices = RewriteWatched(path, c.pieces);
        ASSERT_EQ(splices.size(), 1u) << c.what;
        const FileSplice& splice = splices[0];
        EXPECT_EQ(splice.offset, c.offset) << c.what;
        EXPECT_EQ(splice.oldBytes.size(), c.oldLength) << c.what;
        EXPECT_EQ(splice.newLength, c.newLength) << c.what;
        EXPECT_EQ(splice.sizeAfter, std::filesystem::file_size(dir / "f")) << c.what;
        ASSERT_TRUE(ReverseSplices(path, splices)) << c.what;
        EXPECT_EQ(ReadFileBytes(dir / "f"), c.before) << c.what;
    }
}

TEST(FileSplice, NoChangeWithoutARewriteOrWithTheSameBytes)
{
    TempDir dir;
    const std::string path = FsPathOf(dir / "f");
    WriteFileBytes(dir / "f", "old|same");
    EXPECT_TRUE(SpliceWatch().Take().empty());
    EXPECT_TRUE(RewriteWatched(path, {{"old|same"}}).empty());
    EXPECT_TRUE(RewriteWatched(path, {Copy(0, 4), {"same"}}).empty());
    {
        SpliceWatch watch;
        EXPECT_FALSE(SafeRewrite(FsPathOf(dir / "missing")).Commit());
        SafeRewrite abandoned(path);
        EXPECT_TRUE(abandoned.Append("new"));
        EXPECT_TRUE(watch.Take().empty());
    }
    // Rewrites made while no watch is alive are not kept by a later one.
    SafeRewrite before(path);
    SpliceWatch watch;
    EXPECT_TRUE(before.Append("new") && before.Commit());
    EXPECT_TRUE(watch.Take().empty());
}

TEST(FileSplice, AFileChangedSinceIsLeftAlone)
{
    TempDir dir;
    const std::string path = FsPathOf(dir / "f");
    WriteFileBytes(dir / "f", "old tag|audio");
    const std::vector<FileSplice> splices = RewriteWatched(path, {{"new tag"}, Copy(7, 6)});
    ASSERT_EQ(splices.size(), 1u);
    for (const std::string& since : {std::string("NEW tag|audio"), std::string("new tag|audio+")}) {
        WriteFileBytes(dir / "f", since);
        EXPECT_FALSE(ReverseSplices(path, splices));
        EXPECT_EQ(ReadFileBytes(dir / "f"), since);
    }
    std::filesystem::remove(dir / "f");
    EXPECT_FALSE(ReverseSplices(path, splices));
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
