// Ogg Vorbis files made by hand: the checksum, what the reader finds, how the comment and setup
// headers are laid out on new pages, and which streams the writer refuses.
#include "TagTestSupport.h"
#include "support/OggFlacFiles.h"
#include "tags/TagDispatch.h"
#include "tags/TagEngine.h"
#include "tags/ogg/OggPage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace tagtest;

namespace {

TEST(OggCrc, IsTheUnreflectedCrcWithoutFinalXor)
{
    // CRC-32/CKSUM of "123456789" is 0x765E7680 with its final XOR; Ogg has none.
    EXPECT_EQ(TagEngine::OggCrcUpdate(0, "123456789"), 0x765E7680u ^ 0xFFFFFFFFu);
    EXPECT_EQ(TagEngine::OggCrcUpdate(TagEngine::OggCrcUpdate(0, "1234"), "56789"),
              TagEngine::OggCrcUpdate(0, "123456789"));
}

TEST(OggPages, HeaderPacketsAreLacedAndSplitAt255Segments)
{
    struct Case {
        std::size_t size;
        std::string lacing;
    } cases[] = {
        {600, Hex("FF FF 5A")},
        {510, Hex("FF FF 00")},
        {254, Hex("FE")},
        {0, Hex("00")},
    };
    for (const auto& c : cases) {
        const auto pages = tags::ogg::PagesOfHeaderPackets({std::string(c.size, 'c')}, 7, 1);
        ASSERT_EQ(pages.size(), 1u);
        const auto header = tags::ogg::ParsePageHeader(pages[0]);
        ASSERT_TRUE(header);
        EXPECT_EQ(header->lacing, c.lacing) << c.size;
    }
    // 300 segments of one packet and a small second one: two pages, the second continued.
    const auto pages = tags::ogg::PagesOfHeaderPackets({std::string(255 * 299 + 10, 'a'), "setup"}, 7, 1);
    ASSERT_EQ(pages.size(), 2u);
    const auto first = tags::ogg::ParsePageHeader(pages[0]), second = tags::ogg::ParsePageHeader(pages[1]);
    EXPECT_EQ(first->lacing.size(), 255u);
    EXPECT_EQ(first->granule, tags::ogg::kNoGranule);  // no packet ends on it
    EXPECT_EQ(second->type, tags::ogg::kContinuedPacket);
    EXPECT_EQ(second->lacing.size(), 46u);
    EXPECT_EQ(second->granule, 0u);
    EXPECT_EQ(second->sequence, 2u);
    EXPECT_TRUE(PagesAreConsistent(pages[0] + pages[1]));
}

TEST(OggRead, FieldsStreamPropertiesAndPlayTime)
{
    TempDir dir;
    const auto path = dir / "a.ogg";
    OggVorbisLayout layout;
    std::string file = OggVorbisFile({"title=lower", "Title=标题", "COMMENT=a=b", "DATE=2001", "performer=p",
                                      "COPYRIGHT=not read", "LYRICS", "tracknumber=7"},
                                     layout);
    // Pad to the size of the example: 44100 Hz, granule 9261000, 4,200,000 bytes.
    const std::string tailPage = file.substr(file.rfind("OggS"));
    file = file.substr(0, file.size() - tailPage.size());
    file += std::string(4200000 - file.size() - tailPage.size(), '\0') + tailPage;
    WriteFileBytes(path, file);

    TagEngine engine;
    TagRecord record;
    record.copyright = Text("kept");
    ASSERT_TRUE(engine.ReadOgg(FsPathOf(path), record));
    EXPECT_EQ(record.title, "标题"_t);  // names in any case; each comment in turn, so the last title wins
    EXPECT_EQ(record.comment, Text("a=b"));
    EXPECT_EQ(record.year, Text("2001"));
    EXPECT_EQ(record.track, Text("7"));
    EXPECT_EQ(record.performer, Text("p"));
    EXPECT_EQ(record.lyrics, Text());
    EXPECT_EQ(record.copyright, Text("kept"));
    EXPECT_EQ(record.encoder, Text("Vorbis(Xiph.Org libVorbis I 20200704)"));
    EXPECT_EQ(record.channels, "立体声"_t);
    EXPECT_EQ(record.sampleRate, Text("44100"));
    EXPECT_EQ(record.duration, Text("00:03:30"));
    EXPECT_EQ(record.bitrate, Text("160"));
}

// The reader's first read takes a small file whole and tells its size by coming back short; a file
// that fills that read is read on to its last page, which the last case puts beyond the first read.
TEST(OggRead, FilesAroundTheSizeOfTheFirstRead)
{
    TempDir dir;
    const auto path = dir / "a.ogg";
    TagEngine engine;
    struct Case {
        int audioPages;
        std::size_t size;
    };
    for (const Case c : {Case{1, 8191}, Case{1, 8192}, Case{1, 8193}, Case{4, 10700}}) {
        // The layout whose file has exactly this size: the audio pages' size and a comment's length.
        std::string file;
        for (std::size_t audio = (c.size - 1500) / c.audioPages; audio < c.size && file.size() != c.size;
             ++audio)
            for (std::size_t pad = 0; pad < 4 && file.size() != c.size; ++pad) {
                OggVorbisLayout layout;
                layout.audioPages = c.audioPages;
                layout.audioPageSize = audio;
                layout.lastGranule = 441;  // 10 ms, so that the bitrate shows the size
                file = OggVorbisFile({"TITLE=t" + std::string(pad, 'x')}, layout);
            }
        ASSERT_EQ(file.size(), c.size);
        if (c.audioPages > 1) {
            ASSERT_GT(file.rfind("OggS"), 8192u);
        }
        WriteFileBytes(path, file);
        TagRecord record;
        ASSERT_TRUE(engine.ReadOgg(FsPathOf(path), record)) << c.size;
        EXPECT_EQ(record.title.ToUtf8().substr(0, 1), "t") << c.size;
        EXPECT_EQ(record.duration, Text("00:00:00")) << c.size;
        EXPECT_EQ(record.bitrate, Text::FromBytes(std::to_string(std::llround(c.size * 0.8)))) << c.size;
    }
}

TEST(OggRead, ChannelNamesAndTheLastPageWindow)
{
    TempDir dir;
    const auto path = dir / "a.ogg";
    TagEngine engine;
    for (const auto& [channels, name] : std::vector<std::pair<unsigned, Text>>{
             {1, "单声道"_t}, {3, "3通道"_t}, {5, "5.1通道"_t}, {6, "未知"_t}}) {
        OggVorbisLayout layout;
        layout.channels = channels;
        WriteFileBytes(path, OggVorbisFile({}, layout));
        TagRecord record;
        ASSERT_TRUE(engine.ReadOgg(FsPathOf(path), record));
        EXPECT_EQ(record.channels, name);
    }

    // A last page that starts between 8 and 12.5 KiB before the end is found by the longer search.
    OggVorbisLayout longPage;
    longPage.audioPageSize = 10000;
    WriteFileBytes(path, OggVorbisFile({}, longPage));
    TagRecord found;
    ASSERT_TRUE(engine.ReadOgg(FsPathOf(path), found));
    EXPECT_EQ(found.duration, Text("00:03:30"));

    // A last page that starts more than 12504 bytes before the end is not searched for.
    OggVorbisLayout big;
    big.audioPageSize = 12600;
    WriteFileBytes(path, OggVorbisFile({}, big));
    TagRecord record;
    record.duration = Text("kept");
    ASSERT_TRUE(engine.ReadOgg(FsPathOf(path), record));
    EXPECT_EQ(record.duration, Text("kept"));
    EXPECT_EQ(record.bitrate, Text());

    // Not Vorbis: only the play time, "0" without a sample rate.
    const std::string opusHead = "OpusHead" + std::string(11, '\1');
    WriteFileBytes(path, OggPage(2, 0, 5, 0, LacingOf(opusHead.size()), opusHead) +
                             OggPage(4, 48000, 5, 1, LacingOf(10), std::string(10, 'x')));
    TagRecord opus;
    ASSERT_TRUE(engine.ReadOgg(FsPathOf(path), opus));
    EXPECT_EQ(opus.duration, Text("0"));
    EXPECT_EQ(opus.bitrate, Text("0"));
    EXPECT_EQ(opus.sampleRate, Text());

    WriteFileBytes(path, "RIFF....");
    EXPECT_FALSE(engine.ReadOgg(FsPathOf(path), opus));
    EXPECT_FALSE(engine.ReadOgg(FsPathOf(dir / "missing.ogg"), opus));
}

TEST(OggRead, CommentHeaderSpreadOverPages)
{
    TempDir dir;
    const auto path = dir / "a.ogg";
    const std::string id = VorbisIdPacket(2, 48000);
    const std::string comment = VorbisCommentPacket("v", {"ALBUM=" + std::string(70000, 'x'), "TITLE=end"});
    const auto pages = tags::ogg::PagesOfHeaderPackets({comment, VorbisSetupPacket(100)}, 9, 1);
    std::string file = OggPage(2, 0, 9, 0, LacingOf(id.size()), id);
    for (const auto& page : pages)
        file += page;
    WriteFileBytes(path, file);
    TagRecord record;
    ASSERT_TRUE(TagEngine().ReadOgg(FsPathOf(path), record));
    EXPECT_EQ(record.title, Text("end"));
    EXPECT_EQ(record.album.size(), 70000u);
}

std::string Body(const std::string& page)
{
    const std::size_t segments = static_cast<unsigned char>(page[26]);
    return page.substr(27 + segments);
}

TEST(OggWrite, KeepsUnsetCommentsAndTheAudioPages)
{
    TempDir dir;
    const auto path = dir / "a.ogg";
    const std::string before = OggVorbisFile({"TITLE=old", "title=lower", "PERFORMER=p", "ALBUMARTIST=aa",
                                              "ENCODER=oggenc", "ARTIST=a", "discnumber=2"});
    WriteFileBytes(path, before);
    TagEngine engine;
    TagRecord record;
    ASSERT_TRUE(engine.ReadOgg(FsPathOf(path), record));
    record.title = "新"_t;
    record.artist.clear();
    ASSERT_TRUE(engine.WriteOgg(FsPathOf(path), record));

    const std::string after = ReadFileBytes(path);
    EXPECT_TRUE(PagesAreConsistent(after));
    const auto oldPages = SplitOggPages(before), newPages = SplitOggPages(after);
    ASSERT_EQ(newPages.size(), oldPages.size());
    EXPECT_EQ(newPages[0], oldPages[0]);
    for (std::size_t i = 2; i < oldPages.size(); ++i)
        EXPECT_EQ(newPages[i], oldPages[i]);  // same number of header pages: copied as they were
    const std::string body = Body(newPages[1]);
    for (const char* kept : {"PERFORMER=p", "ALBUMARTIST=aa", "ENCODER=oggenc", "discnumber=2", "TITLE=新"})
        EXPECT_NE(body.find(kept), std::string::npos) << kept;
    EXPECT_EQ(body.find(LittleEndian32(8) + "ARTIST=a"), std::string::npos);
    EXPECT_EQ(body.find("TITLE=old"), std::string::npos);
    EXPECT_EQ(body.find("title=lower"), std::string::npos);      // a title too, in another case
    EXPECT_EQ(body.find("ENCODER=Vorbis("), std::string::npos);  // the shown encoder is not a tag

    TagRecord back;
    ASSERT_TRUE(engine.ReadOgg(FsPathOf(path), back));
    EXPECT_EQ(back.title, "新"_t);
    EXPECT_EQ(back.duration, record.duration);
}

TEST(OggWrite, AGrowingCommentHeaderTakesNewPagesAndRenumbersTheRest)
{
    TempDir dir;
    const auto path = dir / "a.ogg";
    const std::string before = OggVorbisFile({"TITLE=t"});
    WriteFileBytes(path, before);
    TagEngine engine;
    TagRecord record;
    record.lyrics = Text::FromBytes(std::string(150000, 'L'));
    ASSERT_TRUE(engine.WriteOgg(FsPathOf(path), record));

    const std::string grown = ReadFileBytes(path);
    EXPECT_TRUE(PagesAreConsistent(grown));
    const auto oldPages = SplitOggPages(before), newPages = SplitOggPages(grown);
    ASSERT_GT(newPages.size(), oldPages.size() + 1);
    const std::size_t shift = newPages.size() - oldPages.size();
    for (std::size_t i = 2; i < oldPages.size(); ++i)
        EXPECT_EQ(Body(newPages[i + shift]), Body(oldPages[i]));
    TagRecord back;
    ASSERT_TRUE(engine.ReadOgg(FsPathOf(path), back));
    EXPECT_EQ(back.lyrics, record.lyrics);
    EXPECT_EQ(back.title, Text());

    // And back to one page.
    record.lyrics.clear();
    record.title = Text("short");
    ASSERT_TRUE(engine.WriteOgg(FsPathOf(path), record));
    const std::string shrunk = ReadFileBytes(path);
    EXPECT_TRUE(PagesAreConsistent(shrunk));
    EXPECT_EQ(SplitOggPages(shrunk).size(), oldPages.size());
}

TEST(OggWrite, RefusesWhatIsNotAPlainVorbisStream)
{
    TempDir dir;
    const auto path = dir / "a.ogg";
    const std::string vorbis = OggVorbisFile({"TITLE=t"});
    const auto pages = SplitOggPages(vorbis);
    const auto firstPageWith = [&](const std::string& packet) {
        return OggPage(2, 0, 0x1234, 0, LacingOf(packet.size()), packet);
    };
    std::string badChecksum = vorbis;
    badChecksum[pages[0].size() + 40] ^= 1;
    std::string otherStream = pages[0] + OggPage(2, 0, 99, 0, LacingOf(10), "\x80theora123") + pages[1];
    const std::string audioOnSetupPage = pages[0] + OggPage(0, 0, 0x1234, 1, Hex("01"), "x");
    struct Case {
        const char* name;
        std::string file;
    } cases[] = {
        {"Opus", firstPageWith("OpusHead" + std::string(11, '\1')) + pages[1]},
        {"FLAC in Ogg", firstPageWith("\x7F"
                                      "FLAC\x01\x00" +
                                      std::string(40, '\0')) +
                            pages[1]},
        {"Speex", firstPageWith("Speex   " + std::string(72, '\0')) + pages[1]},
        {"Theora", firstPageWith("\x80theora" + std::string(35, '\0')) + pages[1]},
        {"a second stream's first page", otherStream},
        {"a damaged checksum", badChecksum},
        {"no setup header", audioOnSetupPage},
        {"cut inside the comment page", vorbis.substr(0, pages[0].size() + 50)},
        {"not Ogg", "ID3" + vorbis},
    };
    TagEngine engine;
    TagRecord record;
    record.title = Text("x");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFileBytes(path, c.file);
        EXPECT_FALSE(engine.WriteOgg(FsPathOf(path), record));
        EXPECT_EQ(ReadFileBytes(path), c.file);
    }
    EXPECT_FALSE(engine.WriteOgg(FsPathOf(dir / "missing.ogg"), record));
}

