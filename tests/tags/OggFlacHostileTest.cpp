// Truncated, bit-flipped and hostile Ogg Vorbis and FLAC files through every reader and writer:
// nothing reads out of range (the sanitizer build checks that), and a write either gives a sound
// file with the new tag and the same audio, or leaves the file as it was.
#include "Mutations.h"
#include "TagTestSupport.h"
#include "support/OggFlacFiles.h"
#include "tags/TagEngine.h"

#include <gtest/gtest.h>

using namespace tagtest;

namespace {

std::uint32_t ReadLe32(const std::string& bytes, std::size_t at)
{
    std::uint32_t v = 0;
    for (int k = 3; k >= 0; --k)
        v = v << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(k)]);
    return v;
}

// Hostile values over the lacing, the vendor length, the comment count and the first comment
// length of the comment header.
std::vector<HostileEdit> OggHostileEdits(const std::string& seed)
{
    const std::size_t second = seed.find("OggS", 4);
    const std::size_t body = second + 27 + static_cast<unsigned char>(seed[second + 26]);
    const std::size_t vendorLength = body + 7;
    const std::size_t count = vendorLength + 4 + ReadLe32(seed, vendorLength);
    const std::string all(4, '\xFF');
    return {{26, "\xFF"},
            {second + 26, "\xFF"},
            {second + 27, all},
            {vendorLength, all},
            {count, all},
            {count + 4, all},
            {count + 4, Hex("00 00 01 00")}};
}

std::vector<std::string> OggSeeds()
{
    OggVorbisLayout small;
    small.audioPageSize = 300;
    OggVorbisLayout lastPageFlagged;
    lastPageFlagged.audioPages = 1;
    lastPageFlagged.audioPageSize = 40;
    std::vector<std::string> seeds = {
        OggVorbisFile({"TITLE=t", "ARTIST=歌手", "COMMENT=a=b", "NOEQUALS", "title=x"}, small),
        OggVorbisFile({}, lastPageFlagged),
    };
    // A comment header spread over several small pages, as another program may split it.
    std::string spread = OggPage(2, 0, 77, 0, LacingOf(30), VorbisIdPacket(1, 22050));
    spread += OggPagesOf(
        {VorbisCommentPacket("v", {"ALBUM=" + std::string(700, 'a'), "TITLE=t"}), VorbisSetupPacket(300)}, 2,
        77, 1);
    spread += OggPage(4, 1000, 77, 100, LacingOf(50), std::string(50, 'z'));
    seeds.push_back(spread);
    return seeds;
}

// One format's reader and writer, and what a sound write must have kept.
struct HostileFormat {
    const char* fileName;
    const char* magic;
    bool (TagEngine::*read)(const std::string&, TagRecord&) const;
    bool (TagEngine::*write)(const std::string&, const TagRecord&) const;
    // A second field, large every other time, so some writes change the size of the tag a lot.
    Text TagRecord::*filler;
    std::size_t largeFiller;
    // Checks a written file against the file before the write.
    void (*expectKept)(const std::string& before, const std::string& after);
};

struct Counts {
    int files = 0, written = 0, refused = 0;
};

Counts ThroughReaderAndWriter(const HostileFormat& format, const std::vector<std::string>& seeds,
                              std::vector<HostileEdit> (*hostileEdits)(const std::string&),
                              std::mt19937& random)
{
    TempDir dir(ScratchFolderBase());
    const auto path = dir / format.fileName;
    const std::string name = FsPathOf(path);
    TagEngine engine;
    Counts counts;
    for (const std::string& seed : seeds) {
        for (const std::string& content : Mutate(seed, random, hostileEdits(seed))) {
            ++counts.files;
            WriteFileBytes(path, content);
            TagRecord record;
            EXPECT_EQ((engine.*format.read)(name, record), content.starts_with(format.magic));
            if (counts.files % 2 != 0)
                continue;
            record.title = "新"_t;
            record.*format.filler =
                Text::FromBytes(std::string(counts.files % 4 == 0 ? format.largeFiller : 3, 'f'));
            if (!(engine.*format.write)(name, record)) {
                ++counts.refused;
                EXPECT_EQ(ReadFileBytes(path), content);
                continue;
            }
            ++counts.written;
            format.expectKept(content, ReadFileBytes(path));
            TagRecord back;
            EXPECT_TRUE((engine.*format.read)(name, back));
            EXPECT_EQ(back.title, "新"_t);
        }
    }
    return counts;
}

