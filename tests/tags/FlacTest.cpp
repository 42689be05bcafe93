// FLAC files made by hand: what the reader finds, the block layout the writer makes, the padding
// it reuses, and the files it refuses.
#include "TagTestSupport.h"
#include "support/OggFlacFiles.h"
#include "tags/TagEngine.h"

#include <gtest/gtest.h>

using namespace tagtest;

namespace {

const std::string kStreamInfo = FlacStreamInfo(44100, 2, 16, 441000);

struct BlockSeen {
    int type;
    bool last;
    std::string data;
    bool operator==(const BlockSeen&) const = default;
};

// The blocks of a file up to the flagged last one, and the bytes after them.
std::vector<BlockSeen> Blocks(const std::string& file, std::string* audio = nullptr)
{
    std::vector<BlockSeen> blocks;
    std::size_t at = 4;
    while (at + 4 <= file.size()) {
        const auto b = [&](std::size_t i) { return static_cast<unsigned char>(file[at + i]); };
        const std::size_t length = b(1) << 16 | b(2) << 8 | b(3);
        blocks.push_back({b(0) & 0x7F, (b(0) & 0x80) != 0, file.substr(at + 4, length)});
        at += 4 + length;
        if (blocks.back().last)
            break;
    }
    if (audio)
        *audio = file.substr(std::min(at, file.size()));
    return blocks;
}

TEST(FlacRead, FieldsAndStreamProperties)
{
    TempDir dir;
    const auto path = dir / "a.flac";
    std::string file = "fLaC" + FlacBlock(0, false, kStreamInfo) + FlacBlock(3, false, std::string(18, 's')) +
                       FlacBlock(4, false,
                                 FlacComments("vendor", {"title=lower", "Title=标题", "ARTIST=a", "url=u",
                                                         "Copyright=c", "ALBUM", "DATE=1", "date=2"})) +
                       FlacBlock(1, true, std::string(100, '\0'));
    file += FlacAudio(1000000 - file.size());
    WriteFileBytes(path, file);
    TagRecord record;
    ASSERT_TRUE(TagEngine().ReadFlac(FsPathOf(path), record));
    EXPECT_EQ(record.title, "标题"_t);  // each comment in turn: the last of a field's comments wins
    EXPECT_EQ(record.artist, Text("a"));
    EXPECT_EQ(record.url, Text("u"));
    EXPECT_EQ(record.copyright, Text("c"));
    EXPECT_EQ(record.album, Text());
    EXPECT_EQ(record.year, Text("2"));
    EXPECT_EQ(record.encoder, Text("Free Lossless Audio Codec(vendor)"));
    EXPECT_EQ(record.sampleRate, Text("44100"));
    EXPECT_EQ(record.channels, "立体声"_t);
    EXPECT_EQ(record.duration, Text("00:00:10"));
    EXPECT_EQ(record.bitrate, Text("57"));
}

TEST(FlacRead, StreamPropertiesEdgeValues)
{
    TempDir dir;
    const auto path = dir / "a.flac";
    struct Case {
        std::string streamInfo;
        Text channels, duration;
    } cases[] = {
        {FlacStreamInfo(48000, 1, 24, 0), "单声道"_t, Text("kept")},  // unknown length
        {FlacStreamInfo(0, 6, 16, 1000), "多声道"_t, Text("kept")},
        {FlacStreamInfo(1000, 2, 16, (std::uint64_t{1} << 33) + 3600000), "立体声"_t, Text("2387:05:34")},
        {kStreamInfo.substr(0, 17), Text("kept"), Text("kept")},
    };
    for (const auto& c : cases) {
        WriteFileBytes(path, "fLaC" + FlacBlock(0, true, c.streamInfo) + FlacAudio(100));
        TagRecord record;
        record.channels = record.duration = Text("kept");
        ASSERT_TRUE(TagEngine().ReadFlac(FsPathOf(path), record));
        EXPECT_EQ(record.channels, c.channels);
        EXPECT_EQ(record.duration, c.duration);
    }
}

// The reader reads the file's start in one window; blocks beyond it, or across its end, and a
// file shorter than it (whose size the short read tells) read the same. 100 one-byte samples make
// the bitrate field show the file's size.
TEST(FlacRead, BlocksAroundTheFirstReadWindow)
{
    TempDir dir;
    const auto path = dir / "a.flac";
    const std::string streamInfo = FlacStreamInfo(44100, 1, 8, 100);
    struct Case {
        const char* name;
        std::size_t seekTable, commentPad, audio;
    } cases[] = {
        {"the whole file in the first read", 0, 0, 100},
        {"comment across the window's end", 1980, 0, 100},
        {"comment after the window", 3000, 0, 5000},
        {"comment longer than the window", 10, 5000, 5000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string file = "fLaC" + FlacBlock(0, false, streamInfo);
        if (c.seekTable)
            file += FlacBlock(3, false, std::string(c.seekTable, 's'));
        file +=
            FlacBlock(4, true, FlacComments("v", {"ALBUM=" + std::string(c.commentPad, 'a'), "TITLE=标题"}));
        file += FlacAudio(c.audio);
        WriteFileBytes(path, file);
        TagRecord record;
        ASSERT_TRUE(TagEngine().ReadFlac(FsPathOf(path), record));
        EXPECT_EQ(record.title, "标题"_t);
        EXPECT_EQ(record.album.size(), c.commentPad);
        EXPECT_EQ(record.bitrate, Text::FromBytes(std::to_string(file.size())));
    }
}

TEST(FlacRead, AWalkWithoutALastBlockEndsAtTheFileEnd)
{
    TempDir dir;
    const auto path = dir / "a.flac";
    WriteFileBytes(path, "fLaC" + FlacBlock(0, false, kStreamInfo) +
                             FlacBlock(4, false, FlacComments("v", {"TITLE=t"})) +
                             std::string(400, '\0'));  // empty STREAMINFO headers up to the end
    TagRecord record;
    ASSERT_TRUE(TagEngine().ReadFlac(FsPathOf(path), record));
    EXPECT_EQ(record.title, Text("t"));
    WriteFileBytes(path, "fLaX");
    EXPECT_FALSE(TagEngine().ReadFlac(FsPathOf(path), record));
}

// A block header that states a wrong length sends the walk into other bytes. Only the first block
// gives STREAMINFO, and a length that runs past the file ends the walk before that block.
TEST(FlacRead, WrongBlockLengths)
{
    TempDir dir;
    const auto path = dir / "a.flac";
    const std::string comments = FlacBlock(4, false, FlacComments("v", {"TITLE=t"}));
    // A picture block whose header says 0: the walk reads its data as block headers, here a
    // STREAMINFO with other values.
    const std::string fakeInfo = FlacBlock(0, false, FlacStreamInfo(300164, 1, 8, 1u << 30));
    const std::string zeroLengthPicture = std::string("\x06\0\0\0", 4) + fakeInfo + "picture data";
    struct Case {
        const char* name;
        std::string file;
        const char *sampleRate, *title;
    } cases[] = {
        {"zero-length picture", "fLaC" + FlacBlock(0, false, kStreamInfo) + comments + zeroLengthPicture,
         "44100", "t"},
        {"STREAMINFO not first", "fLaC" + comments + FlacBlock(0, true, kStreamInfo), "", "t"},
        {"comments past the end",
         "fLaC" + FlacBlock(0, false, kStreamInfo) +
             FlacBlock(4, true, FlacComments("v", {"TITLE=t", "ARTIST=a"})) + FlacAudio(100),
         "44100", ""},
    };
    // The last case's comment block claims 4096 bytes, more than the file holds.
    cases[2].file.replace(4 + 4 + 34 + 1, 3, std::string("\0\x10\0", 3));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFileBytes(path, c.file);
        TagRecord record;
        ASSERT_TRUE(TagEngine().ReadFlac(FsPathOf(path), record));
        EXPECT_EQ(record.sampleRate, Text::FromUtf8(c.sampleRate));
        EXPECT_EQ(record.title, Text::FromUtf8(c.title));
    }
}

TEST(FlacWrite, LayoutOfTheNewMetadata)
{
    const std::string seekTable(36, 's');
    const std::string oldComments =
        FlacComments("old vendor", {"ALBUMARTIST=aa", "REPLAYGAIN_TRACK_GAIN=-1 dB", "TITLE=old",
                                    "discsubtitle=lower", "title=old too"});
    const std::string padding(500, '\0');
    struct Case {
        const char* name;
        std::vector<std::string> blocks;  // without their headers' last flags
        std::vector<int> types;           // of the result
    } cases[] = {
        {"seek table, comments, padding",
         {FlacBlock(3, false, seekTable), FlacBlock(4, false, oldComments), FlacBlock(1, false, padding)},
         {0, 4, 3, 1}},
        {"STREAMINFO alone", {}, {0, 4}},
        {"comments last",
         {FlacBlock(3, false, seekTable), FlacBlock(6, false, "picture"), FlacBlock(4, false, oldComments)},
         {0, 4, 3, 6}},
        {"two comment blocks",
         {FlacBlock(4, false, oldComments), FlacBlock(4, false, FlacComments("second", {"DISCNUMBER=2"}))},
         {0, 4}},
    };
    TempDir dir;
    const auto path = dir / "a.flac";
    const std::string audio = FlacAudio(5000);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string file = "fLaC" + FlacBlock(0, false, kStreamInfo);
        for (const auto& block : c.blocks)
            file += block;
        // Flag the last block.
        file[file.size() - Blocks(file).back().data.size() - 4] |= '\x80';
        file += audio;
        WriteFileBytes(path, file);
        TagRecord record;
        record.title = "新"_t;
        record.genre = Text("Pop");
        ASSERT_TRUE(TagEngine().WriteFlac(FsPathOf(path), record));

        std::string audioAfter;
        const auto blocks = Blocks(ReadFileBytes(path), &audioAfter);
        EXPECT_EQ(audioAfter, audio);
        std::vector<int> types;
        for (std::size_t i = 0; i < blocks.size(); ++i) {
            types.push_back(blocks[i].type);
            EXPECT_EQ(blocks[i].last, i + 1 == blocks.size());
        }
        EXPECT_EQ(types, c.types);
        EXPECT_EQ(blocks[0].data, kStreamInfo);
        const std::string& comments = blocks[1].data;
        for (const char* part : {"TITLE=新", "GENRE=Pop"})
            EXPECT_NE(comments.find(part), std::string::npos) << part;
        EXPECT_EQ(comments.find("TITLE=old"), std::string::npos);
        EXPECT_EQ(comments.find("title=old too"), std::string::npos);
        if (!c.blocks.empty() && c.types.size() != 2) {
            for (const char* kept :
                 {"old vendor", "ALBUMARTIST=aa", "REPLAYGAIN_TRACK_GAIN=-1 dB", "discsubtitle=lower"})
                EXPECT_NE(comments.find(kept), std::string::npos) << kept;
            EXPECT_NE(std::find(blocks.begin(), blocks.end(), BlockSeen{3, false, seekTable}), blocks.end());
        }
        if (c.blocks.size() == 2) {
            EXPECT_NE(comments.find("DISCNUMBER=2"), std::string::npos);  // both blocks' comments kept
        }
        if (c.blocks.empty()) {
            EXPECT_NE(comments.find("reference libFLAC 1.1.2 20050205"), std::string::npos);
        }
        TagRecord back;
        ASSERT_TRUE(TagEngine().ReadFlac(FsPathOf(path), back));
        EXPECT_EQ(back.title, "新"_t);
    }
}

