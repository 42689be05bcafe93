// The engine names a file by its path's bytes: an MP3 whose GBK name is not valid UTF-8 is read and
// rewritten, while a decoy named like that name's lossy text ("?" for every byte that does not
// convert) is never touched.
#include "TagTestSupport.h"
#include "tags/TagDispatch.h"
#include "tags/TagEngine.h"

#include <gtest/gtest.h>

using namespace tagtest;

namespace {

std::string Id3v1Titled(const std::string& title)
{
    std::string block(128, '\0');
    block.replace(0, 3 + title.size(), "TAG" + title);
    return block;
}

std::string Mp3Titled(const std::string& title, int frames)
{
    return Tag(3, FrameV23("TIT2", std::string(1, '\0') + title)) + SilentFrames(frames) + Id3v1Titled(title);
}

}  // namespace

TEST(NameBytes, AGbkNamedMp3IsReadAndWrittenByItsBytesNeverThroughItsText)
{
    TempDir dir;
    const std::string real = FsPathOf(dir / "\xb3\xa3\xd3\xc3.mp3");  // "常用" in GBK
    const std::string decoy = Text::FromFsName(real).ToFsName();
    ASSERT_NE(decoy, real);
    ASSERT_NE(decoy.find('?'), std::string::npos);
    WriteFileBytes(real, Mp3Titled("real", 8));
    WriteFileBytes(decoy, Mp3Titled("decoy", 2));
    const std::string decoyBytes = ReadFileBytes(decoy);
    const TagEngine engine;

    TagRecord v1, v2, ape;
    ReadTagsByExtension(engine, real, {1, 1, 1}, Text("mp3"), v1, v2, ape);
    EXPECT_EQ(v1.title, Text("real"));
    EXPECT_EQ(v2.title, Text("real"));
    TagRecord stream;
    ASSERT_TRUE(engine.ReadId3v2AndMpegInfo(real, stream));
    EXPECT_EQ(stream.title, Text("real"));
    EXPECT_EQ(stream.bitrate, Text("128"));

    v1.title = Text("one");
    v2.title = Text("two");
    ape.title = Text("three");
    ASSERT_TRUE(WriteTagsByExtension(engine, real, {1, 1, 1}, Text("mp3"), v1, v2, ape));
    TagRecord back1, back2, back3;
    ReadTagsByExtension(engine, real, {1, 1, 1}, Text("mp3"), back1, back2, back3);
    EXPECT_EQ(back1.title, Text("one"));
    EXPECT_EQ(back2.title, Text("two"));
    EXPECT_EQ(back3.title, Text("three"));
    EXPECT_NE(ReadFileBytes(real).find(SilentFrames(8)), std::string::npos) << "the audio is kept";

    EXPECT_EQ(ReadFileBytes(decoy), decoyBytes);
    int items = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path()))
        ++items;
    EXPECT_EQ(items, 2) << "no new file is left beside them";
}
