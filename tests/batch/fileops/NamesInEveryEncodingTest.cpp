// Every column whose templates name another file than the row's own, on rows named in UTF-8
// Chinese, GBK Chinese, UTF-8 with accents and an emoji, and bytes that neither reads, in a UTF-8
// and in a GBK folder: the other file the template names is the real one beside the row, and
// what the run makes is on disk where the preview said, under the name it showed.
#include "batch/columns/ClassifySettings.h"
#include "batch/columns/ImageSettings.h"
#include "batch/columns/ShortcutSettings.h"
#include "batch/columns/TagEditSettings.h"
#include "batch/fileops/CreateSettings.h"
#include "batch/fileops/PathTransferSettings.h"
#include "batch/fileops/SplitMergeSettings.h"
#include "batch/run/RunBatch.h"
#include "core/config/ConfigStore.h"
#include "core/files/FolderNaming.h"
#include "core/text/PathParts.h"
#include "naming/rules/NameColumnSettings.h"
#include "naming/store/PlaceholderPersistence.h"
#include "platform/FsPath.h"
#include "platform/QtPath.h"
#include "platform/ShellLinkReader.h"
#include "platform/ShellLinkWriter.h"
#include "support/BatchTestKit.h"
#include "support/Mp3Files.h"
#include "support/PictureBytes.h"
#include "support/TempDir.h"
#include "support/TextPrinting.h"
#include "tags/TagDispatch.h"
#include "tags/TagEngine.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QImageReader>

#include <functional>
#include <set>

using namespace batchtest;
namespace fs = std::filesystem;

namespace {

struct Named {
    const char* label;
    std::string bytes;
};

const Named kNames[] = {
    {"UTF-8 Chinese", "歌曲"},
    {"GBK Chinese", "\xB8\xE8\xC7\xFA"},  // 歌曲
    {"UTF-8 accents and an emoji", "café😀"},
    {"bytes neither reads", "a\xFF\xFEz"},
};

const Named kFolders[] = {
    {"UTF-8 folder", "文件夹"}, {"GBK folder", "\xCE\xC4\xBC\xFE\xBC\xD0"},  // 文件夹
};

// Every path below `root`, by its bytes.
std::set<std::string> ItemsBelow(const fs::path& root)
{
    std::set<std::string> items;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        items.insert(entry.path().string());
    return items;
}

// How the list shows the item at these bytes.
Text Shown(const std::string& fsPath)
{
    return FsPathTextInFolders(fsPath);
}

QSize PictureSize(const std::string& fsPath)
{
    const platform::QtPath path(fsPath);
    return QImageReader(path.FileName()).size();
}

// One row of a case: the folder (by its bytes) and the name the row's file has.
class NamesInEveryEncoding : public testing::Test {
protected:
    NamesInEveryEncoding()
    {
        ConfigStore empty;  // the default placeholder definitions
        empty.Open(Text("unused.ini"), 1);
        PersistPlaceholderStore(hosts.services.Engine().Store(), empty, 0);
        hosts.services.Tags().LoadGenreNames(1);
    }

    // A fresh folder for one case, named `folderBytes`, holding `files` (name -> bytes).
    std::string Folder(const std::string& folderBytes, const std::map<std::string, std::string>& files)
    {
        fs::remove_all(work);
        const fs::path folder = work / folderBytes;
        fs::create_directories(folder);
        for (const auto& [name, bytes] : files)
            Write(folder / name, bytes);
        return folder.string();
    }

    // Previews, then executes the settings on one row; gives the preview cell.
    Text PreviewAndRun(const ColumnSettings& settings, const std::string& folder, const std::string& name)
    {
        BatchRequest request;
        request.settings = settings;
        request.functionPanel.placeholdersChecked = true;
        list = MemoryFileList();
        list.AddFsRow(folder, name);
        hosts.summaries.clear();
        hosts.messages.clear();
        RunBatch(hosts.services, request, list, BatchMode::Preview);
        const Text preview = list.CellText(0, kColumnPreview);
        before = ItemsBelow(work);
        RunBatch(hosts.services, request, list, BatchMode::Execute);
        EXPECT_TRUE(hosts.summaries.empty()) << hosts.summaries.front().body.ToUtf8();
        return preview;
    }

    // What the execution made below the work folder.
    std::vector<std::string> Made() const
    {
        std::vector<std::string> made;
        for (const std::string& item : ItemsBelow(work))
            if (!before.count(item))
                made.push_back(item);
        return made;
    }

