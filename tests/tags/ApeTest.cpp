// APEv2 tags at the end of APE and MP3 files, before an ID3v1 block, and the stream properties of
// the Monkey's Audio header.
#include "ApeBuilder.h"
#include "AsfBuilder.h"
#include "TagTestSupport.h"
#include "support/SourceTree.h"
#include "tags/TagDispatch.h"
#include "tags/TagEngine.h"

#include <gtest/gtest.h>

using namespace tagtest;
using namespace apetest;
using asftest::Le;

namespace {

class Ape : public ::testing::Test {
protected:
    std::string Put(const std::string& content, const char* name = "a.mp3")
    {
        WriteFileBytes(dir / name, content);
        return FsPathOf(dir / name);
    }
    std::string Bytes(const char* name = "a.mp3") { return ReadFileBytes(dir / name); }
    TempDir dir;
    TagEngine engine;
    const std::string audio = SilentFrames(2);
};

TEST_F(Ape, ItemsAreWalkedBySizeNotSearchedFor)
{
    // "Artist" also stands at the end of a longer key and inside a value before the real item.
    const std::string path = Put(audio +
                                 ApeTag({
                                     Item("Album Artist", "band"),
                                     Item("Comment", std::string("see Artist\0x", 12)),
                                     Item("ARTIST", "歌手"_t.ToUtf8()),
                                     Item("Artist", "second of the key"),
                                     Item("Year", "2005"),
                                     Item("Title", std::string("first\0second", 12)),
                                     Item("Cover Art (Front)", std::string("cover.jpg\0JPEGDATA", 18), 2),
                                     Item("Cover Art (Back)", "BACK"),
                                 }) +
                                 Id3v1Block());
    TagRecord r;
    ASSERT_TRUE(engine.ReadApe(path, r));
    EXPECT_EQ(r.artist, "歌手"_t);
    EXPECT_EQ(r.comment, Text("see Artist"));
    EXPECT_EQ(r.year, Text("2005"));
    EXPECT_EQ(r.title, Text("first"));  // a list of values gives its first
    EXPECT_EQ(r.picture.toStdString(), "JPEGDATA");
    EXPECT_TRUE(r.album.empty() && r.composer.empty() && r.duration.empty());
}

TEST_F(Ape, WriteCarriesOtherItemsAndStandsBeforeId3v1)
{
    const std::string cover = Item("Cover Art (Front)", std::string("c.jpg\0JPG", 9), 2);
    const std::string gain = Item("REPLAYGAIN_TRACK_GAIN", "-6.50 dB");
    for (bool withHeader : {true, false}) {
        SCOPED_TRACE(withHeader ? "old tag with a header" : "old tag without a header");
        // A footer-only tag is removed without touching the 32 bytes before its items.
        const std::string before = audio + std::string(32, 'B');
        const std::string path =
            Put(before + ApeTag({Item("TITLE", "old"), cover, gain, Item("Album", "old album")}, withHeader) +
                Id3v1Block());
        TagRecord record;
        record.title = "两字"_t;
        record.artist = Text("A");
        ASSERT_TRUE(engine.WriteApe(path, record));
        const std::string expected =
            before + ApeTag({Item("Title", "两字"_t.ToUtf8()), Item("Artist", "A"), cover, gain}) +
            Id3v1Block();
        EXPECT_EQ(Bytes(), expected);
        EXPECT_EQ(Item("Title", "两字"_t.ToUtf8()).size(), 8 + 6 + 6u);  // two characters, six UTF-8 bytes

        TagRecord back;
        ASSERT_TRUE(engine.ReadApe(path, back));
        EXPECT_EQ(back.title, "两字"_t);
        EXPECT_EQ(back.picture.toStdString(), "JPG");
        TagRecord v1;
        ASSERT_TRUE(engine.ReadId3v1(path, v1));
        EXPECT_EQ(v1.title, Text("v1 ti"));

        // Writing again leaves exactly one tag.
        ASSERT_TRUE(engine.WriteApe(path, record));
        EXPECT_EQ(Bytes(), expected);
    }
}

TEST_F(Ape, NewTagOnAFileWithoutOne)
{
    for (const std::string& tail : {std::string(), Id3v1Block()}) {
        const std::string path = Put(audio + tail);
        ASSERT_TRUE(engine.WriteApe(path, TagRecord()));
        EXPECT_EQ(Bytes(), audio + ApeTag({}) + tail);  // 64 bytes without items
        TagRecord r;
        EXPECT_TRUE(engine.ReadApe(path, r));
    }
}

TEST_F(Ape, DamagedTagsAreNotReplaced)
{
    const std::string good = ApeTag({Item("Title", "t"), Item("Other", "keep me")});
    std::string hugeSize = good;
    hugeSize.replace(good.size() - 20, 4, Le(0xFFFFFFF0u, 4));
    std::string tinySize = good;
    tinySize.replace(good.size() - 20, 4, Le(8, 4));
    std::string itemBeyond = good;
    itemBeyond.replace(32 + 18, 4, Le(1000, 4));  // the second item's value size
    std::string fewerCounted = good;
    fewerCounted.replace(good.size() - 16, 4, Le(1, 4));  // an item more than the count
    std::string moreCounted = good;
    moreCounted.replace(good.size() - 16, 4, Le(50, 4));  // counts past the items: they still fill the block

    struct Case {
        const char* name;
        std::string tag;
        bool written;
    } cases[] = {
        {"size beyond the file", hugeSize, false},     {"size below the footer", tinySize, false},
        {"item beyond the block", itemBeyond, false},  {"items beyond the count", fewerCounted, false},
        {"count beyond the items", moreCounted, true},
    };
    for (const Case& c : cases) {
        const std::string content = audio + c.tag;
        const std::string path = Put(content);
        TagRecord r;
        engine.ReadApe(path, r);
        TagRecord record;
        record.title = Text("new");
        EXPECT_EQ(engine.WriteApe(path, record), c.written) << c.name;
        if (c.written) {
            EXPECT_EQ(Bytes(), audio + ApeTag({Item("Title", "new"), Item("Other", "keep me")})) << c.name;
        } else {
            EXPECT_EQ(Bytes(), content) << c.name;
        }
    }
    TagRecord none;
    EXPECT_FALSE(engine.ReadApe(FsPathOf(dir / "missing.ape"), none));
    EXPECT_FALSE(engine.WriteApe(FsPathOf(dir / "missing.ape"), none));
    EXPECT_FALSE(engine.ReadApe(FsPathOf(dir.path()), none));
    EXPECT_EQ(none, TagRecord());
}

TEST_F(Ape, MonkeysAudioStreamProperties)
{
    struct Case {
        const char* name;
        std::string header;
        const char *duration, *channels, *sampleRate, *bitrate, *encoder;
    } cases[] = {
        {"3.99", NewMacHeader(3990, 294912, 100000, 10, 16, 2, 44100), "00:01:02", "立体声", "44100", "16",
         "Monkey's Audio 3.99"},
        {"4.0 mono", NewMacHeader(4000, 73728, 5, 1, 24, 1, 8000), "00:00:00", "单声道", "8000", "24",
         "Monkey's Audio 4"},
        {"six channels", NewMacHeader(3990, 294912, 100000, 10, 16, 6, 44100), "00:01:02", "keep", "44100",
         "16", "Monkey's Audio 3.99"},
        {"no frames", NewMacHeader(3990, 294912, 0, 0, 16, 2, 44100), "00:00:00", "立体声", "44100", "16",
         "Monkey's Audio 3.99"},
        // Values no real file holds are unknown, and so is the play time they would give.
        {"no sample rate", NewMacHeader(3990, 294912, 0, 3, 16, 2, 0), "keep", "立体声", "", "16",
         "Monkey's Audio 3.99"},
        {"crafted sample rate", NewMacHeader(3990, 294912, 100000, 10, 16, 2, 2734688001u), "keep", "立体声",
         "", "16", "Monkey's Audio 3.99"},
        {"highest sample rate", NewMacHeader(3990, 294912, 100000, 10, 16, 2, 768000), "00:00:03", "立体声",
         "768000", "16", "Monkey's Audio 3.99"},
        {"largest counts", NewMacHeader(3990, ~0u, ~0u, ~0u, 16, 2, 2), "keep", "立体声", "2", "16",
         "Monkey's Audio 3.99"},
        {"frames past any encoder's", NewMacHeader(3990, 73728 * 64 + 1, 1, 2, 16, 2, 44100), "keep",
         "立体声", "44100", "16", "Monkey's Audio 3.99"},
        {"largest frames", NewMacHeader(3990, 73728 * 64, 1, 2, 16, 2, 44100), "00:01:46", "立体声", "44100",
         "16", "Monkey's Audio 3.99"},
        {"last frame past any encoder's", NewMacHeader(3990, 294912, 73728 * 64 + 1, 10, 16, 2, 44100),
         "keep", "立体声", "44100", "16", "Monkey's Audio 3.99"},
        {"crafted sample width", NewMacHeader(3990, 294912, 100000, 10, 65535, 2, 44100), "00:01:02",
         "立体声", "44100", "", "Monkey's Audio 3.99"},
        {"old version, crafted rate", OldMacHeader(3970, 2000, 2, 4000000000u, 3, 44100), "keep", "立体声",
         "", "0", "Monkey's Audio 3.97"},
        // Old versions: blocks per frame by version and compression level, no bits per sample.
        {"3.97", OldMacHeader(3970, 2000, 2, 44100, 3, 44100), "00:00:14", "立体声", "44100", "0",
         "Monkey's Audio 3.97"},
        {"3.93", OldMacHeader(3930, 2000, 2, 44100, 3, 44100), "00:00:04", "立体声", "44100", "0",
         "Monkey's Audio 3.93"},
        {"3.81 extra high", OldMacHeader(3810, 4000, 1, 44100, 3, 44100), "00:00:04", "单声道", "44100", "0",
         "Monkey's Audio 3.81"},
        {"3.81", OldMacHeader(3810, 3000, 1, 44100, 11, 44100), "00:00:03", "单声道", "44100", "0",
         "Monkey's Audio 3.81"},
    };
    const std::string id3v2 = Tag(3, FrameV23("TIT2", std::string(1, '\0') + "t"));
    for (const Case& c : cases) {
        for (const std::string& front : {std::string(), id3v2}) {
            const std::string path = Put(front + c.header + "compressed audio", "a.ape");
            TagRecord r;
            r.duration = r.channels = Text("keep");
            EXPECT_FALSE(engine.ReadApe(path, r)) << c.name;  // no tag, yet the stream is read
            EXPECT_EQ(r.duration.ToUtf8(), c.duration) << c.name;
            EXPECT_EQ(r.channels, Text::FromUtf8(c.channels)) << c.name;
            EXPECT_EQ(r.sampleRate.ToUtf8(), c.sampleRate) << c.name;
            EXPECT_EQ(r.bitrate.ToUtf8(), c.bitrate) << c.name;
            EXPECT_EQ(r.encoder.ToUtf8(), c.encoder) << c.name;
        }
    }
    // A header cut short sets nothing.
    TagRecord r;
    engine.ReadApe(Put(NewMacHeader(3990, 1, 1, 1, 16, 2, 44100).substr(0, 70), "a.ape"), r);
    EXPECT_EQ(r, TagRecord());
}

// A header whose frame count times blocks per frame passes the signed 64-bit range: read from a
// Monkey's Audio file and from the same bytes named as MP3 (whose third tag is APEv2), frames that
// large leave the play time unknown, and the tag is read.
TEST_F(Ape, FrameCountTimesBlocksPastSignedRange)
{
    const std::string bytes = ReadFileBytes(FixturePath("tags/frame-count-overflow.ape"));
    ASSERT_EQ(bytes.size(), 306u);
    for (const char* extension : {"ape", "mp3"}) {
        const std::string name = std::string("a.") + extension;
        TagRecord first, second, third;
        ReadTagsByExtension(engine, Put(bytes, name.c_str()), {1, 1, 1}, Text::FromUtf8(extension), first,
                            second, third);
        const TagRecord& ape = std::string_view(extension) == "ape" ? first : third;
        EXPECT_EQ(ape.duration, Text()) << extension;
        EXPECT_EQ(ape.sampleRate, Text("44100")) << extension;
        EXPECT_EQ(ape.title, Text("t")) << extension;
    }
}

// Each frame has a 4-byte seek-table entry, so a file holds at most a quarter of its bytes from the
// header on in frames: a frame count beyond that (a damaged header) shows no play time, and the
// other stream fields as they are. The bytes are counted from "MAC ", after an ID3v2 tag.
TEST_F(Ape, FrameCountThatTheFileCannotHold)
{
    struct Case {
        const char* name;
        std::uint32_t frames;
        std::size_t bytesFromHeader;
        const char* duration;
    } cases[] = {
        {"a damaged count in a 30 KB file", 1655944115u, 30 * 1024, ""},
        {"as many frames as the file has room for", 100, 400, "00:00:10"},
        {"one frame more", 101, 400, ""},
    };
    const std::string id3v2 = Tag(3, FrameV23("TIT2", std::string(1, '\0') + "t"));
    for (const Case& c : cases) {
        for (const std::string& front : {std::string(), id3v2}) {
            SCOPED_TRACE(std::string(c.name) + (front.empty() ? "" : ", behind an ID3v2 tag"));
            std::string header = NewMacHeader(3990, 4410, 4410, c.frames, 16, 2, 44100);
            header.resize(c.bytesFromHeader, '\x55');
            TagRecord r;
            engine.ReadApe(Put(front + header, "a.ape"), r);
            EXPECT_EQ(r.duration.ToUtf8(), c.duration);
            EXPECT_EQ(r.channels, "立体声"_t);
            EXPECT_EQ(r.sampleRate, Text("44100"));
            EXPECT_EQ(r.bitrate, Text("16"));
            EXPECT_EQ(r.encoder, Text("Monkey's Audio 3.99"));
        }
    }
}

TEST_F(Ape, Mp3ThirdVersionThroughTheDispatcher)
{
    const std::string path =
        Put(Tag(3, FrameV23("TIT2", std::string(1, '\0') + "v2")) + audio + Id3v1Block());
    TagRecord v1, v2, ape;
    ape.title = Text("ape title");
    ASSERT_TRUE(WriteTagsByExtension(engine, path, {0, 0, 1}, Text("mp3"), v1, v2, ape));
    TagRecord r1, r2, r3;
    ReadTagsByExtension(engine, path, {1, 1, 1}, Text("mp3"), r1, r2, r3);
    EXPECT_EQ(r1.title, Text("v1 ti"));
    EXPECT_EQ(r2.title, Text("v2"));
    EXPECT_EQ(r3.title, Text("ape title"));

    TagRecord single, unused;
    ASSERT_TRUE(
        WriteTagsByExtension(engine, Put(audio, "b.ape"), {0, 0, 0}, Text("ape"), ape, unused, unused));
    ReadTagsByExtension(engine, FsPathOf(dir / "b.ape"), {0, 0, 0}, Text("ape"), single, unused, unused);
    EXPECT_EQ(single.title, Text("ape title"));
}

}  // namespace
