// Song files that other programs made (oggenc, flac, metaflac, eyeD3, ffmpeg), through the columns
// 曲目 (its preview names the file from the tags) and 曲目x (writes tags, undo gives the bytes back),
// with those programs and mutagen reading the result. Each test is skipped when a tool it needs is
// missing.
#include "batch/columns/TagEditSettings.h"
#include "batch/run/RunBatch.h"
#include "batch/undo/UndoEngine.h"
#include "batch/undo/UndoHistory.h"
#include "naming/rules/NameColumnSettings.h"
#include "support/BatchTestKit.h"
#include "support/ExternalTools.h"
#include "support/TempDir.h"
#include "tags/TagEngine.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>

using namespace batchtest;
using namespace tagtest;
namespace fs = std::filesystem;

namespace {

// The format tags ffprobe shows, by their names.
QJsonObject FfprobeTags(const fs::path& file)
{
    const auto out = tagtest::Run(
        "ffprobe", {"-v", "error", "-show_entries", "format_tags", "-of", "json", file.string()});
    if (!out)
        return {};
    return QJsonDocument::fromJson(QByteArray::fromStdString(*out))
        .object()
        .value(QStringLiteral("format"))
        .toObject()
        .value(QStringLiteral("tags"))
        .toObject();
}

std::string Tag(const QJsonObject& tags, const char* name)
{
    return tags.value(QString::fromUtf8(name)).toString().toStdString();
}

// The values of every "name=value" line whose name is `name` in any letter case.
std::vector<std::string> ValuesNamed(const std::string& lines, const std::string& name)
{
    std::vector<std::string> values;
    std::istringstream in(lines);
    std::string line;
    const auto lower = [](std::string s) {
        std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
        return s;
    };
    while (std::getline(in, line)) {
        const std::size_t equals = line.find('=');
        if (equals != std::string::npos && lower(line.substr(0, equals)) == lower(name))
            values.push_back(line.substr(equals + 1));
    }
    return values;
}

std::string HoursMinutesSeconds(double seconds)
{
    const auto s = static_cast<long long>(seconds);
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", s / 3600, s / 60 % 60, s % 60);
    return text;
}

class OtherToolsSongTagsTest : public testing::Test {
protected:
    void SetUp() override { hosts.services.Tags().LoadGenreNames(1); }

    // One and a half seconds of a stereo tone.
    fs::path Tone()
    {
        const fs::path wav = dir / "tone.wav";
        if (!fs::exists(wav)) {
            EXPECT_TRUE(
                tagtest::Run("ffmpeg", {"-v", "error", "-y", "-f", "lavfi", "-i",
                                        "sine=frequency=440:duration=1.5", "-ac", "2", wav.string()}));
        }
        return wav;
    }

    // What the 曲目 column's preview names the file with the template.
    std::string Preview(const fs::path& file, const char* templateText, bool id3v1First = false)
    {
        MemoryFileList list;
        AddRows(list, file.parent_path(), {file.filename().string()});
        BatchRequest request;
        request.settings =
            TagRenameSettings{.templateText = Text::FromUtf8(templateText), .preferId3v1 = id3v1First};
        RunBatch(hosts.services, request, list, BatchMode::Preview);
        return list.CellText(0, kColumnPreview).ToUtf8();
    }

    // Executes the 曲目x column on the file; the history holds the run for undo.
    void Execute(const fs::path& file, const TagEditSettings& settings)
    {
        list = std::make_unique<MemoryFileList>();
        AddRows(*list, file.parent_path(), {file.filename().string()});
        BatchRequest request;
        request.settings = settings;
        RunBatch(hosts.services, request, *list, BatchMode::Execute);
        EXPECT_EQ(list->CellText(0, kColumnPreview), "√"_t);
    }

    void UndoNewest()
    {
        ASSERT_FALSE(hosts.services.History().Empty());
        ASSERT_TRUE(UndoBatchRun(hosts.services, 1, *list));
    }

