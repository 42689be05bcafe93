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

// Names are read in any letter case, as the comment format says; each format reads its own fields.
TEST(VorbisComments, FormatsReadTheirNamesInAnyLetterCase)
{
    const std::vector<std::string_view> comments{
        "Title=mixed case", "artist=lower case", "COMMENT=a=b", "ALBUM",       "DATE=1999",
        "date=2001",        "PERFORMER=p",       "url=u",       "COPYRIGHT=c", "DESCRIPTION=d"};
    TagRecord ogg;
    vorbis::FillRecord(comments, ogg::kOggFields, ogg);
    EXPECT_EQ(ogg.title, Text("mixed case"));
    EXPECT_EQ(ogg.artist, Text("lower case"));
    EXPECT_EQ(ogg.comment, Text("a=b"));
    EXPECT_EQ(ogg.album, Text());
    EXPECT_EQ(ogg.year, Text("2001"));  // each comment assigned in turn: the last wins, whatever its case
    EXPECT_EQ(ogg.performer, Text("p"));
    EXPECT_EQ(ogg.description, Text("d"));
    EXPECT_EQ(ogg.url, Text());        // not an Ogg field
    EXPECT_EQ(ogg.copyright, Text());  // written, never read

    TagRecord flac;
    vorbis::FillRecord(comments, flac::kFlacFields, flac);
    EXPECT_EQ(flac.title, Text("mixed case"));
    EXPECT_EQ(flac.artist, Text("lower case"));
    EXPECT_EQ(flac.year, Text("2001"));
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
              (std::vector<std::string>{"ALBUMARTIST=aa", "REPLAYGAIN_TRACK_GAIN=-3 dB",
                                        "METADATA_BLOCK_PICTURE=xyz", "ALBUM=Album", "TITLE=新标题"}));
    EXPECT_EQ(list.vendor, "v");
}

