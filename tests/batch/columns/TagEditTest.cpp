// The column 曲目x on real MP3 files: what each mode does to the three tag versions, what the
// preview says, and the undo of a write.
#include "batch/columns/TagEditOperation.h"
#include "core/image/ImageFormat.h"
#include "support/BatchTestKit.h"
#include "support/TempDir.h"
#include "tags/TagEngine.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

using namespace batchtest;

namespace {

std::string BigEndian32(std::uint32_t v)
{
    return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
            static_cast<char>(v)};
}

std::string TextFrame(const std::string& id, const std::string& text)
{
    return id + BigEndian32(static_cast<std::uint32_t>(text.size() + 1)) + std::string(2, '\0') +
           std::string(1, '\0') + text;
}

std::string Id3v2Tag(const std::string& frames)
{
    const auto size = static_cast<std::uint32_t>(frames.size());
    std::string header = std::string("ID3\x03\x00\x00", 6);
    for (int shift : {21, 14, 7, 0})
        header += static_cast<char>((size >> shift) & 0x7F);
    return header + frames;
}

std::string Id3v1Block(const std::string& title, const std::string& artist)
{
    std::string block(128, '\0');
    block.replace(0, 3, "TAG");
    block.replace(3, title.size(), title);
    block.replace(33, artist.size(), artist);
    block[127] = '\xFF';
    return block;
}

// MPEG 1 Layer III frames of 128 kbit/s at 44100 Hz, silent.
std::string Frames(int count)
{
    std::string frame = std::string("\xFF\xFB\x90\x64", 4) + std::string(413, '\0');
    std::string all;
    for (int i = 0; i < count; ++i)
        all += frame;
    return all;
}

class TagEditTest : public testing::Test {
protected:
    TagEditTest() { engine.LoadGenreNames(1); }

    // An MP3 file with an ID3v2 title and artist and an ID3v1 title and artist.
    std::filesystem::path Mp3(const std::string& name, const std::string& v2Title = "v2 title",
                              const std::string& v1Title = "v1 title")
    {
        const auto path = dir / name;
        Write(path, Id3v2Tag(TextFrame("TIT2", v2Title) + TextFrame("TPE1", "v2 artist")) + Frames(3) +
                        Id3v1Block(v1Title, "v1 artist"));
        return path;
    }

    TagEditResult Apply(const TagEditSettings& settings, const std::filesystem::path& path, bool preview)
    {
        const Text name = Text::FromFsName(path.filename().string());
        TagEditFile file{P(path), S(path), P(path.parent_path()), Text()};
        const std::string ext = path.extension().string();
        file.extension = Text::FromFsName(ext.empty() ? ext : ext.substr(1));
        // Placeholders as a stand-in: "<name>" is the file's name.
        const auto expand = [&](const Text& t) {
            Text out = t;
            if (const auto at = out.find(Text("<name>")); at != Text::npos)
                out = out.substr(0, at) + name + out.substr(at + 6);
            return out;
        };
        return ApplyTagEditToFile(settings, file, preview, expand, engine);
    }

    std::array<TagRecord, 3> Read(const std::filesystem::path& path, TagVersionFlags flags = {1, 1, 1})
    {
        std::array<TagRecord, 3> r;
        ReadTagsByExtension(engine, S(path), flags, Text("mp3"), r[0], r[1], r[2]);
        return r;
    }

    TempDir dir;
    TagEngine engine;
};

TEST_F(TagEditTest, WritingFieldsPreviewsWhatExecuteWritesAndUndoGivesEveryByteBack)
{
    const auto path = Mp3("a.mp3");
    const std::string before = batchtest::Read(path);
    TagEditSettings s;
    s.artist = Text("by <name>");
    s.year = Text("2009");
    s.versionFlags = {1, 1, 1};  // the file has no APEv2 tag yet

    const TagEditResult preview = Apply(s, path, true);
    EXPECT_EQ(preview.preview, "<歌手：by a.mp3><年代：2009>"_t);
    EXPECT_EQ(preview.status, TagEditStatus::LeftAlone);
    EXPECT_EQ(batchtest::Read(path), before);  // a preview changes nothing

    const TagEditResult written = Apply(s, path, false);
    ASSERT_EQ(written.status, TagEditStatus::Written);
    for (const TagRecord& r : Read(path)) {
        EXPECT_EQ(r.artist, Text("by a.mp3"));
        EXPECT_EQ(r.year, Text("2009"));
    }
    EXPECT_EQ(Read(path)[kId3v2].title, Text("v2 title"));  // what is not ticked stays

    ASSERT_TRUE(written.undo);
    EXPECT_EQ(written.undo->fsPath, S(path));
    ASSERT_TRUE(ReverseSplices(written.undo->fsPath, written.undo->splices));
    EXPECT_EQ(batchtest::Read(path), before);
}

