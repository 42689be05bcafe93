// Truncated, bit-flipped and hostile Ogg Vorbis and FLAC files through every reader and writer:
// nothing reads out of range (the sanitizer build checks that), and a write either gives a sound
// file with the new tag and the same audio, or leaves the file as it was.
#include "Mutations.h"
#include "OggFlacFiles.h"
#include "TagTestSupport.h"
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

TEST(HostileOggFiles, ReadersAndWritersStayInsideTheFile)
{
    TempDir dir;
    const auto path = dir / "f.ogg";
    const Text name = PathText(path);
    TagEngine engine;
    std::mt19937 random(20261214);
    std::vector<std::string> seeds = OggSeeds();
    if (HasTool("oggenc") && !SampleWav().empty() &&
        tagtest::Run("oggenc", {"-Q", "-q", "0", "-c", "TITLE=t", "-o", (dir / "real.ogg").string(),
                                SampleWav().string()}))
        seeds.push_back(ReadFileBytes(dir / "real.ogg"));
    int files = 0, written = 0, refused = 0;
    for (const std::string& seed : seeds) {
        for (const std::string& content : Mutate(seed, random, OggHostileEdits(seed))) {
            ++files;
            WriteFileBytes(path, content);
            TagRecord record;
            ASSERT_EQ(engine.ReadOgg(name, record), content.starts_with("OggS"));
            if (files % 2 != 0)
                continue;
            record.title = "新"_t;
            record.lyrics = Text::FromBytes(std::string(files % 4 == 0 ? 70000 : 10, 'L'));
            if (!engine.WriteOgg(name, record)) {
                ++refused;
                ASSERT_EQ(ReadFileBytes(path), content);
                continue;
            }
            ++written;
            const std::string now = ReadFileBytes(path);
            const std::size_t newEnd = OggHeadersEnd(now);
            ASSERT_GT(newEnd, 0u);
            EXPECT_TRUE(PagesAreConsistent(now.substr(0, newEnd)));
            EXPECT_EQ(WithoutPageNumbers(now, newEnd), WithoutPageNumbers(content, OggHeadersEnd(content)));
            TagRecord back;
            EXPECT_TRUE(engine.ReadOgg(name, back));
            EXPECT_EQ(back.title, "新"_t);
        }
    }
    EXPECT_GT(files, 1000);
    // A damaged header page, or any damaged audio page when the pages are renumbered, is refused.
    EXPECT_GT(written, 15);
    EXPECT_GT(refused, 200);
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
    const auto path = dir / "f.flac";
    const Text name = PathText(path);
    TagEngine engine;
    std::mt19937 random(1214);
    std::vector<std::string> seeds = FlacSeeds();
    if (HasTool("flac") && !SampleWav().empty() &&
        tagtest::Run("flac", {"-s", "-f", "--padding=100", "-T", "TITLE=t", "-o",
                              (dir / "real.flac").string(), SampleWav().string()})) {
        const std::string real = ReadFileBytes(dir / "real.flac");
        seeds.push_back(real.substr(0, 3000));
    }
    int files = 0, written = 0, refused = 0;
    for (const std::string& seed : seeds) {
        for (const std::string& content : Mutate(seed, random, FlacHostileEdits(seed))) {
            ++files;
            WriteFileBytes(path, content);
            TagRecord record;
            ASSERT_EQ(engine.ReadFlac(name, record), content.starts_with("fLaC"));
            if (files % 2 != 0)
                continue;
            record.title = "新"_t;
            record.comment = Text::FromBytes(std::string(files % 4 == 0 ? 300 : 3, 'c'));
            if (!engine.WriteFlac(name, record)) {
                ++refused;
                ASSERT_EQ(ReadFileBytes(path), content);
                continue;
            }
            ++written;
            const std::string now = ReadFileBytes(path);
            std::size_t oldEnd = 4, newEnd = 4;
            ASSERT_TRUE(FlacMetadataEnd(content, oldEnd));
            ASSERT_TRUE(FlacMetadataEnd(now, newEnd));
            EXPECT_EQ(now.substr(newEnd), content.substr(oldEnd));
            TagRecord back;
            EXPECT_TRUE(engine.ReadFlac(name, back));
            EXPECT_EQ(back.title, "新"_t);
        }
    }
    EXPECT_GT(files, 1000);
    EXPECT_GT(written, 50);
    EXPECT_GT(refused, 50);
}

}  // namespace
