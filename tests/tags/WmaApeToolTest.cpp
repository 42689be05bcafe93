// Real files made by ffmpeg (WMA) and tagged by mutagen (WMA attributes, APEv2 on an MP3), and a
// hand-made Monkey's Audio header: what we read agrees with mutagen and exiftool, what we write
// shows our values and every value of theirs, and the audio stays the same. Each test is skipped
// when a tool it needs is missing.
#include "ApeBuilder.h"
#include "TagTestSupport.h"
#include "tags/TagDispatch.h"
#include "tags/TagEngine.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <cmath>

using namespace tagtest;
using namespace apetest;
namespace fs = std::filesystem;

namespace {

const std::string kPng = "\x89PNG\r\n\x1a\n a small picture";

// Runs a short Python program with mutagen on a file and parses what it prints as JSON.
QJsonObject MutagenJson(const std::string& python, const char* program, const fs::path& file,
                        const std::vector<std::string>& more = {})
{
    std::vector<std::string> args = {"-c", program, file.string()};
    args.insert(args.end(), more.begin(), more.end());
    const auto out = tagtest::Run(python, args);
    if (!out)
        return {};
    return QJsonDocument::fromJson(QByteArray::fromStdString(*out)).object();
}

QJsonObject ExiftoolJson(const fs::path& file)
{
    const auto out = tagtest::Run("exiftool", {"-j", "-b", "-a", file.string()});
    if (!out)
        return {};
    return QJsonDocument::fromJson(QByteArray::fromStdString(*out)).array().at(0).toObject();
}

std::string First(const QJsonObject& tags, const char* key)
{
    return tags.value(QString::fromUtf8(key)).toArray().at(0).toString().toStdString();
}

Text Hms(double seconds)
{
    const auto s = static_cast<long long>(seconds);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02lld:%02lld:%02lld", s / 3600, s / 60 % 60, s % 60);
    return Text::FromBytes(buffer, std::strlen(buffer));
}

const char* kDumpAsf = R"(
import sys, json, mutagen.asf as A
f = A.ASF(sys.argv[1])
out = {k: [v.value.hex() if isinstance(v.value, bytes) else str(v.value) for v in vs] for k, vs in f.tags.items()}
out['_codec'] = [f.info.codec_name]
out['_length'] = [repr(f.info.length)]
print(json.dumps(out))
)";

// ffmpeg's texts, then mutagen's attributes of every kind: a picture, a number, a GUID (kept in
// the header extension), names this program does not know.
bool MakeWma(const fs::path& wma, const fs::path& png, const std::string& python)
{
    WriteFileBytes(png, kPng);
    return tagtest::Run("ffmpeg", {"-v",
                                   "error",
                                   "-y",
                                   "-f",
                                   "lavfi",
                                   "-i",
                                   "sine=frequency=440:duration=1.5",
                                   "-ac",
                                   "2",
                                   "-c:a",
                                   "wmav2",
                                   "-b:a",
                                   "64k",
                                   "-metadata",
                                   "title=Title",
                                   "-metadata",
                                   "artist=Artist",
                                   "-metadata",
                                   "album=Album",
                                   "-metadata",
                                   "genre=Pop",
                                   "-metadata",
                                   "comment=a comment",
                                   "-metadata",
                                   "copyright=(c) me",
                                   wma.string()}) &&
           tagtest::Run(python, {"-c", R"(
import sys, struct, uuid, mutagen.asf as A
f = A.ASF(sys.argv[1])
png = open(sys.argv[2], 'rb').read()
f['WM/AlbumArtist'] = ['Band 乐队']
f['REPLAYGAIN_TRACK_GAIN'] = ['-6.5 dB']
f['WM/TrackNumber'] = [A.ASFDWordAttribute(12)]
f['WM/Year'] = ['2005']
f['Unknown/Number'] = [A.ASFDWordAttribute(7)]
f['WM/MediaClassPrimaryID'] = [A.ASFGUIDAttribute(uuid.UUID('D1607DBC-E323-4BE2-86A1-48A42A28441E').bytes_le)]
f['WM/Picture'] = [A.ASFByteArrayAttribute(struct.pack('<bI', 3, len(png)) + 'image/png'.encode('utf-16-le') + b'\0\0\0\0' + png)]
f.save()
)",
                                 wma.string(), png.string()});
}