TEST(FlacWrite, PaddingTakesUpTheChangeOfSize)
{
    TempDir dir;
    const auto path = dir / "a.flac";
    const std::string audio = FlacAudio(3000);
    const std::string file = "fLaC" + FlacBlock(0, false, kStreamInfo) +
                             FlacBlock(4, false, FlacComments("v", {"TITLE=t"})) +
                             FlacBlock(1, true, std::string(1000, '\0')) + audio;
    WriteFileBytes(path, file);
    TagEngine engine;
    TagRecord record;
    record.comment = Text::FromBytes(std::string(300, 'c'));
    ASSERT_TRUE(engine.WriteFlac(FsPathOf(path), record));
    std::string after = ReadFileBytes(path);
    EXPECT_EQ(after.size(), file.size());
    EXPECT_EQ(after.substr(after.size() - audio.size()), audio);

    // More than the padding holds: the padding stays as it was and the file grows.
    record.comment = Text::FromBytes(std::string(3000, 'c'));
    ASSERT_TRUE(engine.WriteFlac(FsPathOf(path), record));
    std::string audioAfter;
    const auto blocks = Blocks(ReadFileBytes(path), &audioAfter);
    EXPECT_EQ(audioAfter, audio);
    EXPECT_EQ(blocks.back().type, 1);
    EXPECT_EQ(blocks.back().data.size(), 699u);  // less the 301 bytes the first write added
}

