// MPEG stream information from the first frame and its Xing, Info or VBRI header.
#include "TagTestSupport.h"
#include "tags/TagEngine.h"
#include "tags/mpeg/MpegFrameHeader.h"

#include <gtest/gtest.h>

using namespace tagtest;

namespace {

TEST(MpegFrameSync, AcceptsOnlyUsableHeaders)
{
    struct Case {
        const char* bytes;
        bool sync;
    } cases[] = {
        {"FF FB 90 64", true},  {"FF FB F0 64", false}, {"FF FB 00 64", false},
        {"FF FB 9C 64", false}, {"FF EB 90 64", false},  // reserved version
        {"FF F9 90 64", false},                          // reserved layer
        {"FF FB 90 66", false},                          // reserved emphasis
        {"FE FB 90 64", false}, {"FF F3 90 C4", true},  {"FF E3 90 C4", true},
    };
    for (const auto& c : cases) {
        const std::string b = Hex(c.bytes);
        EXPECT_EQ(TagEngine::IsFrameSync(reinterpret_cast<const unsigned char*>(b.data())), c.sync)
            << c.bytes;
    }
}

TEST(MpegFrameSync, FrameLengths)
{
    struct Case {
        const char* bytes;
        int length;
        int coefficient;
    } cases[] = {
        {"FF FB 90 64", 417, 144},  // MPEG 1 Layer III 128 kbit/s 44100 Hz
        {"FF FB 92 64", 418, 144},  // the same, padded
        {"FF F3 80 C4", 208, 72},   // MPEG 2 Layer III 64 kbit/s 22050 Hz
        {"FF FF 40 64", 139, 48},   // MPEG 1 Layer I 128 kbit/s 44100 Hz
        {"FF FF 42 64", 143, 48},   // padded Layer I frames grow by 4
    };
    for (const auto& c : cases) {
        const std::string b = Hex(c.bytes);
        auto h = tags::mpeg::ParseFrameHeader(reinterpret_cast<const unsigned char*>(b.data()));
        ASSERT_TRUE(h) << c.bytes;
        EXPECT_EQ(h->frameLength(), c.length) << c.bytes;
        EXPECT_EQ(h->sizeCoefficient(), c.coefficient) << c.bytes;
    }
}

// A first frame of MPEG 1 Layer III, 128 kbit/s, 44100 Hz, joint stereo, with a VBR header at
// `offset` bytes after the frame header.
std::string FirstFrame(const std::string& vbrHeader, std::size_t offset)
{
    std::string frame = Hex("FF FB 90 64") + std::string(413, '\0');
    frame.replace(4 + offset, vbrHeader.size(), vbrHeader);
    return frame;
}

class MpegInfo : public ::testing::Test {
protected:
    TagRecord Read(const std::string& content)
    {
        WriteFileBytes(dir / "a.mp3", content);
        TagRecord record;
        record.duration = Text("unset");
        EXPECT_TRUE(engine.ReadMpegInfo(FsPathOf(dir / "a.mp3"), record));
        return record;
    }
    TempDir dir;
    TagEngine engine;
};

TEST_F(MpegInfo, ConstantBitRateFromTheFileSize)
{
    // 16000 bytes of audio at 128 kbit/s are one second; an ID3v1 block does not count.
    std::string audio = SilentFrames(39);
    audio.resize(16000, '\0');
    std::string v1(128, '\0');
    v1.replace(0, 3, "TAG");
    const TagRecord r = Read(Tag(3, std::string(300 * 1024, '\0')) + audio + audio + v1);
    EXPECT_EQ(r.mpeg, Text("MPEG 1 Layer 3"));
    EXPECT_EQ(r.bitrate, Text("128"));
    EXPECT_EQ(r.sampleRate, Text("44100"));
    EXPECT_EQ(r.channels, "立体声(Joint)"_t);
    EXPECT_EQ(r.duration, Text("00:00:02"));
}

TEST_F(MpegInfo, VbrHeaders)
{
    const std::string xing = "Xing" + BigEndian32(3) + BigEndian32(1000) + BigEndian32(400000);
    const std::string info = "Info" + BigEndian32(3) + BigEndian32(1000) + BigEndian32(400000);
    const std::string vbri = "VBRI" + Hex("00 01 00 00 00 00") + BigEndian32(400000) + BigEndian32(1000);
    const std::string noFrames = "Xing" + BigEndian32(2) + BigEndian32(400000);
    const std::string zeroFrames = "Xing" + BigEndian32(3) + BigEndian32(0) + BigEndian32(0);
    const std::string framesOnly = "Xing" + BigEndian32(1) + BigEndian32(1000);
    struct Case {
        const char* name;
        std::string frame;
        Text bitrate, duration;
    } cases[] = {
        // 1000 frames of 1152 samples at 44100 Hz are 26.1 s; 400 bytes a frame average 122.5 kbit/s.
        {"Xing", FirstFrame(xing, 32), Text("123"), Text("00:00:26")},
        {"Info", FirstFrame(info, 32), Text("123"), Text("00:00:26")},
        {"VBRI 32 bytes in", FirstFrame(vbri, 32), Text("123"), Text("00:00:26")},
        {"Xing anywhere in the frame", FirstFrame(xing, 200), Text("123"), Text("00:00:26")},
        {"frame count not flagged: size estimate", FirstFrame(noFrames, 32), Text("128"), Text("00:00:00")},
        {"zero frames", FirstFrame(zeroFrames, 32), Text("0"), Text("00:00:00")},
        {"bytes not flagged: the audio's size", FirstFrame(framesOnly, 32), Text("0"), Text("00:00:26")},
    };
    for (const auto& c : cases) {
        const TagRecord r = Read(c.frame);
        EXPECT_EQ(r.bitrate, c.bitrate) << c.name;
        EXPECT_EQ(r.duration, c.duration) << c.name;
    }
}

TEST_F(MpegInfo, Mpeg2MonoAndFramesAfterJunk)
{
    std::string content = std::string(2047, '\x11') + Hex("FF F3 80 C4") + std::string(300, '\0');
    TagRecord r = Read(content);
    EXPECT_EQ(r.mpeg, Text("MPEG 2 Layer 3"));
    EXPECT_EQ(r.sampleRate, Text("22050"));
    EXPECT_EQ(r.bitrate, Text("64"));
    EXPECT_EQ(r.channels, "单声道"_t);

    // One byte more junk and the search gives up.
    r = Read(std::string(2048, '\x11') + Hex("FF F3 80 C4") + std::string(300, '\0'));
    EXPECT_EQ(r.mpeg, Text(" "));
}

TEST_F(MpegInfo, NoFrameHeader)
{
    for (const std::string& content : {std::string(5000, '\0'), std::string(), Hex("FF FB 90")}) {
        const TagRecord r = Read(content);
        EXPECT_EQ(r.mpeg, Text(" "));
        EXPECT_EQ(r.bitrate, Text("0"));
        EXPECT_EQ(r.sampleRate, Text("0"));
        EXPECT_TRUE(r.channels.empty());
        EXPECT_EQ(r.duration, Text("unset"));
    }
    TagRecord r;
    EXPECT_FALSE(engine.ReadMpegInfo(FsPathOf(dir / "missing.mp3"), r));
    EXPECT_EQ(r, TagRecord());
}

}  // namespace