TEST(WmaApeTools, WmaReadAgreesAndWriteKeepsTheirAttributes)
{
    REQUIRE_TOOLS("ffmpeg", "exiftool");
    const std::string python = MutagenPython();
    if (python.empty())
        GTEST_SKIP() << "python3 with mutagen is not installed";
    TempDir dir;
    const fs::path wma = dir / "song.wma";
    ASSERT_TRUE(MakeWma(wma, dir / "cover.png", python));
    const auto pcmBefore = DecodedPcm(wma);
    ASSERT_TRUE(pcmBefore && !pcmBefore->empty());
    const QJsonObject before = MutagenJson(python, kDumpAsf, wma);
    ASSERT_FALSE(before.isEmpty());
    const QJsonObject exif = ExiftoolJson(wma);

    TagEngine engine;
    TagRecord record, unused;
    ReadTagsByExtension(engine, FsPathOf(wma), {0, 0, 0}, Text("wma"), record, unused, unused);
    for (const auto& [field, key] :
         std::vector<std::pair<Text TagRecord::*, const char*>>{{&TagRecord::title, "Title"},
                                                                {&TagRecord::artist, "Author"},
                                                                {&TagRecord::album, "WM/AlbumTitle"},
                                                                {&TagRecord::genre, "WM/Genre"},
                                                                {&TagRecord::comment, "Description"},
                                                                {&TagRecord::copyright, "Copyright"},
                                                                {&TagRecord::track, "WM/TrackNumber"},
                                                                {&TagRecord::year, "WM/Year"},
                                                                {&TagRecord::encoder, "_codec"}})
        EXPECT_EQ((record.*field).ToUtf8(), First(before, key)) << key;
    EXPECT_EQ(record.duration, Hms(std::stod(First(before, "_length"))));
    EXPECT_EQ(record.picture.toStdString(), kPng);
    // exiftool names them its own way.
    EXPECT_EQ(record.title.ToUtf8(), exif.value(QStringLiteral("Title")).toString().toStdString());
    EXPECT_EQ(record.album.ToUtf8(), exif.value(QStringLiteral("AlbumTitle")).toString().toStdString());
    EXPECT_EQ(record.track.ToUtf8(), std::to_string(exif.value(QStringLiteral("TrackNumber")).toInt()));
    EXPECT_EQ(record.encoder.ToUtf8(), exif.value(QStringLiteral("AudioCodecName")).toString().toStdString());

    record.title = "新标题"_t;
    record.artist = "歌手甲"_t;
    record.lyrics = "第一行"_t;
    record.genre.clear();
    ASSERT_TRUE(WriteTagsByExtension(engine, FsPathOf(wma), {0, 0, 0}, Text("wma"), record, unused, unused));

    const QJsonObject after = MutagenJson(python, kDumpAsf, wma);
    ASSERT_FALSE(after.isEmpty());
    EXPECT_EQ(First(after, "Title"), "新标题");
    EXPECT_EQ(First(after, "Author"), "歌手甲");
    EXPECT_EQ(First(after, "WM/Lyrics"), "第一行");
    EXPECT_FALSE(after.contains(QStringLiteral("WM/Genre")));
    EXPECT_EQ(First(after, "WM/TrackNumber"), "12");
    for (const char* carried :
         {"WM/AlbumArtist", "REPLAYGAIN_TRACK_GAIN", "Unknown/Number", "WM/MediaClassPrimaryID", "WM/Picture",
          "WM/EncodingSettings", "Copyright", "Description", "WM/AlbumTitle"})
        EXPECT_EQ(after.value(QString::fromUtf8(carried)), before.value(QString::fromUtf8(carried)))
            << carried;
    EXPECT_EQ(First(after, "_length"), First(before, "_length"));

    const QJsonObject exifAfter = ExiftoolJson(wma);
    EXPECT_EQ(exifAfter.value(QStringLiteral("Title")).toString(), QStringLiteral("新标题"));
    EXPECT_EQ(exifAfter.value(QStringLiteral("FileLength")).toInt(),
              static_cast<int>(fs::file_size(wma)));  // the file properties state the new size
    EXPECT_FALSE(exifAfter.contains(QStringLiteral("Warning")))
        << exifAfter.value(QStringLiteral("Warning")).toString().toStdString();
    EXPECT_EQ(DecodedPcm(wma), pcmBefore);
}

const char* kDumpApe = R"(
import sys, json, mutagen.apev2 as A
t = A.APEv2(sys.argv[1])
print(json.dumps({k: [v.value.hex() if isinstance(v.value, bytes) else str(v)] for k, v in t.items()}))
)";