    // The row's main name as the list shows it.
    Text ShownMainName() const { return PathMainName(list.CellText(0, kColumnName), true); }

    TagRecord Id3v2Of(const std::string& fsPath)
    {
        TagRecord r1, r2, r3;
        ReadTagsByExtension(hosts.services.Tags(), fsPath, {0, 1, 0}, Text("mp3"), r1, r2, r3);
        return r2;
    }

    // The one row is done and its song holds the lyrics "la la la" and `picture`, read from the
    // files beside it: nothing new was made.
    void ExpectSongTagged(const std::string& songFsPath, const std::string& picture)
    {
        EXPECT_EQ(list.CellText(0, kColumnPreview), "√"_t);
        const TagRecord written = Id3v2Of(songFsPath);
        EXPECT_EQ(written.lyrics, "la la la"_t);
        EXPECT_EQ(written.picture.toStdString(), picture);
        EXPECT_TRUE(Made().empty());
    }

    TempDir dir;
    const fs::path work = dir / "w";
    RecordingHosts hosts;
    MemoryFileList list;
    std::set<std::string> before;
};

}  // namespace

TEST_F(NamesInEveryEncoding, TagWritingReadsTheLyricsAndPictureBesideTheSong)
{
    const std::string picture = "\xFF\xD8\xFF\xE0 a picture's bytes";
    for (const Named& folderCase : kFolders) {
        for (const Named& nameCase : kNames) {
            SCOPED_TRACE(std::string(folderCase.label) + ", " + nameCase.label);
            const std::string& name = nameCase.bytes;
            const std::string folder = Folder(folderCase.bytes, {{name + ".mp3", Mp3WithId3v1("old")},
                                                                 {name + ".lrc", "la la la"},
                                                                 {name + ".jpg", picture}});
            TagEditSettings settings;
            settings.versionFlags = {0, 1, 0};
            settings.lyrics = "[父目录段]\\[主名].lrc"_t;
            settings.picturePath = "[主名].jpg"_t;  // relative: in the song's folder

            const Text preview = PreviewAndRun(settings, folder, name + ".mp3");
            EXPECT_EQ(preview, "<歌词："_t + Shown(folder + "/" + name + ".lrc") + "><图片："_t +
                                   Shown(folder + "/" + name + ".jpg") + ">"_t);
            ExpectSongTagged(folder + "/" + name + ".mp3", picture);
        }
    }
}

TEST_F(NamesInEveryEncoding, TagWritingMixesTypedTextWithTheSongsName)
{
    // Templates that put typed Chinese beside [主名]: the lyrics and picture files are named
    // "歌词_" and "封面_" before the song's name, the whole name in UTF-8 or, beside a song named
    // in GBK, in GBK as well (both the way such files come out of Chinese Windows).
    const std::string picture = "\xFF\xD8\xFF\xE0 a picture's bytes";
    struct Prefixes {
        const char* label;
        std::string lyrics;
        std::string picture;
    };
    const Prefixes utf8{"typed text in UTF-8", "歌词_", "封面_"};
    const Prefixes gbk{"typed text in GBK", "\xB8\xE8\xB4\xCA_", "\xB7\xE2\xC3\xE6_"};
    for (const Named& folderCase : kFolders) {
        for (const Named& nameCase : kNames) {
            for (const Prefixes* prefixes : {&utf8, &gbk}) {
                if (prefixes == &gbk && nameCase.bytes != kNames[1].bytes)
                    continue;
                SCOPED_TRACE(std::string(folderCase.label) + ", " + nameCase.label + ", " + prefixes->label);
                const std::string& name = nameCase.bytes;
                const std::string lyricsName = prefixes->lyrics + name + ".lrc";
                const std::string pictureName = prefixes->picture + name + ".jpg";
                const std::string folder = Folder(
                    folderCase.bytes,
                    {{name + ".mp3", Mp3WithId3v1("old")}, {lyricsName, "la la la"}, {pictureName, picture}});
                TagEditSettings settings;
                settings.versionFlags = {0, 1, 0};
                settings.lyrics = "[父目录段]\\歌词_[主名].lrc"_t;
                settings.picturePath = "封面_[主名].jpg"_t;

                const Text preview = PreviewAndRun(settings, folder, name + ".mp3");
                EXPECT_EQ(preview, "<歌词："_t + Shown(folder) + "/歌词_"_t + ShownMainName() +
                                       ".lrc><图片："_t + Shown(folder) + "/封面_"_t + ShownMainName() +
                                       ".jpg>"_t);
                ExpectSongTagged(folder + "/" + name + ".mp3", picture);
            }
        }
    }
}