// The new header pages are sound, and the audio pages are the old ones, renumbered at most.
void ExpectOggAudioKept(const std::string& before, const std::string& after)
{
    const std::size_t newEnd = OggHeadersEnd(after);
    ASSERT_GT(newEnd, 0u);
    EXPECT_TRUE(PagesAreConsistent(after.substr(0, newEnd)));
    EXPECT_EQ(WithoutPageNumbers(after, newEnd), WithoutPageNumbers(before, OggHeadersEnd(before)));
}

// The new metadata ends with a flagged last block, and the audio after it is the old audio.
void ExpectFlacAudioKept(const std::string& before, const std::string& after)
{
    std::size_t oldEnd = 4, newEnd = 4;
    ASSERT_TRUE(FlacMetadataEnd(before, oldEnd));
    ASSERT_TRUE(FlacMetadataEnd(after, newEnd));
    EXPECT_EQ(after.substr(newEnd), before.substr(oldEnd));
}

TEST(HostileOggFiles, ReadersAndWritersStayInsideTheFile)
{
    TempDir dir;
    std::vector<std::string> seeds = OggSeeds();
    if (HasTool("oggenc") && !SampleWav().empty() &&
        tagtest::Run("oggenc", {"-Q", "-q", "0", "-c", "TITLE=t", "-o", (dir / "real.ogg").string(),
                                SampleWav().string()}))
        seeds.push_back(ReadFileBytes(dir / "real.ogg"));
    std::mt19937 random(20261214);
    const HostileFormat ogg{
        "f.ogg",           "OggS", &TagEngine::ReadOgg, &TagEngine::WriteOgg, &TagRecord::lyrics, 70000,
        ExpectOggAudioKept};
    const Counts counts = ThroughReaderAndWriter(ogg, seeds, OggHostileEdits, random);
    EXPECT_GT(counts.files, 1000);
    // A damaged header page, or any damaged audio page when the pages are renumbered, is refused.
    EXPECT_GT(counts.written, 15);
    EXPECT_GT(counts.refused, 200);
}

std::vector<std::string> FlacSeeds()
{
    const std::string streamInfo = FlacStreamInfo(44100, 2, 16, 88200);
    return {
        "fLaC" + FlacBlock(0, false, streamInfo) + FlacBlock(3, false, std::string(18, 's')) +
            FlacBlock(4, false, FlacComments("vendor", {"TITLE=t", "Artist=a", "NOEQUALS", "REPLAYGAIN=x"})) +
            FlacBlock(1, true, std::string(64, '\0')) + FlacAudio(300),
        "fLaC" + FlacBlock(0, false, streamInfo) + FlacBlock(4, true, FlacComments("v", {"COMMENT=a=b"})) +
            FlacAudio(100),
        "fLaC" + FlacBlock(0, false, streamInfo) + FlacBlock(6, false, std::string(200, 'p')) +
            FlacBlock(1, true, std::string(10, '\0')) + FlacAudio(50),
    };
}

std::vector<HostileEdit> FlacHostileEdits(const std::string& seed)
{
    const std::size_t second = 4 + 4 + 34;
    const std::size_t comments = seed.find(std::string("\x04", 1), second) == second ? second + 4 : second;
    return {{5, Hex("FF FF FF")},
            {second + 1, Hex("FF FF FF")},
            {second, "\x7F"},
            {comments, std::string(4, '\xFF')},
            {comments + 4 + ReadLe32(seed, comments) % 1000, std::string(4, '\xFF')}};
}

TEST(HostileFlacFiles, ReadersAndWritersStayInsideTheFile)
{
    TempDir dir;
    std::vector<std::string> seeds = FlacSeeds();
    if (HasTool("flac") && !SampleWav().empty() &&
        tagtest::Run("flac", {"-s", "-f", "--padding=100", "-T", "TITLE=t", "-o",
                              (dir / "real.flac").string(), SampleWav().string()}))
        seeds.push_back(ReadFileBytes(dir / "real.flac").substr(0, 3000));
    std::mt19937 random(1214);
    const HostileFormat flac{
        "f.flac",           "fLaC", &TagEngine::ReadFlac, &TagEngine::WriteFlac, &TagRecord::comment, 300,
        ExpectFlacAudioKept};
    const Counts counts = ThroughReaderAndWriter(flac, seeds, FlacHostileEdits, random);
    EXPECT_GT(counts.files, 1000);
    EXPECT_GT(counts.written, 50);
    EXPECT_GT(counts.refused, 50);
}

}  // namespace