// A record read from the list and written back with one field changed: the changed field replaces
// every comment of its name in any case, the fields it leaves as read keep their comments as they
// stand (names' case, places, a second value), an emptied field loses all of them.
TEST(VorbisComments, FieldsLeftAsReadKeepTheirComments)
{
    const std::vector<std::string> old{"artist=first", "ARTIST=second", "Title=t",   "album=x",
                                       "ALBUM=y",      "GENRE=Pop",     "date=2001", "CUSTOM=c"};
    struct Case {
        const char* name;
        void (*change)(TagRecord&);
        std::vector<std::string> expected;
    } cases[] = {
        {"nothing changed", [](TagRecord&) {}, old},
        {"album changed",
         [](TagRecord& r) { r.album = "新专辑"_t; },
         {"artist=first", "ARTIST=second", "Title=t", "GENRE=Pop", "date=2001", "CUSTOM=c", "ALBUM=新专辑"}},
        {"artist emptied, year changed",
         [](TagRecord& r) {
             r.artist.clear();
             r.year = Text("2002");
         },
         {"Title=t", "album=x", "ALBUM=y", "GENRE=Pop", "CUSTOM=c", "DATE=2002"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        vorbis::CommentList list{"v", old};
        const std::vector<std::string_view> views(list.comments.begin(), list.comments.end());
        TagRecord record;
        vorbis::FillRecord(views, flac::kFlacFields, record);
        EXPECT_EQ(record.artist, Text("second"));
        c.change(record);
        vorbis::UpdateComments(list, flac::kFlacFields, record);
        EXPECT_EQ(list.comments, c.expected);
    }
}

// ffmpeg writes the comment as DESCRIPTION: in FLAC, without a COMMENT it is the comment (the last
// of them, as of any field), and a changed comment goes there too; beside a COMMENT it is left
// alone. In Ogg it is the description only: each field is read and written under its own name.
TEST(VorbisComments, DescriptionStandsInForAMissingCommentInFlacOnly)
{
    struct Case {
        const char* name;
        const vorbis::FieldTables& tables;
        std::vector<std::string> old;
        const char* shown;  // the comment read
        void (*change)(TagRecord&);
        std::vector<std::string> expected;
    } cases[] = {
        {"FLAC, left as read",
         flac::kFlacFields,
         {"DESCRIPTION=d", "TITLE=t"},
         "d",
         [](TagRecord&) {},
         {"DESCRIPTION=d", "TITLE=t"}},
        {"FLAC, changed",
         flac::kFlacFields,
         {"description=d", "TITLE=t", "DESCRIPTION=d2"},
         "d2",
         [](TagRecord& r) { r.comment = "新备注"_t; },
         {"description=新备注", "TITLE=t", "DESCRIPTION=新备注", "COMMENT=新备注"}},
        {"FLAC, emptied",
         flac::kFlacFields,
         {"DESCRIPTION=d", "TITLE=t"},
         "d",
         [](TagRecord& r) { r.comment.clear(); },
         {"TITLE=t"}},
        {"FLAC, beside a comment",
         flac::kFlacFields,
         {"DESCRIPTION=d", "COMMENT=c"},
         "c",
         [](TagRecord& r) { r.comment = Text("n"); },
         {"DESCRIPTION=d", "COMMENT=n"}},
        {"Ogg, comment given",
         ogg::kOggFields,
         {"DESCRIPTION=d"},
         "",
         [](TagRecord& r) { r.comment = Text("n"); },
         {"DESCRIPTION=d", "COMMENT=n"}},
        {"Ogg, description changed",
         ogg::kOggFields,
         {"DESCRIPTION=d"},
         "",
         [](TagRecord& r) { r.description = Text("n"); },
         {"DESCRIPTION=n"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        vorbis::CommentList list{"v", c.old};
        const std::vector<std::string_view> views(list.comments.begin(), list.comments.end());
        TagRecord record;
        vorbis::FillRecord(views, c.tables, record);
        EXPECT_EQ(record.comment.ToUtf8(), c.shown);
        c.change(record);
        vorbis::UpdateComments(list, c.tables, record);
        EXPECT_EQ(list.comments, c.expected);
    }
}

// An Ogg file with COMMENT, DESCRIPTION and a title given twice shows 备注, 描述 and the later
// title; a write of one of the two fields leaves the other's comment where and as it was.
TEST(VorbisComments, OggReadsAndWritesCommentAndDescriptionEachUnderItsOwnName)
{
    const std::vector<std::string> old{"TITLE=first", "COMMENT=c", "DESCRIPTION=liner notes kept",
                                       "TITLE=second"};
    struct Case {
        const char* name;
        void (*change)(TagRecord&);
        std::vector<std::string> expected;
    } cases[] = {
        {"comment changed",
         [](TagRecord& r) { r.comment = "新备注"_t; },
         {"TITLE=first", "DESCRIPTION=liner notes kept", "TITLE=second", "COMMENT=新备注"}},
        {"comment cleared",
         [](TagRecord& r) { r.comment.clear(); },
         {"TITLE=first", "DESCRIPTION=liner notes kept", "TITLE=second"}},
        {"description changed",
         [](TagRecord& r) { r.description = Text("new notes"); },
         {"TITLE=first", "COMMENT=c", "TITLE=second", "DESCRIPTION=new notes"}},
        {"description cleared",
         [](TagRecord& r) { r.description.clear(); },
         {"TITLE=first", "COMMENT=c", "TITLE=second"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        vorbis::CommentList list{"v", old};
        const std::vector<std::string_view> views(list.comments.begin(), list.comments.end());
        TagRecord record;
        vorbis::FillRecord(views, ogg::kOggFields, record);
        EXPECT_EQ(record.comment, Text("c"));
        EXPECT_EQ(record.description, Text("liner notes kept"));
        EXPECT_EQ(record.title, Text("second"));
        c.change(record);
        vorbis::UpdateComments(list, ogg::kOggFields, record);
        EXPECT_EQ(list.comments, c.expected);
    }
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