TEST_F(NamesInEveryEncoding, PathRuleMovesIntoAnExistingFolderAsItShows)
{
    // 替换路径 gives each row a whole path in another existing folder, typed as the list shows
    // it: the row goes into that very folder, also when its name is GBK, never into a UTF-8
    // look-alike made beside it.
    const Named targets[] = {{"UTF-8 target", "目标"}, {"GBK target", "\xC4\xBF\xB1\xEA"}};  // 目标
    for (const Named& folderCase : kFolders) {
        for (const Named& nameCase : kNames) {
            for (const Named& targetCase : targets) {
                SCOPED_TRACE(std::string(folderCase.label) + ", " + nameCase.label + ", " + targetCase.label);
                const std::string& name = nameCase.bytes;
                const std::string folder = Folder(folderCase.bytes, {{name + ".txt", "abc"}});
                const std::string target = (work / "elsewhere" / targetCase.bytes).string();
                fs::create_directories(target);
                BatchRequest request;
                request.settings = ReplaceRenameSettings{.findText = Text("^.*/"),
                                                         .replacement = Shown(target) + "/"_t,
                                                         .replacePath = true,
                                                         .useRegex = true};
                list = MemoryFileList();
                list.AddFsRow(folder, name + ".txt");
                RunBatch(hosts.services, request, list, BatchMode::Preview);
                const Text preview = list.CellText(0, kColumnPreview);
                before = ItemsBelow(work);
                RunBatch(hosts.services, request, list, BatchMode::Execute);
                EXPECT_EQ(list.CellText(0, kColumnPreview), "√"_t);
                const std::string moved = target + "/" + name + ".txt";
                EXPECT_EQ(Made(), std::vector<std::string>{moved});
                EXPECT_EQ(Read(moved), "abc");
                EXPECT_EQ(Shown(moved), preview);
                EXPECT_FALSE(fs::exists(folder + "/" + name + ".txt"));
            }
        }
    }
}

TEST_F(NamesInEveryEncoding, TagWritingKeepsTheRuleForAMissingLyricsFile)
{
    // The song's tag had lyrics; a template naming no file empties them, in any folder.
    for (const Named& folderCase : kFolders) {
        SCOPED_TRACE(folderCase.label);
        const std::string name = kNames[1].bytes;
        const std::string folder = Folder(folderCase.bytes, {{name + ".mp3", Mp3WithId3v1("old")}});
        TagEditSettings first;
        first.versionFlags = {0, 1, 0};
        first.lyrics = "old lyrics"_t;
        first.lyricsFromFile = false;
        PreviewAndRun(first, folder, name + ".mp3");
        ASSERT_EQ(Id3v2Of(folder + "/" + name + ".mp3").lyrics, "old lyrics"_t);

        TagEditSettings settings;
        settings.versionFlags = {0, 1, 0};
        settings.lyrics = "[主名].lrc"_t;
        PreviewAndRun(settings, folder, name + ".mp3");
        EXPECT_EQ(Id3v2Of(folder + "/" + name + ".mp3").lyrics, Text());
        EXPECT_TRUE(Made().empty());
    }
}

