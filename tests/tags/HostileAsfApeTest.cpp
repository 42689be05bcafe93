// Truncated, bit-flipped and hostile WMA and APE files: every reader and writer ends and stays in
// range (the sanitizer build checks that), and a write either leaves a valid file with the media
// unchanged or leaves the file as it was.
#include "ApeBuilder.h"
#include "AsfBuilder.h"
#include "Mutations.h"
#include "TagTestSupport.h"
#include "tags/TagEngine.h"
#include "tags/asf/AsfObjects.h"

#include <gtest/gtest.h>

using namespace tagtest;
using namespace asftest;
using namespace apetest;

namespace {

// Puts the content in place, reads it and writes the record back with a new title. False when the
// writer refused, after checking that it left the file as it was.
template <typename Read, typename Write>
bool ReadThenWrite(const std::filesystem::path& path, const std::string& content, Read read, Write write)
{
    WriteFileBytes(path, content);
    const std::string name = FsPathOf(path);
    TagRecord record;
    read(name, record);
    record.title = "新"_t;
    record.picture = QByteArray("NEW");
    if (write(name, record))
        return true;
    EXPECT_EQ(ReadFileBytes(path), content);
    return false;
}

std::vector<std::string> WmaSeeds()
{
    return {
        File({FileProperties(2'031'000'000, 3100, 2, 999),
              ContentDescription({"title", "author", "", "d", "r"}), OtherObject("stream"),
              ExtendedContent({UnicodeDescriptor("WM/AlbumTitle", "album"),
                               Descriptor("WM/TrackNumber", 3, Le(5, 4)),
                               Descriptor("WM/Picture", 1, PictureValue("PICTURE")),
                               Descriptor("Other", 6, std::string(16, 'g'))}),
              CodecList("codec", "64 kbps, 44 kHz, stereo 1-pass CBR")}),
        File({CodecList("c", "a,b"), ExtendedContent({}), FileProperties(1, 0, 1)}),
        File({ContentDescription({std::string(40, 't'), "", "", std::string(30, 'd')}),
              ExtendedContent({UnicodeDescriptor("WM/Genre", "g"), UnicodeDescriptor("WM/Year", "2001"),
                               Descriptor("WM/Track", 5, Le(2, 2)), UnicodeDescriptor("WM/Lyrics", "la la"),
                               UnicodeDescriptor("REPLAYGAIN_TRACK_GAIN", "-1 dB")}),
              ExtendedContent({UnicodeDescriptor("WM/AlbumArtist", "band")}),
              OtherObject(std::string(60, 'x'))}),
    };
}

// Every object's size at its extremes, the header's size and count, the first attribute count.
std::vector<HostileEdit> WmaEdits(const std::string& seed)
{
    std::vector<HostileEdit> edits = {{16, Le(~0ull, 8)}, {16, Le(0, 8)}, {24, Le(~0u, 4)}};
    std::size_t at = 30;
    for (const auto& [guid, object] : ParseHeader(seed).objects) {
        for (std::uint64_t size : std::initializer_list<std::uint64_t>{~0ull, 0, 23, object.size() + 1})
            edits.push_back({at + 16, Le(size, 8)});
        if (guid == tags::asf::extendedContentDescriptionGuid || guid == tags::asf::contentDescriptionGuid)
            edits.push_back({at + 24, Le(0xFFFF, 2)});
        at += object.size();
    }
    return edits;
}

TEST(HostileAsfApe, WmaReadersAndWritersStayInsideTheFile)
{
    TempDir dir(ScratchFolderBase());
    const auto path = dir / "f.wma";
    const std::string name = FsPathOf(path);
    TagEngine engine;
    const auto read = [&](const std::string& file, TagRecord& record) {
        return engine.ReadWma(file, record);
    };
    const auto write = [&](const std::string& file, const TagRecord& record) {
        return engine.WriteWma(file, record);
    };
    std::mt19937 random(20261214);
    const std::vector<std::string> contents = MutateAll(WmaSeeds(), random, WmaEdits, false, 2);
    int written = 0;
    for (const std::string& content : contents) {
        if (!ReadThenWrite(path, content, read, write))
            continue;
        ++written;
        // A valid header whose sizes are true, followed by the old media data.
        const std::string now = ReadFileBytes(path);
        const ParsedHeader header = ParseHeader(now);
        ASSERT_TRUE(header.consistent);
        std::uint64_t oldSize = 0;
        for (int i = 7; i >= 0; --i)
            oldSize = (oldSize << 8) | static_cast<unsigned char>(content[16 + static_cast<std::size_t>(i)]);
        ASSERT_EQ(header.after, content.substr(oldSize));
        TagRecord back;
        ASSERT_TRUE(engine.ReadWma(name, back));
        EXPECT_EQ(back.title, "新"_t);
        EXPECT_EQ(back.picture, QByteArray("NEW"));
    }
    EXPECT_GT(contents.size(), 1000u);
    EXPECT_GT(written, 200);
}

TEST(HostileAsfApe, RealWmaTruncatedAndFlipped)
{
    if (!HasTool("ffmpeg"))
        GTEST_SKIP() << "ffmpeg is not installed";
    TempDir dir(ScratchFolderBase());
    const auto path = dir / "f.wma";
    ASSERT_TRUE(
        tagtest::Run("ffmpeg", {"-v", "error", "-f", "lavfi", "-i", "sine=duration=0.5", "-c:a", "wmav2",
                                "-metadata", "title=T", "-metadata", "album=A", path.string()}));
    const std::string seed = ReadFileBytes(path).substr(0, 6000);
    TagEngine engine;
    const auto read = [&](const std::string& file, TagRecord& record) {
        return engine.ReadWma(file, record);
    };
    const auto write = [&](const std::string& file, const TagRecord& record) {
        return engine.WriteWma(file, record);
    };
    std::mt19937 random(27);
    for (const std::string& content : Mutate(seed, random, WmaEdits(seed))) {
        if (ReadThenWrite(path, content, read, write)) {
            ASSERT_TRUE(ParseHeader(ReadFileBytes(path)).consistent);
        }
    }
}

std::vector<std::string> ApeSeeds()
{
    const std::string items = ApeTag({Item("Title", "t"), Item("Artist", "歌手"_t.ToUtf8()),
                                      Item("Cover Art (Front)", std::string("c.jpg\0JPG", 9), 2),
                                      Item("REPLAYGAIN_TRACK_GAIN", "-1 dB")});
    return {
        NewMacHeader(3990, 294912, 100000, 10, 16, 2, 44100) + std::string(40, 'a') + items + Id3v1Block(),
        SilentFrames(1) + items + Id3v1Block(),
        Tag(3, FrameV23("TIT2", std::string(1, '\0') + "x")) + OldMacHeader(3950, 2000, 1, 0, 0, 0) +
            std::string(40, 'a') + ApeTag({Item("Year", "2005"), Item("Lyrics", "l")}, false),
    };
}

// The footer's size and count and the first item's value size at their extremes.
std::vector<HostileEdit> ApeEdits(const std::string& seed)
{
    const std::size_t footer = seed.rfind("APETAGEX");
    std::vector<HostileEdit> edits;
    for (std::uint32_t value : {~0u, 0u, 31u, 33u}) {
        edits.push_back({footer + 12, Le(value, 4)});
        edits.push_back({footer + 16, Le(value, 4)});
    }
    const std::size_t header = seed.find("APETAGEX");
    if (header != footer)
        edits.push_back({header + 32, Le(~0u, 4)});
    return edits;
}

TEST(HostileAsfApe, ApeReadersAndWritersStayInsideTheFile)
{
    TempDir dir(ScratchFolderBase());
    const auto path = dir / "f.ape";
    const std::string name = FsPathOf(path);
    TagEngine engine;
    const auto read = [&](const std::string& file, TagRecord& record) {
        return engine.ReadApe(file, record);
    };
    const auto write = [&](const std::string& file, const TagRecord& record) {
        return engine.WriteApe(file, record);
    };
    std::mt19937 random(1214);
    const std::vector<std::string> contents = MutateAll(ApeSeeds(), random, ApeEdits, true);
    int written = 0;
    for (const std::string& content : contents) {
        const std::size_t v1 =
            content.size() >= 128 && content.compare(content.size() - 128, 3, "TAG") == 0 ? 128 : 0;
        if (!ReadThenWrite(path, content, read, write))
            continue;
        ++written;
        // The new tag stands before the old ID3v1 block, after bytes of the old file.
        const std::string now = ReadFileBytes(path);
        ASSERT_GE(now.size(), v1 + 64);
        ASSERT_EQ(now.substr(now.size() - v1), content.substr(content.size() - v1));
        const std::size_t footer = now.size() - v1 - 32;
        ASSERT_EQ(now.compare(footer, 8, "APETAGEX"), 0);
        std::uint32_t tagSize = 0;
        for (int i = 3; i >= 0; --i)
            tagSize =
                (tagSize << 8) | static_cast<unsigned char>(now[footer + 12 + static_cast<std::size_t>(i)]);
        const std::size_t start = now.size() - v1 - tagSize - 32;
        ASSERT_EQ(now.substr(0, start), content.substr(0, start));
        TagRecord back;
        ASSERT_TRUE(engine.ReadApe(name, back));
        ASSERT_EQ(back.title, "新"_t);
    }
    EXPECT_GT(contents.size(), 1000u);
    EXPECT_GT(written, 300);
}

}  // namespace