TEST(OggWrite, RenumberingRefusesADamagedAudioPage)
{
    TempDir dir;
    const auto path = dir / "a.ogg";
    std::string file = OggVorbisFile({});
    file[file.size() - 10] ^= 0x40;  // inside the last audio page
    WriteFileBytes(path, file);
    TagRecord record;
    record.comment = Text::FromBytes(std::string(70000, 'c'));  // needs a second header page
    EXPECT_FALSE(TagEngine().WriteOgg(FsPathOf(path), record));
    EXPECT_EQ(ReadFileBytes(path), file);
    record.comment = Text("fits");  // no renumbering: the audio pages are copied as they are
    EXPECT_TRUE(TagEngine().WriteOgg(FsPathOf(path), record));
}

// Both formats are reached through their lower-case extensions, into and from the first record.
TEST(OggFlacDispatch, ReadAndWriteByExtension)
{
    TempDir dir;
    const std::string flac = "fLaC" + FlacBlock(0, false, FlacStreamInfo(44100, 2, 16, 44100)) +
                             FlacBlock(4, true, FlacComments("v", {"TITLE=flac"})) + FlacAudio(100);
    const struct {
        const char* extension;
        std::string content;
    } cases[] = {{"ogg", OggVorbisFile({"TITLE=ogg"})}, {"flac", flac}};
    TagEngine engine;
    for (const auto& c : cases) {
        const auto path = dir / (std::string("a.") + c.extension);
        WriteFileBytes(path, c.content);
        const Text extension = Text::FromBytes(c.extension, strlen(c.extension));
        TagRecord r1, r2, r3;
        ReadTagsByExtension(engine, FsPathOf(path), {1, 1, 1}, extension, r1, r2, r3);
        EXPECT_EQ(r1.title.ToUtf8(), c.extension);
        EXPECT_EQ(r2, TagRecord());
        r1.title = Text("new");
        EXPECT_TRUE(WriteTagsByExtension(engine, FsPathOf(path), {0, 0, 0}, extension, r1, r2, r3));
        TagRecord back, unused;
        ReadTagsByExtension(engine, FsPathOf(path), {0, 0, 0}, extension, back, unused, unused);
        EXPECT_EQ(back.title, Text("new"));
        const std::string upper = c.extension == std::string("ogg") ? "OGG" : "FLAC";
        TagRecord none;
        ReadTagsByExtension(engine, FsPathOf(path), {1, 1, 1}, Text::FromBytes(upper), none, unused, unused);
        EXPECT_EQ(none, TagRecord());
    }
}

}  // namespace