TEST_F(TagEditTest, TheEnabledVersionsAloneAreReadAndWritten)
{
    struct Case {
        const char* what;
        TagVersionFlags flags;
        Text v1Title, v2Title;
        TagEditStatus status;
    };
    const Case cases[] = {
        {"ID3v2 only", {0, 1, 0}, Text("v1 title"), Text(), TagEditStatus::Written},
        {"ID3v1 only", {1, 0, 0}, Text(), Text("v2 title"), TagEditStatus::Written},
        {"none: left alone", {0, 0, 0}, Text("v1 title"), Text("v2 title"), TagEditStatus::LeftAlone},
    };
    for (const Case& c : cases) {
        const auto path = Mp3("b.mp3");
        TagEditSettings s;
        s.title = Text();  // ticked with an empty text: the title is emptied
        s.versionFlags = c.flags;
        const TagEditResult result = Apply(s, path, false);
        EXPECT_EQ(result.status, c.status) << c.what;
        const auto r = Read(path);
        EXPECT_EQ(r[kId3v1].title, c.v1Title) << c.what;
        EXPECT_EQ(r[kId3v2].title, c.v2Title) << c.what;
        EXPECT_EQ(r[kApeV2], TagRecord()) << c.what;
    }
}

TEST_F(TagEditTest, FieldsMp3FilesCannotHoldChangeNothingInThem)
{
    const auto path = Mp3("c.mp3");
    const std::string before = batchtest::Read(path);
    TagEditSettings s;
    s.description = Text("words");
    s.performer = Text("player");
    const TagEditResult result = Apply(s, path, false);
    EXPECT_EQ(result.status, TagEditStatus::LeftAlone);  // never √ for a file left as it was
    EXPECT_FALSE(result.undo);
    EXPECT_EQ(batchtest::Read(path), before);
}

TEST_F(TagEditTest, APictureIsStoredAsJpegAndAJpegByteForByte)
{
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    Write(dir / "cover.png", png.toStdString());
    const std::string jpegBytes = std::string("\xFF\xD8\xFF\xE0", 4) + "not decoded";
    Write(dir / "cover.jpg", jpegBytes);

    const auto path = Mp3("d.mp3");
    TagEditSettings s;
    s.versionFlags = {0, 1, 0};
    s.picturePath = Text("cover.jpg");  // relative: beside the file
    EXPECT_EQ(Apply(s, path, true).preview, "<图片："_t + P(dir / "cover.jpg") + Text(">"));
    ASSERT_EQ(Apply(s, path, false).status, TagEditStatus::Written);
    EXPECT_EQ(Read(path)[kId3v2].picture.toStdString(), jpegBytes);

    s.picturePath = P(dir / "cover.png");
    ASSERT_EQ(Apply(s, path, false).status, TagEditStatus::Written);
    const QByteArray stored = Read(path)[kId3v2].picture;
    EXPECT_TRUE(stored.startsWith("\xFF\xD8")) << "re-encoded as JPEG";
    EXPECT_EQ(QImage::fromData(stored).size(), QSize(4, 4));
}

TEST_F(TagEditTest, LyricsFromAFileOrAsTyped)
{
    Write(dir / "words" / "e.lrc",
          "\xEF\xBB\xBF"
          "la la");
    const auto path = Mp3("e.mp3");
    TagEditSettings s;
    s.versionFlags = {0, 1, 0};
    s.lyrics = Text("words/e.lrc");
    EXPECT_EQ(Apply(s, path, true).preview, "<歌词："_t + P(dir / "words" / "e.lrc") + Text(">"));
    Apply(s, path, false);
    EXPECT_EQ(Read(path)[kId3v2].lyrics, Text("la la"));

    s.lyricsFromFile = false;
    s.lyrics = "typed <name>"_t;  // fixed text: no placeholders
    EXPECT_EQ(Apply(s, path, true).preview, "<歌词：typed <name>>"_t);
}

