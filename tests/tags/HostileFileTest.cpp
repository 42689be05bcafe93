// Truncated and bit-flipped files: every reader and writer ends, stays in range (the sanitizer
// build checks that), and a write either keeps the audio after the tag or leaves the file as it was.
#include "Mutations.h"
#include "TagTestSupport.h"
#include "tags/TagEngine.h"
#include "tags/id3v2/Id3v2Header.h"

#include <gtest/gtest.h>

#include <random>

using namespace tagtest;

namespace {

std::vector<std::string> Seeds()
{
    std::string v1(128, '\0');
    v1.replace(0, 6, "TAGabc");
    v1[127] = 5;
    const std::string xing = Hex("FF FB 90 64") + std::string(32, '\0') + "Xing" + BigEndian32(15) +
                             BigEndian32(100) + BigEndian32(40000) + std::string(377 - 16, '\0');
    const std::string vbri = Hex("FF FB 90 64") + std::string(32, '\0') + "VBRI" + std::string(6, '\0') +
                             BigEndian32(40000) + BigEndian32(100) + std::string(377 - 14, '\0');
    const std::string apic = kZero + "image/png" + kZero + "\x03" + kZero + "\x89PNG" + std::string(40, 'p');
    std::vector<std::string> seeds = {
        Tag(2,
            FrameV22("TT2", kZero + "t") + FrameV22("COM", kZero + "eng" + kZero + "c") +
                FrameV22("PIC", kZero + "JPG\x03" + kZero + "jpeg"),
            0, 8) +
            xing + SilentFrames(2) + v1,
        Tag(3,
            Hex("00 00 00 06 00 00 00 00 00 00") + FrameV23("TIT2", Hex("01 FF FE 41 00")) +
                FrameV23("COMM", Hex("01") + "eng" + Hex("FF FE 00 00 FF FE 42 00")) +
                FrameV23("APIC", apic) + FrameV23("TXXX", kZero + "k" + kZero + "v", 0x0020) + "\x01",
            0x40, 12) +
            vbri + SilentFrames(2),
        Tag(4,
            Hex("00 00 00 0C 01 20 00 00 00 00 00 00") + FrameV24("TIT2", Hex("03") + "abc") +
                FrameV24("TALB", Synchsafe(5) + Hex("01 FF 00 FE 41 00"), 0x0003) +
                FrameV24("TPE1", Synchsafe(9) + "compressed", 0x0009) + FrameV24("TDRC", kZero + "2001"),
            0x50) +
            std::string(10, '3') + SilentFrames(3) + v1,
    };
    seeds.push_back(Tag(3, FrameV23("TIT2", kZero + "x")) + SilentFrames(4));
    return seeds;
}

// Hostile sizes: the tag size and the first frame's size set to their largest values.
std::vector<HostileEdit> Id3Edits(const std::string&)
{
    std::vector<HostileEdit> edits = {{6, Hex("7F 7F 7F 7F")}};
    for (std::size_t at : {14u, 15u, 16u, 17u})
        edits.push_back({at, Hex("FF FF FF FF")});
    return edits;
}

TEST(HostileFiles, ReadersAndWritersStayInsideTheFile)
{
    TempDir dir(ScratchFolderBase());
    const auto path = dir / "f.mp3";
    const std::string name = FsPathOf(path);
    TagEngine engine;
    engine.LoadGenreNames(0);
    std::mt19937 random(20240601);
    int written = 0, refused = 0, files = 0;
    for (const std::string& content : MutateAll(Seeds(), random, Id3Edits)) {
        ++files;
        WriteFileBytes(path, content);
        TagRecord record;
        engine.ReadId3v2(name, record);
        engine.ReadId3v1(name, record);
        ASSERT_TRUE(engine.ReadMpegInfo(name, record));
        const std::int64_t tagSize = TagEngine::Id3v2TagSize(name);
        if (files % 4 != 0)
            continue;

        // The audio after the old tag (cut at the file's end) must follow the new tag.
        const std::string audio =
            content.substr(std::min<std::size_t>(static_cast<std::size_t>(tagSize), content.size()));
        record.title = "新"_t;
        if (engine.WriteId3v2(name, record)) {
            ++written;
            const std::string now = ReadFileBytes(path);
            const auto newSize = static_cast<std::size_t>(TagEngine::Id3v2TagSize(name));
            ASSERT_LE(newSize, now.size());
            EXPECT_EQ(now.substr(newSize), audio);
            TagRecord back;
            EXPECT_TRUE(engine.ReadId3v2(name, back));
            EXPECT_EQ(back.title, "新"_t);
        } else {
            ++refused;
            EXPECT_EQ(ReadFileBytes(path), content);
        }
        EXPECT_TRUE(engine.WriteId3v1(name, record));
    }
    EXPECT_GT(files, 800);
    EXPECT_GT(written, refused);  // most damaged tags can still be replaced
}

// The tag placeholders read tag and stream through one opening and one read of the file's head:
// over every damaged file, and for a tag larger than the head, that finds what the two reads find.
TEST(HostileFiles, OneOpeningReadsWhatTheTwoReadsFind)
{
    TempDir dir(ScratchFolderBase());
    const auto path = dir / "f.mp3";
    const std::string name = FsPathOf(path);
    TagEngine engine;
    std::mt19937 random(99);
    std::vector<std::string> contents = MutateAll(Seeds(), random, Id3Edits);
    contents.push_back(Tag(3, FrameV23("TIT2", kZero + "big") +
                                  FrameV23("TXXX", kZero + "k" + kZero + std::string(40000, 'v'))) +
                       SilentFrames(3));
    for (const std::string& content : contents) {
        WriteFileBytes(path, content);
        TagRecord apart, together;
        const bool foundApart = engine.ReadId3v2(name, apart);
        engine.ReadMpegInfo(name, apart);
        ASSERT_EQ(engine.ReadId3v2AndMpegInfo(name, together), foundApart);
        ASSERT_EQ(together, apart);
    }
    TagRecord big;
    EXPECT_TRUE(engine.ReadId3v2AndMpegInfo(name, big));
    EXPECT_EQ(big.title, Text("big"));
    EXPECT_FALSE(big.bitrate.empty());

    TagRecord none;
    EXPECT_FALSE(engine.ReadId3v2AndMpegInfo(FsPathOf(dir / "missing.mp3"), none));
    EXPECT_FALSE(engine.ReadId3v2AndMpegInfo(FsPathOf(dir.path()), none));  // a folder
    EXPECT_EQ(none, TagRecord());
}

TEST(HostileFiles, RealFileTruncatedAndFlipped)
{
    if (!HasTool("sox") || !HasTool("lame"))
        GTEST_SKIP() << "sox or lame is not installed";
    TempDir dir;
    ASSERT_TRUE(EncodeMp3(dir / "real.mp3", {"-V", "5", "--tt", "t", "--tc", "c", "--add-id3v2"}));
    const std::string seed = ReadFileBytes(dir / "real.mp3");
    std::mt19937 random(7);
    TagEngine engine;
    const std::string name = FsPathOf(dir / "f.mp3");
    for (const std::string& content : Mutate(seed.substr(0, 3000), random, Id3Edits(seed))) {
        WriteFileBytes(dir / "f.mp3", content);
        TagRecord record;
        engine.ReadId3v2(name, record);
        ASSERT_TRUE(engine.ReadMpegInfo(name, record));
    }
}

}  // namespace