TEST_F(NamesInEveryEncoding, ColumnsThatMakeFilesPutThemWhereThePreviewSays)
{
    struct Column {
        const char* label;
        std::function<void(const std::string& folder, const std::string& name)> check;
    };
    const Column columns[] = {
        {"归类",
         [&](const std::string& folder, const std::string& name) {
             Folder(folder, {{name + ".txt", "abc"}});
             const std::string in = (work / folder).string();
             const Text preview = PreviewAndRun(
                 ClassifySettings{ClassifySettings::Copy, "[父目录段]\\sorted"_t}, in, name + ".txt");
             const std::string made = in + "/sorted/" + name + ".txt";
             EXPECT_EQ(Made(), (std::vector<std::string>{in + "/sorted", made}));
             EXPECT_EQ(Read(made), "abc");
             EXPECT_EQ(preview, Shown(made));
         }},
        {"分割",
         [&](const std::string& folder, const std::string& name) {
             Folder(folder, {{name + ".txt", "abc"}});
             const std::string in = (work / folder).string();
             PreviewAndRun(SplitColumnSettings{.method = SplitMethod::ByParts,
                                               .count = 1,
                                               .pathTemplate = "[父目录段]\\[主名]_*.part"_t},
                           in, name + ".txt");
             const std::vector<std::string> made = Made();
             ASSERT_EQ(made.size(), 1u);
             EXPECT_EQ(FsFolderOf(made[0]), in) << "the row's own folder, not a look-alike";
             EXPECT_EQ(Shown(made[0]),
                       list.CellText(0, kColumnFolder) + "/"_t + ShownMainName() + "_1.part"_t);
             EXPECT_EQ(Read(made[0]), "abc");
         }},
        {"合并",
         [&](const std::string& folder, const std::string& name) {
             Folder(folder, {{name + ".txt", "abc"}});
             const std::string in = (work / folder).string();
             PreviewAndRun(
                 MergeColumnSettings{.pathTemplate = "[父目录段]\\[主名].merged"_t, .allInOne = true}, in,
                 name + ".txt");
             const std::vector<std::string> made = Made();
             ASSERT_EQ(made.size(), 1u);
             EXPECT_EQ(FsFolderOf(made[0]), in) << "the row's own folder, not a look-alike";
             EXPECT_EQ(Shown(made[0]),
                       list.CellText(0, kColumnFolder) + "/"_t + ShownMainName() + ".merged"_t);
             EXPECT_EQ(Read(made[0]), "abc");
         }},
        {"图片",
         [&](const std::string& folder, const std::string& name) {
             // The watermark picture is typed as the list shows it.
             Folder(folder, {{name + ".png", RedPngBytes(40, 20)}, {name + "-mark.png", RedPngBytes(2, 2)}});
             const std::string in = (work / folder).string();
             ImageColumnSettings settings;
             settings.watermark = true;
             settings.watermarkPicture = Shown(in + "/" + name + "-mark.png");
             const Text preview = PreviewAndRun(settings, in, name + ".png");
             const std::vector<std::string> made = Made();
             ASSERT_EQ(made.size(), 1u);
             EXPECT_EQ(FsFolderOf(made[0]), in);
             EXPECT_EQ(FsNameText(SplitFsPath(made[0]).second), preview);
             EXPECT_EQ(PictureSize(made[0]), QSize(20, 10));
         }},
        {"快捷",
         [&](const std::string& folder, const std::string& name) {
             Folder(folder, {{name + ".txt", "12345"}});
             const std::string in = (work / folder).string();
             std::string link = in + "/" + name + ".lnk";
             platform::ShellLinkFields fields;
             fields.target = "/nowhere/old.txt";
             ASSERT_TRUE(platform::WriteShortcutFile(link, fields));
             ShortcutSettings settings;
             settings.targetMatch = "/nowhere/old.txt"_t;
             settings.targetReplace = "[父目录段]/[主名].txt"_t;
             settings.description = "[主名]"_t;
             const Text preview = PreviewAndRun(settings, in, name + ".lnk");
             const Text target = Shown(in + "/" + name + ".txt");
             EXPECT_EQ(preview, "<目标路径："_t + target + "><描述信息："_t + ShownMainName() + ">"_t);
             EXPECT_TRUE(Made().empty());
             const auto written = platform::ParseShellLink(Read(link));
             ASSERT_TRUE(written);
             EXPECT_EQ(written->target, target.ToUtf8());
             EXPECT_EQ(written->description, ShownMainName().ToUtf8());
             EXPECT_EQ(written->fileSize, 5u) << "the header describes the real target";
             EXPECT_EQ(written->relativePath, "./" + PathNamePart(target, true).ToUtf8());
         }},
    };
    for (const Column& column : columns)
        for (const Named& folderCase : kFolders)
            for (const Named& nameCase : kNames) {
                SCOPED_TRACE(std::string(column.label) + ": " + folderCase.label + ", " + nameCase.label);
                column.check(folderCase.bytes, nameCase.bytes);
            }
}