TEST_F(TagEditTest, ConvertingChangesTheTickedFieldsOfEachEnabledVersion)
{
    const auto path = Mp3("f.mp3", "two title", "one title");
    TagEditSettings s;
    s.mode = TagEditMode::Convert;
    s.title = "真"_t;
    s.caseMode = LetterCase::Upper;
    s.versionFlags = {1, 1, 0};
    EXPECT_EQ(Apply(s, path, true).preview, "【ID3v1】<歌名：ONE TITLE>【ID3v2】<歌名：TWO TITLE>"_t);
    Apply(s, path, false);
    const auto r = Read(path);
    EXPECT_EQ(r[kId3v1].title, Text("ONE TITLE"));
    EXPECT_EQ(r[kId3v2].title, Text("TWO TITLE"));
    EXPECT_EQ(r[kId3v2].artist, Text("v2 artist"));
}

TEST_F(TagEditTest, CopyingBetweenVersions)
{
    struct Case {
        const char* what;
        TagCopyCommand command;
        bool keepExisting;
        Mp3TagVersion source, target;
        Text v1Title, v2Title, v1Artist, v2Artist;
    };
    // ID3v1: title "one", artist "v1 artist"; ID3v2: title "two", no artist.
    const Case cases[] = {
        {"copy", TagCopyCommand::Copy, false, kId3v1, kId3v2, Text("one"), Text("one"), Text("v1 artist"),
         Text("v1 artist")},
        {"copy keeping data", TagCopyCommand::Copy, true, kId3v1, kId3v2, Text("one"), Text("two"),
         Text("v1 artist"), Text("v1 artist")},
        {"swap", TagCopyCommand::Swap, false, kId3v1, kId3v2, Text("two"), Text("one"), Text(),
         Text("v1 artist")},
        {"swap with itself", TagCopyCommand::Swap, false, kId3v2, kId3v2, Text("one"), Text("two"),
         Text("v1 artist"), Text()},
        {"complement", TagCopyCommand::Complement, false, kId3v2, kId3v1, Text("one"), Text("two"),
         Text("v1 artist"), Text("v1 artist")},
    };
    for (const Case& c : cases) {
        const auto path = dir / "g.mp3";
        Write(path, Id3v2Tag(TextFrame("TIT2", "two")) + Frames(2) + Id3v1Block("one", "v1 artist"));
        TagEditSettings s;
        s.mode = TagEditMode::CopyVersions;
        s.command = c.command;
        s.keepExisting = c.keepExisting;
        s.sourceVersion = c.source;
        s.targetVersion = c.target;
        s.versionFlags = {0, 0, 0};
        s.versionFlags[c.target] = 1;
        if (c.command != TagCopyCommand::Copy)
            s.versionFlags[c.source] = 1;
        Apply(s, path, false);
        const auto r = Read(path);
        EXPECT_EQ(r[kId3v1].title, c.v1Title) << c.what;
        EXPECT_EQ(r[kId3v2].title, c.v2Title) << c.what;
        EXPECT_EQ(r[kId3v1].artist, c.v1Artist) << c.what;
        EXPECT_EQ(r[kId3v2].artist, c.v2Artist) << c.what;
    }
}

TEST_F(TagEditTest, CopyingPassesOverOtherFilesAndOtherFilesFailToBeWritten)
{
    Write(dir / "h.flac", "fLaC not really");
    Write(dir / "h.txt", "text");
    TagEditSettings copy;
    copy.mode = TagEditMode::CopyVersions;
    for (const bool preview : {true, false}) {
        const TagEditResult r = Apply(copy, dir / "h.flac", preview);
        EXPECT_TRUE(r.preview.empty());
        EXPECT_EQ(r.status, TagEditStatus::LeftAlone);
    }
    TagEditSettings write;
    write.artist = Text("x");
    EXPECT_EQ(Apply(write, dir / "h.txt", true).preview, "<歌手：x>"_t);
    const TagEditResult failed = Apply(write, dir / "h.txt", false);
    EXPECT_EQ(failed.status, TagEditStatus::Failed);
    EXPECT_FALSE(failed.failureReason.empty());
    EXPECT_FALSE(failed.undo);
    EXPECT_EQ(batchtest::Read(dir / "h.txt"), "text");
}

}  // namespace