TEST(FlacWrite, RefusesFilesItCannotRewriteSafely)
{
    const std::string comments = FlacBlock(4, false, FlacComments("v", {"TITLE=t"}));
    const std::string good =
        "fLaC" + FlacBlock(0, false, kStreamInfo) + comments + FlacBlock(1, true, "") + FlacAudio(100);
    struct Case {
        const char* name;
        std::string file;
    } cases[] = {
        {"first block not STREAMINFO", "fLaC" + comments + FlacBlock(0, true, kStreamInfo) + FlacAudio(100)},
        {"no last block", "fLaC" + FlacBlock(0, false, kStreamInfo) + comments},
        {"a block past the end", "fLaC" + FlacBlock(0, false, kStreamInfo) + Hex("84 00 10 00") + "short"},
        {"damaged comment block", "fLaC" + FlacBlock(0, false, kStreamInfo) +
                                      FlacBlock(4, true, FlacComments("v", {"TITLE=t"}).substr(0, 15)) +
                                      FlacAudio(10)},
        {"no frame after the metadata", good.substr(0, good.size() - 100) + "ID3xxxx"},
        {"short STREAMINFO", "fLaC" + FlacBlock(0, true, kStreamInfo.substr(0, 30)) + FlacAudio(10)},
        {"not FLAC", "ID3" + good},
    };
    TempDir dir;
    const auto path = dir / "a.flac";
    TagRecord record;
    record.title = Text("x");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFileBytes(path, c.file);
        EXPECT_FALSE(TagEngine().WriteFlac(FsPathOf(path), record));
        EXPECT_EQ(ReadFileBytes(path), c.file);
    }
    WriteFileBytes(path, good);
    EXPECT_TRUE(TagEngine().WriteFlac(FsPathOf(path), record));
}

}  // namespace