TEST_F(NamesInEveryEncoding, TypedPathsNameTheItemsAsTheListShowsThem)
{
    // 创建 and 路径 take paths the user typed: a folder or file named in GBK, or in bytes that no
    // encoding reads, is typed as the list shows it and is that very item; what is made gets the
    // typed name, in the real folder.
    const auto run = [&](const ColumnSettings& settings) {
        BatchRequest request;
        request.settings = settings;
        list = MemoryFileList();
        hosts.summaries.clear();
        hosts.messages.clear();
        RunBatch(hosts.services, request, list, BatchMode::Preview);
        const Text preview = list.RowCount() == 1 ? list.CellText(0, kColumnPreview) : Text();
        list = MemoryFileList();
        before = ItemsBelow(work);
        RunBatch(hosts.services, request, list, BatchMode::Execute);
        EXPECT_TRUE(hosts.summaries.empty()) << hosts.summaries.front().body.ToUtf8();
        return preview;
    };
    for (const Named& folderCase : kFolders) {
        for (const Named& nameCase : kNames) {
            SCOPED_TRACE(std::string(folderCase.label) + ", " + nameCase.label);
            const std::string& name = nameCase.bytes;
            const std::string folder = Folder(folderCase.bytes, {{name + ".txt", "abc"}});
            const Text shownFolder = Shown(folder);
            const Text shownFile = Shown(folder + "/" + name + ".txt");
            const Text shownName = FsNameText(name, nullptr, NamingForName(folder, name + ".txt"));

            // 创建, list A copied into list B: the copy keeps the source's name.
            CreateSettings copyInto;
            copyInto.mode = CreateSettings::AIntoB;
            copyInto.listA = shownFile;
            copyInto.listB = shownFolder + "/copies"_t;
            const Text preview = run(copyInto);
            const std::string copy = folder + "/copies/" + name + ".txt";
            EXPECT_EQ(Made(), (std::vector<std::string>{folder + "/copies", copy}));
            EXPECT_EQ(Read(copy), "abc");
            EXPECT_EQ(preview, Shown(copy));

            // 创建, one typed path: a new file of that name in the real folder.
            CreateSettings absolute;
            absolute.mode = CreateSettings::Absolute;
            absolute.absolutePaths = shownFolder + "/new "_t + shownName + ".txt"_t;
            const Text made = run(absolute);
            ASSERT_EQ(Made().size(), 1u);
            EXPECT_EQ(FsFolderOf(Made()[0]), folder);
            EXPECT_EQ(Shown(Made()[0]), made);
            EXPECT_EQ(made, absolute.absolutePaths);

            // The run's target folder, typed: 常用 and 曲目x copy the row into it first.
            BatchRequest intoFolder = NewExtensionRequest("md"_t);
            intoFolder.functionPanel.moveButtonChecked = true;
            intoFolder.functionPanel.targetFolder = shownFolder + "/out"_t;
            list = MemoryFileList();
            list.AddFsRow(folder, name + ".txt");
            RunBatch(hosts.services, intoFolder, list, BatchMode::Preview);
            const Text renamed = list.CellText(0, kColumnPreview);
            before = ItemsBelow(work);
            RunBatch(hosts.services, intoFolder, list, BatchMode::Execute);
            // The new name is the rule's, written in UTF-8, in the real folder.
            ASSERT_EQ(Made().size(), 2u);
            EXPECT_EQ(Made()[0], folder + "/out");
            EXPECT_EQ(FsFolderOf(Made()[1]), folder + "/out");
            EXPECT_EQ(Shown(Made()[1]), renamed);
            TagEditSettings artist;
            artist.artist = "someone"_t;
            intoFolder.settings = artist;
            Write(fs::path(folder) / (name + ".mp3"), Mp3WithId3v1("old"));
            list = MemoryFileList();
            list.AddFsRow(folder, name + ".mp3");
            before = ItemsBelow(work);
            RunBatch(hosts.services, intoFolder, list, BatchMode::Execute);
            EXPECT_EQ(Made(), std::vector<std::string>{folder + "/out/" + name + ".mp3"});
            EXPECT_EQ(Id3v2Of(folder + "/out/" + name + ".mp3").artist, "someone"_t);

            // 路径 copying the file to a typed path in its folder.
            const Text target = shownFolder + "/copy of "_t + shownName + ".txt"_t;
            run(PathTransferSettings{.sourcePaths = shownFile, .targetPaths = target, .copy = true});
            ASSERT_EQ(Made().size(), 1u);
            EXPECT_EQ(FsFolderOf(Made()[0]), folder);
            EXPECT_EQ(Shown(Made()[0]), target);
            EXPECT_EQ(Read(Made()[0]), "abc");
        }
    }
}
