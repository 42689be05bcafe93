// Reading ID3v2 tags of versions 2.2, 2.3 and 2.4, each with its own frame layout.
#include "TagTestSupport.h"
#include "tags/TagEngine.h"

#include <gtest/gtest.h>

using namespace tagtest;

namespace {

std::string Text0(const std::string& s)
{
    return kZero + s;
}

class Id3v2Read : public ::testing::Test {
protected:
    TagRecord Read(const std::string& content, bool expectTag = true)
    {
        WriteFileBytes(dir / "a.mp3", content);
        TagRecord record;
        EXPECT_EQ(engine.ReadId3v2(FsPathOf(dir / "a.mp3"), record), expectTag);
        return record;
    }
    TempDir dir;
    TagEngine engine;
};

TEST_F(Id3v2Read, Version23MapsEveryField)
{
    const std::string body =
        FrameV23("TYER", Text0("2001")) + FrameV23("TIT2", Text0("Title")) +
        FrameV23("TPE1", Text0("Artist")) + FrameV23("TENC", Text0("Enc")) + FrameV23("TCOP", Text0("Copy")) +
        FrameV23("TRCK", Text0("3/9")) + FrameV23("TALB", Text0("Album")) + FrameV23("TCON", Text0("(13)")) +
        FrameV23("TCOM", Text0("Comp")) + FrameV23("WXXX", kZero + kZero + "http://x/") +
        FrameV23("COMM", Text0("eng" + kZero + "first")) + FrameV23("COMM", Text0("eng" + kZero + "second")) +
        FrameV23("COMM", Text0("eng" + std::string("iTunNORM") + kZero + "noise")) +
        FrameV23("USLT", Text0("chi" + kZero + "words")) + FrameV23("TXXX", Text0("k" + kZero + "v"));
    const TagRecord r = Read(Tag(3, body, 0, 20) + SilentFrames(2));
    EXPECT_EQ(r.year, Text("2001"));
    EXPECT_EQ(r.title, Text("Title"));
    EXPECT_EQ(r.artist, Text("Artist"));
    EXPECT_EQ(r.encoder, Text("Enc"));
    EXPECT_EQ(r.copyright, Text("Copy"));
    EXPECT_EQ(r.track, Text("3/9"));
    EXPECT_EQ(r.album, Text("Album"));
    EXPECT_EQ(r.genre, Text("(13)"));
    EXPECT_EQ(r.composer, Text("Comp"));
    EXPECT_EQ(r.url, Text("http://x/"));
    EXPECT_EQ(r.comment, Text("second"));  // the later of two comments; described notes do not count
    EXPECT_EQ(r.lyrics, Text("words"));
    EXPECT_TRUE(r.description.empty());
}

TEST_F(Id3v2Read, Version22UsesThreeLetterIds)
{
    const std::string pic = kZero + "PNG" + "\x03" + kZero + "\x89PNGdata";
    const std::string body = FrameV22("TT2", Text0("Old title")) + FrameV22("TP1", Text0("Old artist")) +
                             FrameV22("TYE", Text0("1998")) + FrameV22("COM", Text0("eng" + kZero + "c")) +
                             FrameV22("PIC", pic);
    const TagRecord r = Read(Tag(2, body, 0, 10));
    EXPECT_EQ(r.title, Text("Old title"));
    EXPECT_EQ(r.artist, Text("Old artist"));
    EXPECT_EQ(r.year, Text("1998"));
    EXPECT_EQ(r.comment, Text("c"));
    EXPECT_EQ(r.picture, QByteArray("\x89PNGdata"));
}

TEST_F(Id3v2Read, Version24SizesExtendedHeaderAndUnsynchronisation)
{
    // A 2.4 frame larger than 127 bytes shows whether its size is read in 7-bit groups.
    const std::string longTitle(200, 'L');
    // Frame-level unsynchronisation (flag 0x0002) with a data length indicator (0x0001).
    const std::string unsynced = Hex("01 FF 00 FE 41 00");  // stored form of 01 FF FE "A"
    const std::string body = Hex("00 00 00 06 01 00") +     // extended header of 6 bytes
                             FrameV24("TIT2", Text0(longTitle)) +
                             FrameV24("TALB", Synchsafe(5) + unsynced, 0x0003) +
                             FrameV24("TDRC", Text0("2004-05-01"));
    const TagRecord r = Read(Tag(4, body, 0x40, 30));
    EXPECT_EQ(r.title, Text::FromBytes(longTitle));
    EXPECT_EQ(r.album, Text("A"));
    EXPECT_EQ(r.year, Text("2004"));  // the year of the recording time
}

TEST_F(Id3v2Read, Version23TagLevelUnsynchronisation)
{
    const std::string picture = Hex("FF D8 FF E0 00 10");
    std::string apic = kZero + "image/jpeg" + kZero + "\x03" + kZero + picture;
    // Unsynchronise: insert 00 after every FF.
    std::string frame = FrameV23("APIC", apic);
    std::string stored;
    for (char c : frame) {
        stored += c;
        if (static_cast<unsigned char>(c) == 0xFF)
            stored += '\0';
    }
    const TagRecord r = Read(Tag(3, stored, 0x80));
    EXPECT_EQ(r.picture, QByteArray(picture.data(), static_cast<qsizetype>(picture.size())));
}

TEST_F(Id3v2Read, PicturesAndLargeTags)
{
    // A front cover is preferred over a picture listed before it; a tag over 16 KiB uses every
    // group of its size field.
    const std::string other = kZero + "image/png" + kZero + kZero /* type "other" */ + kZero + "\x89PNGother";
    std::string cover =
        Hex("01") + "image/jpg" + kZero + "\x03" + Hex("FF FE 64 00 00 00") + std::string(20000, 'J');
    const TagRecord r = Read(Tag(3, FrameV23("APIC", other) + FrameV23("APIC", cover)) + SilentFrames(1));
    EXPECT_EQ(r.picture.size(), 20000);
    EXPECT_EQ(TagEngine::Id3v2TagSize(FsPathOf(dir / "a.mp3")),
              static_cast<std::int64_t>(10 + 10 + other.size() + 10 + cover.size()));
}

TEST_F(Id3v2Read, FilesWithoutAReadableTag)
{
    Read(SilentFrames(2), false);
    Read("ID", false);
    Read(Tag(5, FrameV23("TIT2", Text0("x"))), false);  // a version this program does not know
    TagRecord r;
    r.title = Text("kept");
    EXPECT_FALSE(engine.ReadId3v2(FsPathOf(dir / "missing.mp3"), r));
    EXPECT_EQ(r.title, Text("kept"));
    EXPECT_EQ(TagEngine::Id3v2TagSize(FsPathOf(dir / "missing.mp3")), 0);
}

TEST_F(Id3v2Read, DamagedSizesStopAtTheBytesThatAreThere)
{
    // A frame that claims more than the tag holds, and a tag that claims more than the file.
    const std::string body = FrameV23("TIT2", Text0("ok")) + "TALB" + BigEndian32(0x7FFFFFFF) + "\0\0short";
    TagRecord r = Read(Tag(3, body));
    EXPECT_EQ(r.title, Text("ok"));
    EXPECT_TRUE(r.album.empty());

    std::string truncated = Tag(3, FrameV23("TIT2", Text0("cut")) + FrameV23("TPE1", Text0("lost")));
    truncated.resize(truncated.size() - 3);
    r = Read(truncated);
    EXPECT_EQ(r.title, Text("cut"));
    EXPECT_TRUE(r.artist.empty());
}

}  // namespace