    TempDir dir;
    RecordingHosts hosts;
    std::unique_ptr<MemoryFileList> list;  // the rows of the last execution
};

// oggenc writes "title=", "artist="; flac -T keeps the case it is given. The preview reads them,
// a new artist replaces the old one whatever its case, the title the run leaves stays as it was.
TEST_F(OtherToolsSongTagsTest, LowerCaseCommentNamesOfOggencAndFlac)
{
    REQUIRE_TOOLS("ffmpeg", "oggenc", "vorbiscomment", "flac", "metaflac");
    REQUIRE_MUTAGEN(python);
    const fs::path wav = Tone();
    struct Case {
        const char* name;
        std::vector<std::string> make;  // the program and its arguments; the file's path follows
        std::vector<std::string> list;  // lists the comments as name=value lines; the path follows
    } cases[] = {
        {"song.ogg",
         {"oggenc", "-Q", "-t", "Title 歌", "-a", "Artist 人", wav.string(), "-o"},
         {"vorbiscomment", "-l"}},
        {"song.flac",
         {"flac", "-s", "-f", "-T", "title=Title 歌", "-T", "artist=Artist 人", wav.string(), "-o"},
         {"metaflac", "--export-tags-to=-"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = dir / c.name;
        std::vector<std::string> make(c.make.begin() + 1, c.make.end());
        make.push_back(file.string());
        ASSERT_TRUE(tagtest::Run(c.make[0], make));
        const std::string before = Read(file);

        EXPECT_EQ(Preview(file, "<歌手>-<歌名>"), "Artist 人-Title 歌" + file.extension().string());

        TagEditSettings settings;
        settings.artist = "新歌手"_t;
        Execute(file, settings);

        std::vector<std::string> args(c.list.begin() + 1, c.list.end());
        args.push_back(file.string());
        const auto listed = tagtest::Run(c.list[0], args);
        ASSERT_TRUE(listed);
        EXPECT_EQ(ValuesNamed(*listed, "artist"), std::vector<std::string>{"新歌手"}) << *listed;
        EXPECT_NE(listed->find("title=Title 歌"), std::string::npos) << "the title keeps its comment:\n"
                                                                     << *listed;
        const auto artists =
            tagtest::Run(python, {"-c",
                                  "import sys, json, mutagen\n"
                                  "print(json.dumps(mutagen.File(sys.argv[1]).tags.get('artist')))",
                                  file.string()});
        ASSERT_TRUE(artists);
        EXPECT_EQ(QJsonDocument::fromJson(QByteArray::fromStdString(*artists)).array().toVariantList(),
                  QVariantList{QString::fromUtf8("新歌手")});
        EXPECT_EQ(Preview(file, "<歌手>-<歌名>"), "新歌手-Title 歌" + file.extension().string());

        UndoNewest();
        EXPECT_EQ(Read(file), before);
    }
}

// An Ogg file with COMMENT, DESCRIPTION and two titles: 曲目 shows 备注, 描述 and the later title;
// 曲目x writing 备注 changes COMMENT only, clearing it removes COMMENT and keeps DESCRIPTION, and
// DESCRIPTION never stands in for the missing COMMENT.
TEST_F(OtherToolsSongTagsTest, OggCommentAndDescriptionAreTwoFields)
{
    REQUIRE_TOOLS("ffmpeg", "oggenc", "vorbiscomment");
    const fs::path file = dir / "song.ogg";
    ASSERT_TRUE(tagtest::Run("oggenc", {"-Q", Tone().string(), "-o", file.string()}));
    ASSERT_TRUE(
        tagtest::Run("vorbiscomment", {"-w", "-t", "TITLE=first", "-t", "COMMENT=old note", "-t",
                                       "DESCRIPTION=liner notes kept", "-t", "TITLE=second", file.string()}));
    EXPECT_EQ(Preview(file, "<备注>-<描述>-<歌名>"), "old note-liner notes kept-second.ogg");

    const auto listed = [&] {
        const auto out = tagtest::Run("vorbiscomment", {"-l", file.string()});
        EXPECT_TRUE(out);
        return out.value_or(std::string());
    };
    TagEditSettings settings;
    settings.comment = "新备注"_t;
    Execute(file, settings);
    std::string comments = listed();
    EXPECT_EQ(ValuesNamed(comments, "comment"), std::vector<std::string>{"新备注"}) << comments;
    EXPECT_EQ(ValuesNamed(comments, "description"), std::vector<std::string>{"liner notes kept"}) << comments;
    EXPECT_EQ(ValuesNamed(comments, "title"), (std::vector<std::string>{"first", "second"})) << comments;

    settings.comment = Text();
    Execute(file, settings);
    comments = listed();
    EXPECT_TRUE(ValuesNamed(comments, "comment").empty()) << comments;
    EXPECT_EQ(ValuesNamed(comments, "description"), std::vector<std::string>{"liner notes kept"}) << comments;
    EXPECT_EQ(Preview(file, "<描述>-<歌名>"), "liner notes kept-second.ogg");

    // Without a COMMENT, DESCRIPTION is still only 描述: 备注 is empty, and writing it adds COMMENT.
    EXPECT_EQ(Preview(file, "[<备注>]<描述>"), "[]liner notes kept.ogg");
    settings.comment = Text("again");
    Execute(file, settings);
    comments = listed();
    EXPECT_EQ(ValuesNamed(comments, "comment"), std::vector<std::string>{"again"}) << comments;
    EXPECT_EQ(ValuesNamed(comments, "description"), std::vector<std::string>{"liner notes kept"}) << comments;
}

// A PICTURE block whose header says length 0 (some taggers write so): read as block headers, its
// data (picture type 0, MIME type, width ...) looks like further STREAMINFO blocks. The stream
// properties are still those of the first block, as mutagen reads them.
TEST_F(OtherToolsSongTagsTest, FlacWithAZeroLengthPictureBlock)
{
    REQUIRE_TOOLS("ffmpeg", "flac", "metaflac");
    REQUIRE_MUTAGEN(python);
    const fs::path file = dir / "cover.flac", png = dir / "cover.png";
    ASSERT_TRUE(tagtest::Run("ffmpeg", {"-v", "error", "-y", "-f", "lavfi", "-i", "testsrc=s=64x64",
                                        "-frames:v", "1", png.string()}));
    ASSERT_TRUE(tagtest::Run("flac", {"-s", "-f", "-T", "TITLE=t", Tone().string(), "-o", file.string()}));
    ASSERT_TRUE(tagtest::Run("metaflac", {"--import-picture-from=0||||" + png.string(), file.string()}));
    std::string bytes = Read(file);
    std::size_t at = 4;
    while (at + 4 <= bytes.size() && (bytes[at] & 0x7F) != 6)
        at +=
            4 + (static_cast<unsigned char>(bytes[at + 1]) << 16 |
                 static_cast<unsigned char>(bytes[at + 2]) << 8 | static_cast<unsigned char>(bytes[at + 3]));
    ASSERT_LT(at + 4, bytes.size()) << "no PICTURE block";
    bytes.replace(at + 1, 3, std::string(3, '\0'));
    Write(file, bytes);

    const auto info = tagtest::Run(python, {"-c",
                                            "import sys, mutagen\n"
                                            "f = mutagen.File(sys.argv[1])\n"
                                            "print(f.info.sample_rate, f.info.length)",
                                            file.string()});
    ASSERT_TRUE(info);
    int sampleRate = 0;
    double length = 0;
    std::istringstream(*info) >> sampleRate >> length;
    ASSERT_EQ(sampleRate, 44100);
    EXPECT_EQ(Preview(file, "<频率> <时长> <歌名>"),
              std::to_string(sampleRate) + " " + HoursMinutesSeconds(length) + " t.flac");
}

// eyeD3 writes version 2.4: its year option goes into the release time, a recording date into the
// recording time. The preview shows the year as ffprobe reads it.
TEST_F(OtherToolsSongTagsTest, YearOfEyeD3Files)
{
    REQUIRE_TOOLS("ffmpeg", "ffprobe", "eyeD3");
    struct Case {
        const char* name;
        std::vector<std::string> options;
        const char* year;
    } cases[] = {
        {"release.mp3", {"-Y", "2019"}, "2019"},
        {"recorded.mp3", {"--recording-date", "2018-05-03"}, "2018"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = dir / c.name;
        ASSERT_TRUE(tagtest::Run(
            "ffmpeg", {"-v", "error", "-y", "-i", Tone().string(), "-c:a", "libmp3lame", file.string()}));
        std::vector<std::string> args = {"-Q", "--to-v2.4", "-t", "Song"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        args.push_back(file.string());
        ASSERT_TRUE(tagtest::Run("eyeD3", args));
        EXPECT_EQ(Tag(FfprobeTags(file), "date").substr(0, 4), c.year);
        EXPECT_EQ(Preview(file, "<年代> <歌名>"), std::string(c.year) + " Song.mp3");
    }
}

// ffmpeg repeats title and artist as attributes ("title", "Author") beside the content description:
// after a title write ffprobe and mutagen read the new title, the artist stays, undo gives the
// bytes back.
TEST_F(OtherToolsSongTagsTest, WmaOfFfmpegAfterATitleWrite)
{
    REQUIRE_TOOLS("ffmpeg", "ffprobe");
    REQUIRE_MUTAGEN(python);
    const fs::path file = dir / "song.wma";
    ASSERT_TRUE(tagtest::Run("ffmpeg", {"-v", "error", "-y", "-i", Tone().string(), "-c:a", "wmav2",
                                        "-metadata", "title=Old title", "-metadata", "artist=歌手",
                                        "-metadata", "comment=note", file.string()}));
    const std::string before = Read(file);
    EXPECT_EQ(Preview(file, "<歌手>-<歌名>"), "歌手-Old title.wma");

    TagEditSettings settings;
    settings.title = "新标题"_t;
    Execute(file, settings);

    const QJsonObject tags = FfprobeTags(file);
    EXPECT_EQ(Tag(tags, "title"), "新标题");
    EXPECT_EQ(Tag(tags, "artist"), "歌手");
    EXPECT_EQ(Tag(tags, "comment"), "note");
    const auto titles =
        tagtest::Run(python, {"-c",
                              "import sys, mutagen.asf as A\n"
                              "f = A.ASF(sys.argv[1])\n"
                              "print('|'.join(str(v) for k in f.tags.keys() if k.lower() == 'title' "
                              "for v in f.tags[k]))",
                              file.string()});
    ASSERT_TRUE(titles);
    EXPECT_EQ(*titles, "新标题\n");

    UndoNewest();
    EXPECT_EQ(Read(file), before);
}

// ffmpeg writes ID3v1 texts in UTF-8. Under V1 the preview reads them as ffprobe shows them (the
// ID3v2 tag taken off, so that ffprobe reads the ID3v1 block).
TEST_F(OtherToolsSongTagsTest, Id3v1OfFfmpegUnderV1)
{
    REQUIRE_TOOLS("ffmpeg", "ffprobe");
    struct Case {
        const char *title, *artist;
    } cases[] = {
        {"美丽的歌", "歌手"},
        {"Café del Mar", "乐队"},  // two-byte characters, in a block whose other text is UTF-8
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        const fs::path file = dir / "v1.mp3";
        ASSERT_TRUE(tagtest::Run("ffmpeg", {"-v", "error", "-y", "-i", Tone().string(), "-c:a", "libmp3lame",
                                            "-write_id3v1", "1", "-metadata", std::string("title=") + c.title,
                                            "-metadata", std::string("artist=") + c.artist, file.string()}));
        const std::string bytes = Read(file);
        const std::int64_t id3v2 = TagEngine::Id3v2TagSize(S(file));
        ASSERT_GT(id3v2, 0);
        Write(file, bytes.substr(static_cast<std::size_t>(id3v2)));
        const QJsonObject tags = FfprobeTags(file);
        ASSERT_EQ(Tag(tags, "title"), c.title);
        EXPECT_EQ(Preview(file, "<歌手>-<歌名>", true),
                  Tag(tags, "artist") + "-" + Tag(tags, "title") + ".mp3");
    }
}

}  // namespace