TEST(WmaApeTools, ApeOnMp3ReadAgreesAndWriteKeepsTheirItems)
{
    REQUIRE_TOOLS("sox", "lame", "ffmpeg");
    const std::string python = MutagenPython();
    if (python.empty())
        GTEST_SKIP() << "python3 with mutagen is not installed";
    TempDir dir;
    const fs::path mp3 = dir / "song.mp3";
    ASSERT_TRUE(EncodeMp3(mp3, {"-b", "128", "--tt", "v2 title", "--add-id3v2"}));
    WriteFileBytes(dir / "cover.png", kPng);
    // mutagen writes its APEv2 tag at the end (dropping the ID3v1 block); the ID3v1 block is then
    // put back after it.
    ASSERT_TRUE(tagtest::Run(python, {"-c", R"(
import sys, mutagen.apev2 as A
from mutagen.id3 import ID3
t = A.APEv2()
t['Title'] = 'Ape Title'
t['ARTIST'] = '歌手'
t['Album'] = 'Album'
t['Year'] = '2005'
t['Track'] = '4'
t['Album Artist'] = 'Band'
t['REPLAYGAIN_TRACK_GAIN'] = '-6.50 dB'
t['Cover Art (Front)'] = A.APEValue(b'cover.png\0' + open(sys.argv[2], 'rb').read(), A.BINARY)
t.save(sys.argv[1])
ID3(sys.argv[1]).save(v1=2)
)",
                                      mp3.string(), (dir / "cover.png").string()}));
    const auto pcmBefore = DecodedPcm(mp3);
    ASSERT_TRUE(pcmBefore && !pcmBefore->empty());
    const QJsonObject before = MutagenJson(python, kDumpApe, mp3);
    ASSERT_FALSE(before.isEmpty());

    TagEngine engine;
    TagRecord v1, v2, ape;
    ReadTagsByExtension(engine, FsPathOf(mp3), {1, 1, 1}, Text("mp3"), v1, v2, ape);
    EXPECT_EQ(v1.title, Text("v2 title"));
    EXPECT_EQ(ape.title.ToUtf8(), First(before, "Title"));
    EXPECT_EQ(ape.artist.ToUtf8(), First(before, "ARTIST"));
    EXPECT_EQ(ape.year.ToUtf8(), First(before, "Year"));
    EXPECT_EQ(ape.track.ToUtf8(), First(before, "Track"));
    EXPECT_EQ(ape.picture.toStdString(), kPng);

    ape.title = "新标题"_t;
    ape.album.clear();
    ape.comment = "备注"_t;
    ASSERT_TRUE(WriteTagsByExtension(engine, FsPathOf(mp3), {0, 0, 1}, Text("mp3"), v1, v2, ape));
    const QJsonObject after = MutagenJson(python, kDumpApe, mp3);
    EXPECT_EQ(First(after, "Title"), "新标题");
    EXPECT_EQ(First(after, "Comment"), "备注");
    EXPECT_EQ(First(after, "Artist"), "歌手");
    EXPECT_FALSE(after.contains(QStringLiteral("Album")));
    for (const char* carried : {"Album Artist", "REPLAYGAIN_TRACK_GAIN", "Cover Art (Front)"})
        EXPECT_EQ(after.value(QString::fromUtf8(carried)), before.value(QString::fromUtf8(carried)))
            << carried;

    TagRecord back1, back2, back3;
    ReadTagsByExtension(engine, FsPathOf(mp3), {1, 1, 1}, Text("mp3"), back1, back2, back3);
    EXPECT_EQ(back1, v1);
    EXPECT_EQ(back2, v2);
    EXPECT_EQ(back3.title, "新标题"_t);
    EXPECT_EQ(DecodedPcm(mp3), pcmBefore);
}

TEST(WmaApeTools, MonkeysAudioHeaderAgreesWithMutagen)
{
    const std::string python = MutagenPython();
    if (python.empty())
        GTEST_SKIP() << "python3 with mutagen is not installed";
    TempDir dir;
    const fs::path ape = dir / "a.ape";
    WriteFileBytes(ape, NewMacHeader(3990, 294912, 100000, 10, 16, 2, 44100) + std::string(500, '\x11') +
                            ApeTag({Item("Title", "t"), Item("Artist", "a")}));
    const QJsonObject info = MutagenJson(python, R"(
import sys, json, mutagen.monkeysaudio as M
f = M.MonkeysAudio(sys.argv[1])
i = f.info
print(json.dumps({'length': i.length, 'rate': i.sample_rate, 'channels': i.channels, 'bits': i.bits_per_sample,
                  'version': '%g' % i.version, 'title': str(f['Title'])}))
)",
                                         ape);
    ASSERT_FALSE(info.isEmpty());
    TagEngine engine;
    TagRecord r;
    ASSERT_TRUE(engine.ReadApe(FsPathOf(ape), r));
    EXPECT_EQ(r.duration, Text("00:01:02"));
    EXPECT_EQ(r.duration, Hms(info.value(QStringLiteral("length")).toDouble()));
    EXPECT_EQ(r.sampleRate.ToUtf8(), std::to_string(info.value(QStringLiteral("rate")).toInt()));
    EXPECT_EQ(r.bitrate.ToUtf8(), std::to_string(info.value(QStringLiteral("bits")).toInt()));
    EXPECT_EQ(info.value(QStringLiteral("channels")).toInt(), 2);
    EXPECT_EQ(r.channels, "立体声"_t);
    EXPECT_EQ(r.encoder.ToUtf8(),
              "Monkey's Audio " + info.value(QStringLiteral("version")).toString().toStdString());
    EXPECT_EQ(r.title.ToUtf8(), info.value(QStringLiteral("title")).toString().toStdString());
}

}  // namespace
