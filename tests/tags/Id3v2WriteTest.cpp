// Writing ID3v2 tags: version 2.3, the record's frames first, every other frame kept.
#include "TagTestSupport.h"
#include "tags/TagEngine.h"

#include <gtest/gtest.h>

using namespace tagtest;

namespace {

class Id3v2Write : public ::testing::Test {
protected:
    std::string Put(const std::string& content)
    {
        WriteFileBytes(dir / "a.mp3", content);
        return FsPathOf(dir / "a.mp3");
    }
    std::string Bytes() { return ReadFileBytes(dir / "a.mp3"); }
    TempDir dir;
    TagEngine engine;
    const std::string audio = SilentFrames(3);
};

TEST_F(Id3v2Write, NewTagInFrontOfTheAudio)
{
    const std::string path = Put(audio);
    TagRecord record;
    record.title = Text("Hello");
    ASSERT_TRUE(engine.WriteId3v2(path, record));
    const std::string bytes = Bytes();
    EXPECT_EQ(TagEngine::Id3v2TagSize(path), 76);  // header, one frame of 6 bytes, 50 of padding
    EXPECT_EQ(bytes.substr(0, 10), Hex("49 44 33 03 00 00 00 00 00 42"));
    EXPECT_EQ(bytes.substr(10, 16), FrameV23("TIT2", kZero + "Hello"));
    EXPECT_EQ(bytes.substr(76), audio);

    // An empty record gives a tag without frames; writing again does not grow the file.
    ASSERT_TRUE(engine.WriteId3v2(path, TagRecord()));
    EXPECT_EQ(TagEngine::Id3v2TagSize(path), 60);
    ASSERT_TRUE(engine.WriteId3v2(path, TagRecord()));
    EXPECT_EQ(Bytes().size(), 60 + audio.size());
}

TEST_F(Id3v2Write, FramesAsOtherReadersExpectThem)
{
    const std::string path = Put(audio);
    TagRecord record;
    record.comment = Text("note");
    record.lyrics = "歌词"_t;
    record.url = Text("http://a/");
    record.artist = "歌手"_t;
    ASSERT_TRUE(engine.WriteId3v2(path, record));
    const std::string bytes = Bytes();
    // Chinese texts go out as UTF-16 with a byte-order mark; comments carry a language and an
    // empty description; the address frame an empty description.
    const std::string artist = Hex("01 FF FE 4C 6B 4B 62");
    EXPECT_NE(bytes.find(FrameV23("TPE1", artist)), std::string::npos);
    EXPECT_NE(bytes.find(FrameV23("WXXX", kZero + kZero + "http://a/")), std::string::npos);
    EXPECT_NE(bytes.find(FrameV23("COMM", kZero + "eng" + kZero + "note")), std::string::npos);
    EXPECT_NE(bytes.find(FrameV23("USLT", Hex("01") + "chi" + Hex("FF FE 00 00 FF FE 4C 6B CD 8B"))),
              std::string::npos);
    TagRecord back;
    ASSERT_TRUE(engine.ReadId3v2(path, back));
    EXPECT_EQ(back, record);
}

TEST_F(Id3v2Write, KeepsEveryFrameItDoesNotSet)
{
    const std::string jpeg = Hex("FF D8 FF E0") + "jpegdata";
    const std::string apic = kZero + "image/jpeg" + kZero + "\x03" + kZero + jpeg;
    const std::string txxx = FrameV23("TXXX", kZero + "key" + kZero + "value");
    const std::string priv = FrameV23("PRIV", "owner" + kZero + Hex("01 02 03"));
    const std::string note = FrameV23("COMM", kZero + "eng" + "iTunNORM" + kZero + "0001");
    const std::string old = FrameV23("TIT2", kZero + "Old") + txxx + FrameV23("APIC", apic) + priv + note +
                            FrameV23("COMM", kZero + "eng" + kZero + "old comment");
    const std::string path = Put(Tag(3, old, 0, 100) + audio);

    TagRecord record;
    record.title = Text("New");
    ASSERT_TRUE(engine.WriteId3v2(path, record));
    const std::string bytes = Bytes();
    const std::size_t tagEnd = static_cast<std::size_t>(TagEngine::Id3v2TagSize(path));
    EXPECT_EQ(bytes.substr(tagEnd), audio);
    const std::string expectedFrames =
        FrameV23("TIT2", kZero + "New") + txxx + FrameV23("APIC", apic) + priv + note;
    EXPECT_EQ(bytes.substr(10, expectedFrames.size()), expectedFrames);
    EXPECT_EQ(tagEnd, 10 + expectedFrames.size() + 50);

    // Writing back what was read changes nothing but the padding.
    TagRecord read;
    ASSERT_TRUE(engine.ReadId3v2(path, read));
    EXPECT_EQ(read.picture, QByteArray(jpeg.data(), static_cast<qsizetype>(jpeg.size())));
    ASSERT_TRUE(engine.WriteId3v2(path, read));
    EXPECT_EQ(Bytes(), bytes);
}

TEST_F(Id3v2Write, ANewPictureReplacesTheFrontCoverOnly)
{
    const std::string back = kZero + "image/jpeg" + kZero + "\x04" + kZero + "backcover";
    const std::string front = kZero + "image/jpeg" + kZero + "\x03" + kZero + "frontcover";
    const std::string path = Put(Tag(3, FrameV23("APIC", back) + FrameV23("APIC", front)) + audio);
    TagRecord record;
    record.picture = QByteArray("\x89PNG\r\n\x1a\nnewpicture");
    ASSERT_TRUE(engine.WriteId3v2(path, record));
    const std::string bytes = Bytes();
    const std::string png = kZero + "image/png" + kZero + "\x03" + kZero + record.picture.toStdString();
    EXPECT_EQ(bytes.substr(10, 10 + png.size() + 10 + back.size()),
              FrameV23("APIC", png) + FrameV23("APIC", back));
    EXPECT_EQ(bytes.find("frontcover"), std::string::npos);
    TagRecord read;
    ASSERT_TRUE(engine.ReadId3v2(path, read));
    EXPECT_EQ(read.picture, record.picture);
}

TEST_F(Id3v2Write, OlderAndNewerVersionsBecome23WithTheirFramesKept)
{
    // 2.2: ids are translated; 2.4: sizes, flags and the 2.4-only text encodings are converted.
    const std::string path =
        Put(Tag(2, FrameV22("TT2", kZero + "t") + FrameV22("TP2", kZero + "Band")) + audio);
    TagRecord record;
    record.title = Text("T");
    ASSERT_TRUE(engine.WriteId3v2(path, record));
    const std::string converted = FrameV23("TIT2", kZero + "T") + FrameV23("TPE2", kZero + "Band");
    EXPECT_EQ(Bytes().substr(10, converted.size()), converted);

    const std::string utf8 = Hex("03") + "k" + kZero + "中";
    Put(Tag(4,
            FrameV24("TXXX", utf8) + FrameV24("TDRC", Hex("03") + "2010") +
                FrameV24("TPOS", Synchsafe(3) + Hex("00 31 FF 00"), 0x0003) +  // unsynchronised, with length
                FrameV24("TSOP", kZero + "Sort", 0x4000)) +                    // discard-on-change flag
        audio);
    TagRecord read;  // the year of a 2.4 tag travels in "TDRC" and goes out as "TYER"
    ASSERT_TRUE(engine.ReadId3v2(path, read));
    EXPECT_EQ(read.year, Text("2010"));
    ASSERT_TRUE(engine.WriteId3v2(path, read));
    const std::string bytes = Bytes();
    EXPECT_NE(bytes.find(FrameV23("TYER", kZero + "2010")), std::string::npos);
    EXPECT_EQ(bytes.find("TDRC"), std::string::npos);
    EXPECT_NE(bytes.find(FrameV23("TXXX", Hex("01 FF FE 6B 00 00 00 FF FE 2D 4E"))), std::string::npos);
    EXPECT_NE(bytes.find(FrameV23("TPOS", Hex("00 31 FF"))), std::string::npos);
    EXPECT_NE(bytes.find(FrameV23("TSOP", kZero + "Sort", 0x8000)), std::string::npos);
}

// The year of a 2.4 tag is the start of its recording time, else of its release time (where eyeD3
// puts its year). A write puts the year into "TYER"; a recording time stays when it says more than
// the year and that year is the one written, a release time unless the year came from it and changed.
TEST_F(Id3v2Write, TimesOfVersion24GiveTheYearAndKeepTheirDates)
{
    struct Case {
        const char* id;
        const char* time;
        std::string otherFrames;
        const char* yearRead;
        const char* yearWritten;  // the record's year for the write
        bool timeKept;
    } cases[] = {
        {"TDRC", "2010", "", "2010", "2010", false},
        {"TDRC", "2010-05-01", "", "2010", "2010", true},
        {"TDRC", "2010-05-01T20:30", "", "2010", "2010", true},
        {"TDRC", "2010-05-01", "", "2010", "2011", false},
        {"TDRC", "May 2010", "", "May 2010", "May 2010", false},
        {"TDRC", "2010-05-01", FrameV24("TYER", kZero + "1999"), "1999", "1999", false},
        {"TDRL", "2019", "", "2019", "2019", true},
        {"TDRL", "2019-03-01", "", "2019", "2020", false},
        {"TDRL", "2019", FrameV24("TDRC", kZero + "2018"), "2018", "2020", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " " << c.time << " to " << c.yearWritten);
        const std::string time = FrameV24(c.id, kZero + c.time);
        const std::string path = Put(Tag(4, FrameV24("TIT2", kZero + "t") + c.otherFrames + time) + audio);
        TagRecord read;
        ASSERT_TRUE(engine.ReadId3v2(path, read));
        EXPECT_EQ(read.year, Text::FromUtf8(c.yearRead));
        read.year = Text::FromUtf8(c.yearWritten);
        ASSERT_TRUE(engine.WriteId3v2(path, read));
        const std::string bytes = Bytes();
        EXPECT_NE(bytes.find(FrameV23("TYER", kZero + c.yearWritten)), std::string::npos);
        EXPECT_EQ(bytes.find(FrameV23(c.id, kZero + c.time)) != std::string::npos, c.timeKept);
        TagRecord back;
        ASSERT_TRUE(engine.ReadId3v2(path, back));
        EXPECT_EQ(back.year, Text::FromUtf8(c.yearWritten));
    }
}

TEST_F(Id3v2Write, RefusesWhatItCannotKeep)
{
    struct Case {
        const char* name;
        std::string content;
    } cases[] = {
        {"unknown version", Tag(5, FrameV23("TIT2", kZero + "x")) + audio},
        {"compressed 2.2 tag", Tag(2, FrameV22("TT2", kZero + "x"), 0x40) + audio},
        {"2.2 frame without a 2.3 form", Tag(2, FrameV22("XYZ", "data")) + audio},
    };
    TagRecord record;
    record.title = Text("New");
    for (const auto& c : cases) {
        const std::string path = Put(c.content);
        EXPECT_FALSE(engine.WriteId3v2(path, record)) << c.name;
        EXPECT_EQ(Bytes(), c.content) << c.name;
    }
    EXPECT_FALSE(engine.WriteId3v2(FsPathOf(dir / "missing.mp3"), record));
}

TEST_F(Id3v2Write, DamagedOldTagContributesOnlyWhatIsInside)
{
    // The old tag claims more bytes than the file has: its whole rest counts as the tag, and the
    // frame that runs past the end is not carried.
    const std::string body = FrameV23("TXXX", kZero + "a" + kZero + "b") + "PRIV" + BigEndian32(1000) + "xx";
    const std::string content = std::string("ID3\x03\x00\x00", 6) + Synchsafe(5000) + body;
    const std::string path = Put(content);
    TagRecord record;
    record.title = Text("T");
    ASSERT_TRUE(engine.WriteId3v2(path, record));
    const std::string bytes = Bytes();
    const std::string frames = FrameV23("TIT2", kZero + "T") + FrameV23("TXXX", kZero + "a" + kZero + "b");
    EXPECT_EQ(bytes.size(), 10 + frames.size() + 50);
    EXPECT_EQ(bytes.substr(10, frames.size()), frames);
}

}  // namespace
