// Real MP3 files made by lame, eyeD3 and mutagen: what we write is read by those programs, the
// frames we do not set survive, the audio stays the same, and the stream information agrees
// with ffprobe and mediainfo. Each test is skipped when a tool it needs is missing.
#include "TagTestSupport.h"
#include "tags/TagDispatch.h"
#include "tags/TagEngine.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace tagtest;
namespace fs = std::filesystem;

namespace {

// A tagged file as other programs leave it: lame's tags, eyeD3's extra frames (a picture, a user
// text, a described comment, a band, a user address) and mutagen's private and rating frames,
// saved as ID3v2 version `major`.
bool MakeTaggedFixture(const fs::path& mp3, const fs::path& dir, int major, const std::string& python)
{
    WriteFileBytes(dir / "cover.png", kOnePixelPng);
    return EncodeMp3(mp3, {"-b", "128", "--tt", "Title", "--ta", "Artist", "--tc", "lame comment", "--tg",
                           "Pop", "--tn", "3", "--add-id3v2"}) &&
           tagtest::Run("eyeD3", {"-Q", "--user-text-frame", "mood:calm", "--add-image",
                                  (dir / "cover.png").string() + ":FRONT_COVER", "--add-comment",
                                  "note text:described:eng", "--text-frame", "TPE2:Band 乐队",
                                  "--user-url-frame", "home:http://example.com/", mp3.string()}) &&
           Run(python, {"-c",
                        "import sys\n"
                        "from mutagen.id3 import ID3, PRIV, POPM\n"
                        "t = ID3(sys.argv[1])\n"
                        "t.add(PRIV(owner='zb', data=b'\\x01\\x02'))\n"
                        "t.add(POPM(email='a@b', rating=200, count=5))\n"
                        "t.save(v2_version=int(sys.argv[2]))\n",
                        mp3.string(), std::to_string(major)});
}

TEST(ToolFixtures, OurWriteIsReadByOtherProgramsAndKeepsTheirFrames)
{
    REQUIRE_TOOLS("sox", "lame", "eyeD3", "mutagen-inspect", "ffmpeg");
    const std::string python = MutagenPython();
    if (python.empty())
        GTEST_SKIP() << "python3 with mutagen is not installed";

    for (int major : {3, 4}) {
        SCOPED_TRACE("fixture saved as ID3v2." + std::to_string(major));
        TempDir dir;
        const fs::path mp3 = dir / "song.mp3";
        ASSERT_TRUE(MakeTaggedFixture(mp3, dir.path(), major, python));
        const auto pcmBefore = DecodedPcm(mp3);
        ASSERT_TRUE(pcmBefore && !pcmBefore->empty());

        TagEngine engine;
        engine.LoadGenreNames(0);
        TagRecord v1, v2, ape;
        ReadTagsByExtension(engine, FsPathOf(mp3), {1, 1, 0}, Text("mp3"), v1, v2, ape);
        EXPECT_EQ(v2.title, Text("Title"));
        EXPECT_EQ(v2.comment, Text("lame comment"));
        EXPECT_EQ(v2.picture.toStdString(), kOnePixelPng);
        EXPECT_EQ(v1.genre, "流行(Pop)"_t);
        v2.title = "新标题"_t;
        v2.artist = "歌手甲"_t;
        v2.comment = "中文备注"_t;
        v2.lyrics = "第一行"_t;
        v2.url = Text("http://zb.example/");
        v1.title = Text("New v1 title");
        ASSERT_TRUE(WriteTagsByExtension(engine, FsPathOf(mp3), {1, 1, 0}, Text("mp3"), v1, v2, ape));

        const auto inspected = tagtest::Run("mutagen-inspect", {mp3.string()});
        ASSERT_TRUE(inspected);
        ExpectContainsAll(
            *inspected,
            {"TIT2=新标题", "TPE1=歌手甲", "COMM==chi=中文备注", "USLT==chi=第一行",
             "WXXX=http://zb.example/", "TCON=Pop", "TRCK=3",
             // carried over
             "APIC=cover front,  (image/png, 69 bytes)", "TXXX=mood=calm", "COMM=described=eng=note text",
             "TPE2=Band 乐队", "WXXX=http://example.com/", "PRIV=", "POPM=a@b=5 200/255", "TSSE=LAME"},
            "mutagen-inspect");
        EXPECT_EQ(inspected->find("lame comment\nCOMM==eng"), std::string::npos);

        const auto eyed3 = tagtest::Run("eyeD3", {"--no-color", mp3.string()});
        ASSERT_TRUE(eyed3);
        ExpectContainsAll(
            *eyed3,
            {"ID3 v2.3", "title: 新标题", "artist: 歌手甲", "中文备注", "album artist: Band 乐队",
             "UserTextFrame: [Description: mood]", "FRONT_COVER Image: [Size: 69 bytes] [Type: image/png]",
             "[Description: described]"},
            "eyeD3");

        EXPECT_EQ(DecodedPcm(mp3), pcmBefore);
        TagRecord back1;
        ASSERT_TRUE(engine.ReadId3v1(FsPathOf(mp3), back1));
        EXPECT_EQ(back1.title, Text("New v1 title"));
    }
}

TEST(ToolFixtures, ANewPictureIsLabelledByItsFormat)
{
    REQUIRE_TOOLS("sox", "lame", "mutagen-inspect", "ffmpeg");
    TempDir dir;
    const fs::path mp3 = dir / "plain.mp3";
    ASSERT_TRUE(EncodeMp3(mp3, {"-b", "96"}));
    const auto pcmBefore = DecodedPcm(mp3);
    TagEngine engine;
    TagRecord record;
    record.picture = QByteArray(kOnePixelPng.data(), static_cast<qsizetype>(kOnePixelPng.size()));
    record.album = "专辑"_t;
    ASSERT_TRUE(engine.WriteId3v2(FsPathOf(mp3), record));
    const auto inspected = tagtest::Run("mutagen-inspect", {mp3.string()});
    ASSERT_TRUE(inspected);
    ExpectContainsAll(*inspected, {"APIC=cover front,  (image/png, 69 bytes)", "TALB=专辑"},
                      "mutagen-inspect");
    EXPECT_EQ(DecodedPcm(mp3), pcmBefore);
}

struct ProbedStream {
    double duration = 0;
    int sampleRate = 0, channels = 0, bitrate = 0;
    std::string version, layer, mode;
};

std::vector<std::string> SplitAt(const std::string& text, char separator)
{
    std::vector<std::string> out(1);
    for (char c : text) {
        if (c == separator)
            out.emplace_back();
        else
            out.back().push_back(c);
    }
    return out;
}

std::optional<ProbedStream> Probe(const fs::path& mp3)
{
    const auto ff = tagtest::Run(
        "ffprobe", {"-v", "error", "-select_streams", "a:0", "-show_entries",
                    "stream=sample_rate,channels,duration,bit_rate", "-of", "csv=p=0", mp3.string()});
    const auto mi = tagtest::Run(
        "mediainfo",
        {"--Inform=Audio;%Format_Version%|%Format_Profile%|%Format_Settings_Mode%", mp3.string()});
    if (!ff || !mi)
        return std::nullopt;
    const auto f = SplitAt(SplitAt(*ff, '\n')[0], ',');
    const auto m = SplitAt(SplitAt(*mi, '\n')[0], '|');
    if (f.size() < 4 || m.size() < 3)
        return std::nullopt;
    ProbedStream p;
    p.sampleRate = std::stoi(f[0]);
    p.channels = std::stoi(f[1]);
    p.duration = std::stod(f[2]);
    p.version = m[0];
    p.layer = m[1];
    p.mode = m[2];
    p.bitrate = static_cast<int>(std::lround(std::stod(f[3]) / 1000));
    return p;
}

TEST(ToolFixtures, StreamInformationAgreesWithFfprobeAndMediainfo)
{
    REQUIRE_TOOLS("sox", "lame", "ffprobe", "mediainfo");
    struct Case {
        const char* name;
        std::vector<std::string> lame;
        const char* modeName;
    } cases[] = {
        {"CBR with an Info header", {"-b", "128"}, "立体声(Joint)"},
        {"CBR without a VBR header", {"-t", "-b", "192", "-m", "s"}, "立体声"},
        {"VBR with a Xing header", {"-V", "4"}, "立体声(Joint)"},
        {"VBR behind an ID3v2 tag",
         {"-V", "6", "--tt", "x", "--add-id3v2", "--pad-id3v2-size", "5000"},
         "立体声(Joint)"},
        {"MPEG 2 mono", {"-m", "m", "-b", "64", "--resample", "22.05"}, "单声道"},
        {"MPEG 2.5 dual channel", {"-m", "d", "-b", "32", "--resample", "11.025"}, "双通道"},
    };
    TagEngine engine;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const fs::path mp3 = dir / "a.mp3";
        ASSERT_TRUE(EncodeMp3(mp3, c.lame));
        const auto probed = Probe(mp3);
        ASSERT_TRUE(probed);
        TagRecord r;
        ASSERT_TRUE(engine.ReadMpegInfo(FsPathOf(mp3), r));
        EXPECT_EQ(r.mpeg.ToUtf8(),
                  "MPEG " + probed->version.substr(probed->version.find(' ') + 1) + " " + probed->layer);
        EXPECT_EQ(r.sampleRate.ToUtf8(), std::to_string(probed->sampleRate));
        EXPECT_EQ(r.channels, Text::FromUtf8(c.modeName));
        EXPECT_EQ(r.channels == "单声道"_t ? 1 : 2, probed->channels);
        const int bitrate = std::stoi(r.bitrate.ToUtf8());
        EXPECT_NEAR(bitrate, probed->bitrate, probed->bitrate * 0.05) << r.bitrate.ToUtf8();
        EXPECT_LE(std::abs(SecondsOfHms(r.duration) - probed->duration), 1.0) << r.duration.ToUtf8();
    }
}

}  // namespace
