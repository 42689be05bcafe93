// The comment list shared by Ogg Vorbis and FLAC: parsing within bounds, and the update that sets
// the record's fields and keeps every other comment.
#include "support/OggFlacFiles.h"
#include "tags/flac/FlacFieldNames.h"
#include "tags/ogg/OggFieldNames.h"
#include "tags/vorbis/VorbisComment.h"

#include <gtest/gtest.h>

using namespace tagtest;
using namespace tags;

namespace {

TEST(VorbisComments, ParseAndSerializeRoundTrip)
{
    const std::string bytes = FlacComments("vendor", {"TITLE=x", "", "NOEQUALS", "A=b=c"});
    const auto parsed = vorbis::ParseComments(bytes + "tail");
    ASSERT_TRUE(parsed.complete);
    EXPECT_EQ(parsed.end, bytes.size());
    EXPECT_EQ(parsed.list.vendor, "vendor");
    EXPECT_EQ(parsed.list.comments, (std::vector<std::string>{"TITLE=x", "", "NOEQUALS", "A=b=c"}));
    EXPECT_EQ(vorbis::SerializeComments(parsed.list), bytes);
}

TEST(VorbisComments, LengthsPastTheEndKeepWhatCameBefore)
{
    const std::string good = FlacComments("v", {"TITLE=x", "ARTIST=y"});
    struct Case {
        const char* name;
        std::string bytes;
        std::size_t comments;
    } cases[] = {
        {"cut inside the second comment", good.substr(0, good.size() - 3), 1},
        {"vendor longer than the list", LittleEndian32(1000) + "v", 0},
        {"huge count", LittleEndian32(1) + "v" + LittleEndian32(0xFFFFFFFF) + LittleEndian32(1) + "a", 1},
        {"huge comment length", LittleEndian32(0) + LittleEndian32(1) + LittleEndian32(0xFFFFFFF0) + "abc",
         0},
        {"empty", "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto parsed = vorbis::ParseComments(c.bytes);
        EXPECT_FALSE(parsed.complete);
        EXPECT_EQ(parsed.list.comments.size(), c.comments);
    }
}

TEST(VorbisComments, FormatsRecogniseTheirOwnSpellings)
{
    const std::vector<std::string_view> comments{
        "Title=flac only", "artist=lower case", "COMMENT=a=b", "ALBUM",       "DATE=1999",
        "DATE=2001",       "PERFORMER=p",       "URL=u",       "COPYRIGHT=c", "DESCRIPTION=d"};
    TagRecord ogg;
    vorbis::FillRecord(comments, ogg::kOggFields, ogg);
    EXPECT_EQ(ogg.title, Text());
    EXPECT_EQ(ogg.artist, Text());
    EXPECT_EQ(ogg.comment, Text("a=b"));
    EXPECT_EQ(ogg.album, Text());
    EXPECT_EQ(ogg.year, Text("2001"));  // the later comment wins
    EXPECT_EQ(ogg.performer, Text("p"));
    EXPECT_EQ(ogg.description, Text("d"));
    EXPECT_EQ(ogg.url, Text());        // not an Ogg field
    EXPECT_EQ(ogg.copyright, Text());  // written, never read

    TagRecord flac;
    vorbis::FillRecord(comments, flac::kFlacFields, flac);
    EXPECT_EQ(flac.title, Text("flac only"));
    EXPECT_EQ(flac.artist, Text());
    EXPECT_EQ(flac.url, Text("u"));
    EXPECT_EQ(flac.copyright, Text("c"));
    EXPECT_EQ(flac.performer, Text());
    EXPECT_EQ(flac.description, Text());
}

TEST(VorbisComments, UpdateSetsRecordFieldsAndKeepsTheRest)
{
    vorbis::CommentList list{
        "v",
        {"TITLE=old", "Title=old too", "title=lower", "ALBUMARTIST=aa", "REPLAYGAIN_TRACK_GAIN=-3 dB",
         "ARTIST=gone", "METADATA_BLOCK_PICTURE=xyz", "COPYRIGHT=kept"}};
    TagRecord record;
    record.title = "新标题"_t;
    record.album = Text("Album");
    vorbis::UpdateComments(list, flac::kFlacFields, record);
    EXPECT_EQ(list.comments,
              (std::vector<std::string>{"title=lower", "ALBUMARTIST=aa", "REPLAYGAIN_TRACK_GAIN=-3 dB",
                                        "METADATA_BLOCK_PICTURE=xyz", "ALBUM=Album", "TITLE=新标题"}));
    EXPECT_EQ(list.vendor, "v");
}

TEST(VorbisComments, OggKeepsWhatItNeverReads)
{
    vorbis::CommentList list{"v", {"COPYRIGHT=c", "ENCODER=e", "PERFORMER=p", "TITLE=t"}};
    vorbis::UpdateComments(list, ogg::kOggFields, TagRecord());
    EXPECT_EQ(list.comments, (std::vector<std::string>{"COPYRIGHT=c", "ENCODER=e", "PERFORMER=p"}));

    TagRecord record;
    record.copyright = Text("new c");
    record.encoder = Text("new e");
    record.performer = Text("not written");
    vorbis::UpdateComments(list, ogg::kOggFields, record);
    EXPECT_EQ(list.comments, (std::vector<std::string>{"PERFORMER=p", "COPYRIGHT=new c", "ENCODER=new e"}));
}

}  // namespace
