// Reading WMA files: the texts of the content description, the WM attributes, the picture and
// the stream properties, from hand-made ASF headers.
#include "AsfBuilder.h"
#include "TagTestSupport.h"
#include "tags/TagEngine.h"

#include <gtest/gtest.h>

using namespace tagtest;
using namespace asftest;

namespace {

class WmaRead : public ::testing::Test {
protected:
    TagRecord Read(const std::string& content, bool expected = true)
    {
        WriteFileBytes(dir / "a.wma", content);
        TagRecord record;
        EXPECT_EQ(engine.ReadWma(FsPathOf(dir / "a.wma"), record), expected);
        return record;
    }
    TempDir dir;
    TagEngine engine;
};

TEST_F(WmaRead, ContentDescriptionAndAttributes)
{
    const std::string longTitle(150, 'T');  // 300 bytes as UTF-16
    const TagRecord r = Read(File({
        OtherObject("stream"),
        ContentDescription({longTitle, "歌手", "(c)", "note", "a rating that is not taken"}),
        ExtendedContent({
            UnicodeDescriptor("WM/AlbumTitle", "专辑"),
            UnicodeDescriptor("WM/UserWebURL", "composer here"),
            UnicodeDescriptor("WM/Track", "2"),
            Descriptor("WM/TrackNumber", 3, Le(12, 4)),
            UnicodeDescriptor("WMFSDKVersion", "9.00"),
            UnicodeDescriptor("WM/Year", "2005"),
            UnicodeDescriptor("WM/Genre", ""),  // a NUL alone still counts as a value
            Descriptor("WM/Lyrics", 0, ""),     // an empty value is passed over
            UnicodeDescriptor("WM/AlbumArtist", "not a field"),
            UnicodeDescriptor("wm/albumtitle", "names are compared with case"),
            Descriptor("WM/Picture", 1, PictureValue("PNGDATA")),
        }),
        FileProperties(2'031'000'000, 3100),
    }));
    EXPECT_EQ(r.title.ToUtf8(), longTitle);
    EXPECT_EQ(r.artist, "歌手"_t);
    EXPECT_EQ(r.copyright, Text("(c)"));
    EXPECT_EQ(r.comment, Text("note"));
    EXPECT_EQ(r.album, "专辑"_t);
    EXPECT_EQ(r.composer, Text("composer here"));
    EXPECT_EQ(r.trackIndex, Text("2"));
    EXPECT_EQ(r.track, Text("12"));
    EXPECT_EQ(r.version, Text("9.00"));
    EXPECT_EQ(r.year, Text("2005"));
    EXPECT_EQ(r.genre, Text());
    EXPECT_EQ(r.picture.toStdString(), "PNGDATA");
    EXPECT_EQ(r.duration, Text("00:03:20"));
    EXPECT_TRUE(r.description.empty() && r.performer.empty() && r.mpeg.empty());
}

TEST_F(WmaRead, NumbersInEveryWidthAndStrings)
{
    struct Case {
        std::uint16_t type;
        std::string value;
        const char* track;
    } cases[] = {
        {3, Le(12, 4), "12"},  {0, Utf16("12"), "12"},
        {5, Le(7, 2), "7"},    {4, Le(1ull << 40, 8), "1099511627776"},
        {3, Le(0x35, 2), "5"},  // too short for a number: a text
    };
    for (const Case& c : cases) {
        const TagRecord r = Read(File({ExtendedContent({Descriptor("WM/TrackNumber", c.type, c.value)})}));
        EXPECT_EQ(r.track.ToUtf8(), c.track) << c.type;
    }
}

TEST_F(WmaRead, CodecDescriptionGivesTheStreamTexts)
{
    struct Case {
        const char* description;
        const char *bitrate, *sampleRate, *channels;
    } cases[] = {
        {"64 kbps, 44 kHz, stereo 1-pass CBR", "64 kbps", "44 kHz", "立体声"},
        {"32 kbps, 22 kHz, mono 1-pass CBR", "32 kbps", "22 kHz", "单声道"},
        {"VBR Quality 90, 44 kHz, 6 channel 24 bit", "VBR Quality 90", "44 kHz", "未知"},
        {"Stereo, Mono, MONO stereo", "Stereo", "Mono", "立体声"},
        // Fewer parts leave the other fields as they were.
        {"128 kbps, 48 kHz", "128 kbps", "48 kHz", "keep"},
        {"", "keep", "keep", "keep"},
    };
    for (const Case& c : cases) {
        WriteFileBytes(dir / "a.wma", File({CodecList("Windows Media Audio 9.2", c.description)}));
        TagRecord r;
        r.bitrate = r.sampleRate = r.channels = Text("keep");
        ASSERT_TRUE(engine.ReadWma(FsPathOf(dir / "a.wma"), r));
        EXPECT_EQ(r.encoder, Text("Windows Media Audio 9.2"));
        EXPECT_EQ(r.bitrate.ToUtf8(), c.bitrate) << c.description;
        EXPECT_EQ(r.sampleRate.ToUtf8(), c.sampleRate) << c.description;
        EXPECT_EQ(r.channels, Text::FromUtf8(c.channels)) << c.description;
    }
}

TEST_F(WmaRead, TheLaterObjectGivesTheEncoder)
{
    const std::string attribute = ExtendedContent({UnicodeDescriptor("WM/EncodedBy", "tool")});
    const std::string codecs = CodecList("codec", "");
    EXPECT_EQ(Read(File({attribute, codecs})).encoder, Text("codec"));
    EXPECT_EQ(Read(File({codecs, attribute})).encoder, Text("tool"));
}

TEST_F(WmaRead, DurationLessPrerollTruncatedAndBroadcastLeftAlone)
{
    EXPECT_EQ(Read(File({FileProperties(2'031'000'000, 3150)})).duration, Text("00:03:19"));
    EXPECT_EQ(Read(File({FileProperties(10'000'000, 5000)})).duration, Text("00:00:00"));  // below zero
    EXPECT_EQ(Read(File({FileProperties(2'031'000'000, 3100, 1)})).duration, Text());
}

TEST_F(WmaRead, DamagedHeadersEndTheWalkThere)
{
    const std::string title = ContentDescription({"t"});
    const std::string album = ExtendedContent({UnicodeDescriptor("WM/AlbumTitle", "a")});
    // More objects announced than present; fewer announced than present.
    TagRecord r = Read(File({title, album}, 1000));
    EXPECT_EQ(r.title, Text("t"));
    EXPECT_EQ(r.album, Text("a"));
    r = Read(File({title, album}, 1));
    EXPECT_EQ(r.title, Text("t"));
    EXPECT_EQ(r.album, Text());

    // An object whose size is below its head, or beyond the header: the walk ends before it.
    std::string small = album;
    small.replace(16, 8, Le(10, 8));
    r = Read(File({title, small, ContentDescription({"later"})}));
    EXPECT_EQ(r.title, Text("t"));
    EXPECT_EQ(r.album, Text());
    std::string huge = album;
    huge.replace(16, 8, Le(~0ull, 8));
    EXPECT_EQ(Read(File({title, huge})).title, Text("t"));

    // Lengths inside an object that reach past its end are not followed.
    std::string overlong = ContentDescription({"abc", "def"});
    overlong.replace(26, 2, Le(5000, 2));  // the author's length
    r = Read(File({overlong}));
    EXPECT_EQ(r.title, Text("abc"));
    EXPECT_EQ(r.artist, Text());
    EXPECT_EQ(
        Read(File({ExtendedContent({Descriptor("WM/Picture", 1, std::string(1, '\3') + Le(999, 4) + "xx")})}))
            .picture,
        QByteArray());

    // Not an ASF file, a missing file, a folder: nothing is read.
    EXPECT_EQ(Read("ID3 not asf", false), TagRecord());
    TagRecord none;
    EXPECT_FALSE(engine.ReadWma(FsPathOf(dir / "missing.wma"), none));
    EXPECT_FALSE(engine.ReadWma(FsPathOf(dir.path()), none));
    EXPECT_EQ(none, TagRecord());
}

}  // namespace
