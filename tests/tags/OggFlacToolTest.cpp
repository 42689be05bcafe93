// Real Ogg Vorbis and FLAC files made by oggenc, flac and metaflac: our reading agrees with
// mutagen, and after our write mutagen, vorbiscomment, ogginfo, metaflac and flac find the file
// sound, with our values and every comment and block we did not set, and the decoded audio is
// the same. Each test is skipped when a tool it needs is missing.
#include "TagTestSupport.h"
#include "tags/TagEngine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>

using namespace tagtest;
namespace fs = std::filesystem;

namespace {

// What mutagen makes of a file: its comments as "name=value" lines, and the stream.
struct MutagenView {
    std::vector<std::string> comments;
    std::map<std::string, std::string> last;  // upper-case name -> last value
    double length = 0;
    int sampleRate = 0, channels = 0;
    int pictures = 0;
};

std::optional<MutagenView> InspectWithMutagen(const std::string& python, const fs::path& file)
{
    const auto out = tagtest::Run(python, {"-c",
                                           "import sys, mutagen\n"
                                           "f = mutagen.File(sys.argv[1])\n"
                                           "print('%r %d %d %d' % (f.info.length, f.info.sample_rate, "
                                           "f.info.channels, len(getattr(f, 'pictures', []))))\n"
                                           "for k, v in f.tags: print(k + '=' + v.replace('\\n', ' '))\n",
                                           file.string()});
    if (!out)
        return std::nullopt;
    std::istringstream lines(*out);
    std::string line;
    MutagenView view;
    std::getline(lines, line);
    std::istringstream stream(line);
    stream >> view.length >> view.sampleRate >> view.channels >> view.pictures;
    while (std::getline(lines, line)) {
        view.comments.push_back(line);
        const std::size_t equals = line.find('=');
        std::string name = line.substr(0, equals);
        for (char& c : name)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        view.last[name] = line.substr(equals + 1);
    }
    return view;
}

// The fields the reader fills, as mutagen names them in any letter case; of two comments of one
// field the last counts, as each is assigned in turn.
void ExpectReadingAgrees(const TagRecord& record, const MutagenView& view,
                         const std::vector<std::pair<const char*, Text TagRecord::*>>& fields)
{
    for (const auto& [name, field] : fields) {
        const auto found = view.last.find(name);
        EXPECT_EQ((record.*field).ToUtf8(), found == view.last.end() ? std::string() : found->second) << name;
    }
    EXPECT_EQ(record.sampleRate.ToUtf8(), std::to_string(view.sampleRate));
    EXPECT_EQ(record.channels, view.channels == 1 ? "单声道"_t : "立体声"_t);
    EXPECT_EQ(SecondsOfHms(record.duration), static_cast<int>(view.length));
}

// The values a test writes: Chinese text, and a lyrics text long enough to need pages of its own.
TagRecord EditedRecord(TagRecord record, std::size_t lyricsSize)
{
    record.title = "新标题"_t;
    record.artist = "歌手甲"_t;
    record.comment = "中文备注"_t;
    record.year = Text("2024");
    record.lyrics = Text::FromBytes(std::string(lyricsSize, 'L'));
    return record;
}

std::optional<std::string> Sha(const fs::path& file)
{
    return DecodedPcm(file);
}

TEST(OggFlacTools, OggReadingAgreesWithMutagenAndOurWriteKeepsTheRest)
{
    REQUIRE_TOOLS("sox", "oggenc", "vorbiscomment", "ogginfo", "ffmpeg");
    REQUIRE_MUTAGEN(python);
    const auto wav = SampleWav();
    for (const std::size_t lyricsSize : {std::size_t{20}, std::size_t{150000}}) {
        SCOPED_TRACE(lyricsSize > 1000 ? "comment header grows past one page" : "small comment header");
        TempDir dir;
        const fs::path ogg = dir / "song.ogg";
        WriteFileBytes(dir / "cover.png", kOnePixelPng);
        ASSERT_TRUE(tagtest::Run("oggenc", {"-Q",
                                            "-q",
                                            "1",
                                            "-c",
                                            "TITLE=Title",
                                            "-c",
                                            "ARTIST=Artist",
                                            "-c",
                                            "ALBUM=专辑",
                                            "-c",
                                            "DATE=1999",
                                            "-c",
                                            "TRACKNUMBER=3",
                                            "-c",
                                            "GENRE=Pop",
                                            "-c",
                                            "ALBUMARTIST=Band 乐队",
                                            "-c",
                                            "REPLAYGAIN_TRACK_GAIN=-3.20 dB",
                                            "-c",
                                            "title=lower case",
                                            "-c",
                                            "PERFORMER=Player",
                                            "-c",
                                            "DESCRIPTION=liner notes kept",
                                            "-c",
                                            "ENCODER=by hand",
                                            "-o",
                                            ogg.string(),
                                            wav.string()}));
        // A cover picture in the comments, as other programs store it.
        const auto picture = tagtest::Run(
            python,
            {"-c",
             "import sys, base64\n"
             "from mutagen.flac import Picture\n"
             "from mutagen.oggvorbis import OggVorbis\n"
             "p = Picture(); p.type = 3; p.mime = 'image/png'; p.data = open(sys.argv[2], 'rb').read()\n"
             "f = OggVorbis(sys.argv[1])\n"
             "f['METADATA_BLOCK_PICTURE'] = [base64.b64encode(p.write()).decode()]\n"
             "f.save()\n",
             ogg.string(), (dir / "cover.png").string()});
        ASSERT_TRUE(picture);
        const auto pcmBefore = Sha(ogg);
        ASSERT_TRUE(pcmBefore && !pcmBefore->empty());

        TagEngine engine;
        TagRecord record;
        ASSERT_TRUE(engine.ReadOgg(FsPathOf(ogg), record));
        const auto before = InspectWithMutagen(python, ogg);
        ASSERT_TRUE(before);
        ExpectReadingAgrees(record, *before,
                            {{"TITLE", &TagRecord::title},
                             {"ARTIST", &TagRecord::artist},
                             {"ALBUM", &TagRecord::album},
                             {"DATE", &TagRecord::year},
                             {"TRACKNUMBER", &TagRecord::track},
                             {"GENRE", &TagRecord::genre},
                             {"PERFORMER", &TagRecord::performer},
                             {"DESCRIPTION", &TagRecord::description}});
        EXPECT_EQ(record.title, Text("lower case"));  // the later of the two titles
        EXPECT_EQ(record.description, Text("liner notes kept"));
        EXPECT_EQ(record.comment, Text());  // DESCRIPTION is not the comment

        ASSERT_TRUE(engine.WriteOgg(FsPathOf(ogg), EditedRecord(record, lyricsSize)));

        const auto after = InspectWithMutagen(python, ogg);
        ASSERT_TRUE(after);
        EXPECT_NEAR(after->length, before->length, 1e-9);
        EXPECT_EQ(after->last.at("METADATA_BLOCK_PICTURE"), before->last.at("METADATA_BLOCK_PICTURE"));
        std::string all;
        for (const auto& c : after->comments)
            all += c + "\n";
        ExpectContainsAll(all,
                          {"TITLE=新标题\n", "ARTIST=歌手甲\n", "COMMENT=中文备注\n", "DATE=2024\n",
                           "LYRICS=" + std::string(lyricsSize, 'L') + "\n",
                           // carried over
                           "ALBUM=专辑\n", "TRACKNUMBER=3\n", "GENRE=Pop\n", "ALBUMARTIST=Band 乐队\n",
                           "REPLAYGAIN_TRACK_GAIN=-3.20 dB\n", "PERFORMER=Player\n", "ENCODER=by hand\n",
                           "DESCRIPTION=liner notes kept\n", "METADATA_BLOCK_PICTURE="},
                          "mutagen");
        // The new title replaced both old ones, whatever their names' case.
        EXPECT_EQ(all.find("TITLE=Title"), std::string::npos);
        EXPECT_EQ(all.find("title=lower case"), std::string::npos);

        const auto listed = tagtest::Run("vorbiscomment", {"-l", ogg.string()});
        ASSERT_TRUE(listed);
        ExpectContainsAll(*listed, {"TITLE=新标题", "ALBUMARTIST=Band 乐队"}, "vorbiscomment");
        EXPECT_EQ(listed->find("title="), std::string::npos) << *listed;
        const auto checked = tagtest::Run("ogginfo", {ogg.string()});
        ASSERT_TRUE(checked) << "ogginfo failed";
        EXPECT_EQ(checked->find("WARNING"), std::string::npos) << *checked;
        EXPECT_EQ(checked->find("ERROR"), std::string::npos) << *checked;
        EXPECT_EQ(Sha(ogg), pcmBefore);
    }
}

enum class Padding { Kept, None };

TEST(OggFlacTools, FlacReadingAgreesWithMutagenAndOurWriteKeepsTheRest)
{
    REQUIRE_TOOLS("sox", "flac", "metaflac", "ffmpeg");
    REQUIRE_MUTAGEN(python);
    const auto wav = SampleWav();
    for (const Padding padding : {Padding::Kept, Padding::None}) {
        SCOPED_TRACE(padding == Padding::Kept ? "with a PADDING block" : "without padding");
        TempDir dir;
        const fs::path flac = dir / "song.flac";
        WriteFileBytes(dir / "cover.png", kOnePixelPng);
        ASSERT_TRUE(tagtest::Run("flac", {"-s",
                                          "-f",
                                          padding == Padding::Kept ? "--padding=8192" : "--no-padding",
                                          "-T",
                                          "TITLE=Title",
                                          "-T",
                                          "Artist=Artist",
                                          "-T",
                                          "ALBUM=专辑",
                                          "-T",
                                          "DATE=1999",
                                          "-T",
                                          "TRACKNUMBER=3",
                                          "-T",
                                          "GENRE=Pop",
                                          "-T",
                                          "URL=http://example.com/",
                                          "-T",
                                          "ALBUMARTIST=Band 乐队",
                                          "-T",
                                          "artist=lower case",
                                          "-T",
                                          "DISCNUMBER=1",
                                          "-o",
                                          flac.string(),
                                          wav.string()}));
        ASSERT_TRUE(tagtest::Run(
            "metaflac",
            {"--add-replay-gain", "--import-picture-from=" + (dir / "cover.png").string(), flac.string()}));
        const auto pcmBefore = Sha(flac);
        ASSERT_TRUE(pcmBefore && !pcmBefore->empty());
        const auto sizeBefore = fs::file_size(flac);

        TagEngine engine;
        TagRecord record;
        ASSERT_TRUE(engine.ReadFlac(FsPathOf(flac), record));
        const auto before = InspectWithMutagen(python, flac);
        ASSERT_TRUE(before);
        ExpectReadingAgrees(record, *before,
                            {{"TITLE", &TagRecord::title},
                             {"ALBUM", &TagRecord::album},
                             {"DATE", &TagRecord::year},
                             {"TRACKNUMBER", &TagRecord::track},
                             {"GENRE", &TagRecord::genre},
                             {"URL", &TagRecord::url}});
        EXPECT_EQ(record.artist, Text("lower case"));  // the later of the two artists
        EXPECT_EQ(record.encoder, Text("Free Lossless Audio Codec(reference libFLAC 1.4.2 20221022)"));

        ASSERT_TRUE(engine.WriteFlac(FsPathOf(flac), EditedRecord(record, 2000)));
        if (padding == Padding::Kept) {
            EXPECT_EQ(fs::file_size(flac), sizeBefore);  // the padding took up the change
        }

        const auto after = InspectWithMutagen(python, flac);
        ASSERT_TRUE(after);
        EXPECT_EQ(after->pictures, 1);
        std::string all;
        for (const auto& c : after->comments)
            all += c + "\n";
        ExpectContainsAll(all,
                          {"TITLE=新标题\n", "ARTIST=歌手甲\n", "COMMENT=中文备注\n", "DATE=2024\n",
                           "ALBUM=专辑\n", "TRACKNUMBER=3\n", "GENRE=Pop\n", "URL=http://example.com/\n",
                           "ALBUMARTIST=Band 乐队\n", "DISCNUMBER=1\n", "REPLAYGAIN_TRACK_GAIN="},
                          "mutagen");
        EXPECT_EQ(all.find("Artist=Artist"), std::string::npos);
        EXPECT_EQ(all.find("artist=lower case"), std::string::npos);

        const auto listed = tagtest::Run("metaflac", {"--list", flac.string()});
        ASSERT_TRUE(listed) << "metaflac --list failed";
        ExpectContainsAll(
            *listed,
            {"type: 0 (STREAMINFO)", "type: 4 (VORBIS_COMMENT)", "type: 6 (PICTURE)",
             "vendor string: reference libFLAC 1.4.2 20221022", "TITLE=新标题", "REPLAYGAIN_ALBUM_PEAK="},
            "metaflac");
        EXPECT_EQ(listed->find("type: 1 (PADDING)") != std::string::npos, padding == Padding::Kept);
        EXPECT_TRUE(tagtest::Run("flac", {"-t", "-s", flac.string()})) << "flac -t failed";
        EXPECT_EQ(Sha(flac), pcmBefore);
    }
}

// Ogg files whose stream is not Vorbis: read without harm, never written.
TEST(OggFlacTools, OggWriterRefusesOtherCodecs)
{
    REQUIRE_TOOLS("sox", "ffmpeg", "flac");
    const auto wav = SampleWav();
    TempDir dir;
    struct Case {
        const char* name;
        std::string program;
        std::vector<std::string> args;
    } cases[] = {
        {"Opus", "ffmpeg", {"-v", "error", "-i", wav.string(), "-c:a", "libopus", "-f", "ogg"}},
        {"Speex",
         "ffmpeg",
         {"-v", "error", "-i", wav.string(), "-ar", "16000", "-c:a", "libspeex", "-f", "ogg"}},
        {"Theora",
         "ffmpeg",
         {"-v", "error", "-f", "lavfi", "-i", "testsrc=duration=1:size=64x48:rate=5", "-c:v", "libtheora",
          "-f", "ogg"}},
        {"Theora with Vorbis",
         "ffmpeg",
         {"-v", "error", "-f", "lavfi", "-i", "testsrc=duration=1:size=64x48:rate=5", "-i", wav.string(),
          "-c:v", "libtheora", "-c:a", "libvorbis", "-shortest", "-f", "ogg"}},
        {"FLAC", "flac", {"-s", "--ogg", wav.string(), "-o"}},
    };
    TagEngine engine;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path ogg = dir / (std::string(c.name) + ".ogg");
        auto args = c.args;
        if (c.program == "ffmpeg")
            args.insert(args.begin(), "-y");
        args.push_back(ogg.string());
        if (!tagtest::Run(c.program, args)) {
            std::cout << "skipped: " << c.name << " could not be made here\n";
            continue;
        }
        const std::string bytes = ReadFileBytes(ogg);
        TagRecord record;
        EXPECT_TRUE(engine.ReadOgg(FsPathOf(ogg), record));
        record.title = Text("x");
        EXPECT_FALSE(engine.WriteOgg(FsPathOf(ogg), record));
        EXPECT_EQ(ReadFileBytes(ogg), bytes);
    }
}

}  // namespace
