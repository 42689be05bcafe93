// Writing WMA files: the content description and the record's attributes are rebuilt, every
// other object and attribute is kept, and the header's sizes stay true.
#include "AsfBuilder.h"
#include "TagTestSupport.h"
#include "tags/TagEngine.h"
#include "tags/asf/AsfObjects.h"

#include <gtest/gtest.h>

using namespace tagtest;
using namespace asftest;
using namespace tags::asf;

namespace {

std::vector<std::string> NamesOf(const std::vector<std::pair<std::string, std::string>>& descriptors)
{
    std::vector<std::string> names;
    for (const auto& d : descriptors)
        names.push_back(d.first);
    return names;
}

class WmaWrite : public ::testing::Test {
protected:
    std::string Put(const std::string& content)
    {
        WriteFileBytes(dir / "a.wma", content);
        return FsPathOf(dir / "a.wma");
    }
    std::string Bytes() { return ReadFileBytes(dir / "a.wma"); }
    TagRecord ReadBack()
    {
        TagRecord r;
        EXPECT_TRUE(engine.ReadWma(FsPathOf(dir / "a.wma"), r));
        return r;
    }
    TempDir dir;
    TagEngine engine;
    const std::string unknown = Descriptor("WM/MediaClassPrimaryID", 6, std::string(16, 'g'));
    const std::string oldPicture = Descriptor("WM/Picture", 1, PictureValue("OLDPNG"));
    const std::string existing = File({
        FileProperties(2'031'000'000, 3100, 2, 12345),
        ContentDescription({"old title", "old artist", "", "", "5 stars"}),
        OtherObject("stream properties"),
        ExtendedContent({UnicodeDescriptor("WM/AlbumTitle", "old album"), unknown,
                         UnicodeDescriptor("REPLAYGAIN_TRACK_GAIN", "-6.5 dB"), oldPicture,
                         UnicodeDescriptor("WM/Year", "1999")}),
        CodecList("Windows Media Audio 9.2", "64 kbps, 44 kHz, stereo 1-pass CBR"),
    });
};

TEST_F(WmaWrite, RecordFirstThenEverythingItDoesNotCarry)
{
    const std::string path = Put(existing);
    TagRecord record = ReadBack();
    record.title = "新标题"_t;
    record.album.clear();
    record.track = Text("7");
    record.composer = Text("Composer");
    ASSERT_TRUE(engine.WriteWma(path, record));

    const std::string bytes = Bytes();
    const ParsedHeader header = ParseHeader(bytes);
    ASSERT_TRUE(header.consistent);  // size at 16 and count at 24 agree
    EXPECT_EQ(header.after, DataObject());
    EXPECT_EQ(bytes.substr(28, 2), "\x01\x02");  // the reserved bytes
    ASSERT_EQ(header.objects.size(), 5u);
    EXPECT_EQ(header.objects[0].first, filePropertiesGuid);
    EXPECT_EQ(header.objects[1].first, contentDescriptionGuid);
    EXPECT_EQ(header.objects[2].second, OtherObject("stream properties"));
    EXPECT_EQ(header.objects[3].first, extendedContentDescriptionGuid);
    EXPECT_EQ(header.objects[4].second,
              CodecList("Windows Media Audio 9.2", "64 kbps, 44 kHz, stereo 1-pass CBR"));

    // The file size in the file properties is the new one; the rating is kept.
    EXPECT_EQ(header.objects[0].second.substr(40, 8), Le(bytes.size(), 8));
    EXPECT_EQ(header.objects[1].second, ContentDescription({"新标题", "old artist", "", "", "5 stars"}));

    // The empty album is gone; the encoder read from the codec list goes out as WM/EncodedBy;
    // unknown attributes and the untouched picture follow byte for byte.
    const auto descriptors = Descriptors(bytes);
    EXPECT_EQ(NamesOf(descriptors),
              (std::vector<std::string>{"WM/EncodedBy", "WM/Year", "WM/UserWebURL", "WM/TrackNumber",
                                        "WM/MediaClassPrimaryID", "REPLAYGAIN_TRACK_GAIN", "WM/Picture"}));
    EXPECT_EQ(descriptors[3].second, UnicodeDescriptor("WM/TrackNumber", "7"));
    EXPECT_EQ(descriptors[4].second, unknown);
    EXPECT_EQ(descriptors[6].second, oldPicture);

    const TagRecord back = ReadBack();
    EXPECT_EQ(back.title, "新标题"_t);
    EXPECT_EQ(back.album, Text());
    EXPECT_EQ(back.composer, Text("Composer"));
    EXPECT_EQ(back.picture.toStdString(), "OLDPNG");
    EXPECT_EQ(back.duration, Text("00:03:20"));

    // Writing back what was read changes nothing more.
    ASSERT_TRUE(engine.WriteWma(path, back));
    EXPECT_EQ(Bytes(), bytes);
}

TEST_F(WmaWrite, PictureIsReplacedOnlyByADifferentOne)
{
    const std::string path = Put(existing);
    TagRecord record;
    ASSERT_TRUE(engine.WriteWma(path, record));  // no picture in the record: the old one stays
    EXPECT_EQ(ReadBack().picture.toStdString(), "OLDPNG");

    const std::string png = "\x89PNG\r\n\x1a\n new picture";
    record.picture = QByteArray(png.data(), static_cast<qsizetype>(png.size()));
    ASSERT_TRUE(engine.WriteWma(path, record));
    const auto descriptors = Descriptors(Bytes());
    ASSERT_EQ(NamesOf(descriptors),
              (std::vector<std::string>{"WM/Picture", "WM/MediaClassPrimaryID", "REPLAYGAIN_TRACK_GAIN"}));
    EXPECT_EQ(descriptors[0].second, Descriptor("WM/Picture", 1, PictureValue(png, "image/png", 3)));
    EXPECT_EQ(ReadBack().picture.toStdString(), png);
}

TEST_F(WmaWrite, HeaderWithoutTagObjectsGetsThemAtItsEnd)
{
    // An empty attribute list is replaced without reading past its end.
    for (const auto& objects : {std::vector<std::string>{FileProperties(1, 0)},
                                std::vector<std::string>{ExtendedContent({}), FileProperties(1, 0)}}) {
        const std::string path = Put(File(objects));
        TagRecord record;
        record.artist = Text("A");
        record.genre = Text("Pop");
        ASSERT_TRUE(engine.WriteWma(path, record));
        const ParsedHeader header = ParseHeader(Bytes());
        ASSERT_TRUE(header.consistent);
        EXPECT_EQ(header.objects.size(), 3u);
        EXPECT_EQ(NamesOf(Descriptors(Bytes())), std::vector<std::string>{"WM/Genre"});
        EXPECT_EQ(ReadBack().artist, Text("A"));
    }
}

// Other programs repeat the content description's strings as attributes ("title", "Author" ...):
// they fill a string the object lacks, and a write drops them, so that no reader shows an old value.
TEST_F(WmaWrite, AttributesRepeatingTheContentDescriptionGo)
{
    const std::string repeated = File({
        ContentDescription({"described title", "", "", "", ""}),
        ExtendedContent({UnicodeDescriptor("Author", "repeated artist"),
                         UnicodeDescriptor("title", "old title"), UnicodeDescriptor("copyright", "(c) old"),
                         UnicodeDescriptor("Description", "old note"),
                         UnicodeDescriptor("WM/AlbumTitle", "album"), UnicodeDescriptor("Subtitle", "kept")}),
    });
    const std::string path = Put(repeated);
    TagRecord record = ReadBack();
    EXPECT_EQ(record.title, Text("described title"));  // the content description's own string first
    EXPECT_EQ(record.artist, Text("repeated artist"));
    EXPECT_EQ(record.copyright, Text("(c) old"));
    EXPECT_EQ(record.comment, Text("old note"));

    record.title = Text("new title");
    ASSERT_TRUE(engine.WriteWma(path, record));
    EXPECT_EQ(NamesOf(Descriptors(Bytes())), (std::vector<std::string>{"WM/AlbumTitle", "Subtitle"}));
    const TagRecord back = ReadBack();
    EXPECT_EQ(back.title, Text("new title"));
    EXPECT_EQ(back.artist, Text("repeated artist"));  // now in the content description
    EXPECT_EQ(back.copyright, Text("(c) old"));
    EXPECT_EQ(back.comment, Text("old note"));
}

// ffmpeg keeps the year in an attribute named "date": it is the year when WM/Year is missing, and
// a changed year goes into it too (an emptied one removes it); an unchanged year leaves it as it is.
TEST_F(WmaWrite, TheDateAttributeFollowsTheYear)
{
    struct Case {
        const char* name;
        std::vector<std::string> attributes;
        const char* shown;
        const char* written;             // the year written
        std::vector<std::string> after;  // the attributes after the write, as (name, year) lines
    } cases[] = {
        {"date only", {UnicodeDescriptor("date", "2001")}, "2001", "2024", {"WM/Year 2024", "date 2024"}},
        {"WM/Year first",
         {UnicodeDescriptor("WM/Year", "1999"), UnicodeDescriptor("DATE", "2001")},
         "1999",
         "2024",
         {"WM/Year 2024", "DATE 2024"}},
        {"year left as read",
         {UnicodeDescriptor("date", "2001")},
         "2001",
         "2001",
         {"WM/Year 2001", "date 2001"}},
        {"year emptied",
         {UnicodeDescriptor("date", "2001"), UnicodeDescriptor("Subtitle", "s")},
         "2001",
         "",
         {"Subtitle s"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path =
            Put(File({ContentDescription({"t", "", "", "", ""}), ExtendedContent(c.attributes)}));
        TagRecord record = ReadBack();
        EXPECT_EQ(record.year.ToUtf8(), c.shown);
        record.year = Text::FromUtf8(c.written);
        ASSERT_TRUE(engine.WriteWma(path, record));
        std::vector<std::string> after;
        for (const auto& [name, whole] : Descriptors(Bytes())) {
            // The value ends the descriptor: four digits (or "s") in UTF-16LE and a NUL.
            const std::size_t units = name == "Subtitle" ? 1 : 4;
            std::string value;
            for (std::size_t i = 0; i < units; ++i)
                value += whole[whole.size() - 2 * (units + 1) + 2 * i];
            after.push_back(name + " " + value);
        }
        EXPECT_EQ(after, c.after);
        EXPECT_EQ(ReadBack().year.ToUtf8(), c.written);
    }
}

TEST_F(WmaWrite, RefusedWritesLeaveTheFileAsItWas)
{
    std::string count = existing;
    count.replace(24, 4, Le(99, 4));  // a wrong count alone is no reason to refuse
    std::string shortObject = existing;
    shortObject.replace(30 + 16, 8, Le(10, 8));
    std::string beyond = existing;
    beyond.replace(16, 8, Le(existing.size() + 1, 8));
    const std::string damagedList =
        File({ExtendedContent({UnicodeDescriptor("WM/Genre", "x")}).substr(0, 30) + "\x01\x00",
              FileProperties(1, 0)});

    TagRecord record;
    record.title = Text("t");
    TagRecord tooLong = record;
    tooLong.comment = Text::FromBytes(std::string(40000, 'c'));  // 80002 bytes as UTF-16
    TagRecord bigPicture = record;
    bigPicture.picture = QByteArray(65507, 'p');
    TagRecord longAttribute = record;
    longAttribute.lyrics = Text::FromBytes(std::string(32767, 'l'));  // 65536 bytes with the NUL

    struct Case {
        const char* name;
        std::string content;
        const TagRecord* record;
        bool written;
    } cases[] = {
        {"wrong count", count, &record, true},
        {"not ASF", "RIFF....WAVE", &record, false},
        {"object below its head", shortObject, &record, false},
        {"header beyond the file", beyond, &record, false},
        {"damaged attribute list", damagedList.substr(0, damagedList.size()), &record, false},
        {"text too long for its length", existing, &tooLong, false},
        {"picture too long", existing, &bigPicture, false},
        {"attribute too long", existing, &longAttribute, false},
    };
    for (const Case& c : cases) {
        const std::string path = Put(c.content);
        EXPECT_EQ(engine.WriteWma(path, *c.record), c.written) << c.name;
        if (!c.written)
            EXPECT_EQ(Bytes(), c.content) << c.name;
        else
            EXPECT_TRUE(ParseHeader(Bytes()).consistent) << c.name;
    }
    EXPECT_FALSE(engine.WriteWma(FsPathOf(dir / "missing.wma"), record));
    EXPECT_FALSE(std::filesystem::exists(dir / "missing.wma"));

    // The largest picture a 16-bit value length holds is written.
    bigPicture.picture.chop(1);
    ASSERT_TRUE(engine.WriteWma(Put(existing), bigPicture));
    EXPECT_EQ(ReadBack().picture, bigPicture.picture);
}

}  // namespace
