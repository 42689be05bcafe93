// Choosing the readers and writers by extension.
#include "TagTestSupport.h"
#include "tags/TagDispatch.h"
#include "tags/TagEngine.h"

#include <gtest/gtest.h>

using namespace tagtest;

namespace {

class Dispatch : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string v1(128, '\0');
        v1.replace(0, 6, "TAGv1t");
        content = Tag(3, FrameV23("TIT2", std::string(1, '\0') + "v2t")) + SilentFrames(2) + v1;
        WriteFileBytes(dir / "a.mp3", content);
        engine.LoadGenreNames(0);
    }
    std::string path() const { return FsPathOf(dir / "a.mp3"); }
    TempDir dir;
    TagEngine engine;
    std::string content;
};

TEST_F(Dispatch, ReadsByExactLowerCaseExtension)
{
    TagRecord r1, r2, r3;
    ReadTagsByExtension(engine, path(), {1, 1, 1}, Text("mp3"), r1, r2, r3);
    EXPECT_EQ(r1.title, Text("v1t"));
    EXPECT_EQ(r2.title, Text("v2t"));
    EXPECT_EQ(r3, TagRecord());

    TagRecord u1, u2, u3;
    ReadTagsByExtension(engine, path(), {1, 1, 1}, Text("MP3"), u1, u2, u3);
    ReadTagsByExtension(engine, path(), {0, 0, 0}, Text("mp3"), u1, u2, u3);
    ReadTagsByExtension(engine, path(), {1, 1, 1}, Text("flac"), u1, u2, u3);
    EXPECT_EQ(u1, TagRecord());
    EXPECT_EQ(u2, TagRecord());
}

TEST_F(Dispatch, Mp3WriteIsTheAndOfTheEnabledWriters)
{
    TagRecord v1, v2, ape;
    v1.title = Text("one");
    v2.title = Text("two");
    EXPECT_TRUE(WriteTagsByExtension(engine, path(), {0, 0, 0}, Text("mp3"), v1, v2, ape));
    EXPECT_EQ(ReadFileBytes(dir / "a.mp3"), content);

    EXPECT_TRUE(WriteTagsByExtension(engine, path(), {1, 1, 0}, Text("mp3"), v1, v2, ape));
    EXPECT_TRUE(v1.year.empty());  // the ID3v1 defaults stay in the writer's copy
    TagRecord r1, r2, r3;
    ReadTagsByExtension(engine, path(), {1, 1, 0}, Text("mp3"), r1, r2, r3);
    EXPECT_EQ(r1.title, Text("one"));
    EXPECT_EQ(r2.title, Text("two"));

    // A damaged APEv2 tag is not replaced: the file counts as failed, the other versions are written.
    std::string damaged = ReadFileBytes(dir / "a.mp3");
    damaged.insert(damaged.size() - 128,
                   std::string("APETAGEX\xD0\x07\0\0\xFF\xFF\xFF\x7F", 16) + std::string(16, '\0'));
    WriteFileBytes(dir / "a.mp3", damaged);
    v2.title = Text("three");
    ape.title = Text("ape");
    EXPECT_FALSE(WriteTagsByExtension(engine, path(), {0, 1, 1}, Text("mp3"), v1, v2, ape));
    ReadTagsByExtension(engine, path(), {0, 1, 1}, Text("mp3"), r1, r2, r3);
    EXPECT_EQ(r2.title, Text("three"));
    EXPECT_EQ(r3, TagRecord());
}

TEST_F(Dispatch, OtherExtensions)
{
    TagRecord r;
    // An MP3 file is no ASF file: the WMA writer writes nothing and says so.
    for (const char* ext : {"wma", "ogg", "flac", "wav", "MP3", ""})
        EXPECT_FALSE(
            WriteTagsByExtension(engine, path(), {1, 1, 1}, Text::FromBytes(ext, strlen(ext)), r, r, r))
            << ext;
}

}  // namespace
