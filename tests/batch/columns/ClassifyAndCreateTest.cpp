// The columns 归类 and 创建 on real files: what they make, what they refuse, and that undo
// removes exactly what the run made.

#include "batch/columns/ClassifyColumn.h"
#include "batch/columns/ClassifySettings.h"
#include "batch/fileops/CreateSettings.h"
#include "batch/run/RunBatch.h"
#include "batch/undo/UndoEngine.h"
#include "core/config/ConfigStore.h"
#include "naming/expand/PathTemplate.h"
#include "naming/store/PlaceholderPersistence.h"
#include "naming/store/PlaceholderRoots.h"
#include "platform/ShellLinkReader.h"
#include "support/BatchTestKit.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace batchtest;
namespace fs = std::filesystem;

namespace {

class ColumnRunTest : public testing::Test {
protected:
    ColumnRunTest()
    {
        ConfigStore empty;  // the default placeholder definitions
        empty.Open(Text("unused.ini"), 1);
        PersistPlaceholderStore(hosts.services.Engine().Store(), empty, 0);
    }

    void Run(ColumnSettings settings, bool preview = false, bool placeholders = false)
    {
        BatchRequest request;
        request.settings = std::move(settings);
        request.functionPanel.placeholdersChecked = placeholders;
        RunBatch(hosts.services, request, list, preview ? BatchMode::Preview : BatchMode::Execute);
    }

    bool UndoNewest()
    {
        MemoryFileList undone;
        return UndoBatchRun(hosts.services, 0, undone);
    }

    TempDir dir;
    RecordingHosts hosts;
    MemoryFileList list;
};

}  // namespace

TEST_F(ColumnRunTest, ClassifyMovesIntoAFolderByTheTemplateAndUndoRemovesOnlyThatFolder)
{
    Write(dir / "a" / "song.mp3", "song");
    Write(dir / "a" / "keep" / "x", "x");
    AddRows(list, dir / "a", {"song.mp3", "keep"});
    list.SetSelectedRows({0});
    const auto before = TreePicture(dir.path());
    const ClassifySettings settings{ClassifySettings::Move, P(dir / "a") + "\\[主名]"_t};

    Run(settings, true, true);
    EXPECT_EQ(list.CellText(0, kColumnPreview), P(dir / "a" / "song" / "song.mp3"));
    EXPECT_EQ(TreePicture(dir.path()), before);

    Run(settings, false, true);
    EXPECT_EQ(Read(dir / "a" / "song" / "song.mp3"), "song");
    EXPECT_FALSE(fs::exists(dir / "a" / "song.mp3"));
    EXPECT_EQ(list.CellText(0, kColumnFolder), P(dir / "a" / "song"));
    EXPECT_FALSE(hosts.services.History().Entry(1).copyMode);
    ASSERT_TRUE(UndoNewest());
    EXPECT_EQ(TreePicture(dir.path()), before);
}

TEST_F(ColumnRunTest, ClassifyNeverPutsAFolderIntoItself)
{
    fs::create_directories(dir / "box");
    AddRows(list, dir.path(), {"box"});
    const auto before = TreePicture(dir.path());
    for (const ClassifySettings::Mode mode : {ClassifySettings::Move, ClassifySettings::Copy}) {
        Run(ClassifySettings{mode, P(dir / "box") + Text("/inner")});
        EXPECT_EQ(TreePicture(dir.path()), before);
        EXPECT_NE(list.CellText(0, kColumnPreview).ToUtf8().find("×"), std::string::npos);
    }
}

TEST_F(ColumnRunTest, ClassifyWritesLaunchersThatCannotBeMisreadAndReplacesNothing)
{
    Write(dir / "100%PATH%.txt", "p");
    Write(dir / "say \"hi\".txt", "q");
    Write(dir / "b.txt", "b");
    Write(dir / "out" / "b.txt.bat", "there before");
    AddRows(list, dir.path(), {"100%PATH%.txt", "say \"hi\".txt", "b.txt"});
    hosts.duplicateReplies.push_back({.answer = kDuplicateSkip});
    Run(ClassifySettings{ClassifySettings::BatShortcut, P(dir / "out")});

    EXPECT_EQ(Read(dir / "out" / "100%PATH%.txt.bat"),
              "start \"\" \"" + S(dir.path()) + "/100%%PATH%%.txt\"");
    EXPECT_FALSE(fs::exists(dir / "out" / "say \"hi\".txt.bat")) << "a quote would end the argument";
    EXPECT_EQ(list.CellText(1, kColumnPreview), "×"_t);
    EXPECT_EQ(Read(dir / "out" / "b.txt.bat"), "there before") << "skipped at the duplicate prompt";
    EXPECT_EQ(hosts.asked.size(), 1u);
    EXPECT_EQ(BatchLauncherText(Text("a\r\nb")), std::nullopt);

    ASSERT_TRUE(UndoNewest());
    EXPECT_FALSE(fs::exists(dir / "out" / "100%PATH%.txt.bat"));
    EXPECT_EQ(Read(dir / "out" / "b.txt.bat"), "there before");
}

TEST_F(ColumnRunTest, ClassifyMakesShortcutsAndFolders)
{
    Write(dir / "b.txt", "b");
    AddRows(list, dir.path(), {"b.txt"});
    Run(ClassifySettings{ClassifySettings::LnkShortcut, P(dir / "links")});
    const auto link = platform::ReadShellLinkFile(S(dir / "links" / "b.txt.lnk"));
    ASSERT_TRUE(link.has_value());
    EXPECT_EQ(link->target, S(dir / "b.txt"));
    EXPECT_EQ(link->description.value_or(""), "b.txt");

    MemoryFileList rows;
    AddRows(rows, dir.path(), {"b.txt"});
    BatchRequest request;
    request.settings = ClassifySettings{ClassifySettings::FolderOnly, P(dir / "made" / "deep") + Text("/")};
    RunBatch(hosts.services, request, rows, BatchMode::Execute);
    EXPECT_TRUE(fs::is_directory(dir / "made" / "deep"));
    ASSERT_TRUE(UndoNewest());
    EXPECT_FALSE(fs::exists(dir / "made"));
    ASSERT_TRUE(UndoNewest());
    EXPECT_FALSE(fs::exists(dir / "links"));
    EXPECT_TRUE(fs::exists(dir / "b.txt"));
}

TEST_F(ColumnRunTest, CreateNumbersFilesUpToTheLimitAndNeverReplacesOne)
{
    const CreateSettings settings{
        .mode = CreateSettings::Dynamic, .pathTemplate = P(dir / "n") + "/f[编号].txt"_t, .limit = 3};
    Run(settings, true, true);
    ASSERT_EQ(list.RowCount(), 3);
    std::vector<fs::path> paths;
    for (int row = 0; row < 3; ++row)
        paths.emplace_back(list.CellText(row, kColumnPreview).ToFsName());
    EXPECT_EQ(paths[0].parent_path(), dir / "n");
    EXPECT_NE(paths[0], paths[1]) << "numbered";
    EXPECT_FALSE(fs::exists(dir / "n")) << "a preview makes nothing";

    Write(paths[1], "there before");
    Run(settings, false, true);
    EXPECT_EQ(Read(paths[0]), "") << "empty by default";
    EXPECT_EQ(Read(paths[1]), "there before");
    EXPECT_TRUE(fs::exists(paths[2]));
    ASSERT_EQ(hosts.summaries.size(), 1u);
    EXPECT_NE(hosts.summaries[0].body.ToUtf8().find(paths[1].filename().string() + "（目标已存在）"),
              std::string::npos);
    ASSERT_TRUE(UndoNewest());
    EXPECT_FALSE(fs::exists(paths[0]));
    EXPECT_FALSE(fs::exists(paths[2]));
    EXPECT_EQ(Read(paths[1]), "there before") << "undo removes only what was made";
}

TEST_F(ColumnRunTest, CreateMakesTheProductOfListsAAndBAndCopiesExistingPaths)
{
    Write(dir / "src.txt", "source");
    const CreateSettings settings{.mode = CreateSettings::AIntoB,
                                  .listA = Text("x\r\ny\r\n\r\n") + P(dir / "src.txt"),
                                  .listB = P(dir / "b1") + Text("\r\n") + P(dir / "b2" / "deep"),
                                  .extension = Text(".md"),
                                  .content = "hello"};
    const auto before = TreePicture(dir.path());
    Run(settings);
    for (const fs::path& folder : {dir / "b1", dir / "b2" / "deep"}) {
        EXPECT_EQ(Read(folder / "x.md"), "hello");
        EXPECT_EQ(Read(folder / "y.md"), "hello");
        EXPECT_EQ(Read(folder / "src.txt"), "source");
    }
    EXPECT_EQ(list.RowCount(), 6);
    ASSERT_TRUE(UndoNewest());
    EXPECT_EQ(TreePicture(dir.path()), before);
}

TEST_F(ColumnRunTest, CreateKeepsAPhraseInsideTheChosenFolderOrRefusesTheRow)
{
    // Phrases taken in order from a file, as a phrase list may hold any line.
    Write(dir / "phrases.txt", "../../up\r\n..\\..\\back\r\n..\r\n");
    PlaceholderDefinition phrase(static_cast<size_t>(RootOf(29).parameterCount + 1));
    phrase[0] = RootOf(29).name;
    phrase[1] = P(dir / "phrases.txt");
    phrase[2] = Text("[nr]");
    phrase[3] = Text("2");
    hosts.services.Engine().Store().ReplaceDefinition(29, 0, phrase);
    const fs::path chosen = dir / "chosen";
    const CreateSettings settings{
        .mode = CreateSettings::Dynamic, .pathTemplate = P(chosen) + "\\[随机词组]\\f.txt"_t, .limit = 3};
    struct Case {
        const char* phrase;
        std::string made;  // below the chosen folder; empty: the row is refused
    };
    const Case cases[] = {
        {"slashes", "..／..／up/f.txt"},
        {"backslashes", "..\\..\\back/f.txt"},
        {"a dot element", ""},
    };

    Run(settings, true, true);
    ASSERT_EQ(list.RowCount(), 3);
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(cases[row].phrase);
        const std::string shown = list.CellText(row, kColumnPreview).ToUtf8();
        if (cases[row].made.empty())
            EXPECT_EQ(shown, DotElementReason().ToUtf8());
        else
            EXPECT_EQ(shown, (chosen / cases[row].made).string());
    }
    EXPECT_FALSE(fs::exists(chosen)) << "a preview makes nothing";

    const auto before = TreePicture(dir.path());
    Run(settings, false, true);
    std::map<std::string, std::string> made = TreePicture(dir.path());
    for (const auto& [path, content] : before)
        made.erase(path);
    std::map<std::string, std::string> expected = {{"chosen", "<folder>"}};
    for (const Case& c : cases) {
        if (c.made.empty())
            continue;
        expected[(fs::path("chosen") / c.made).parent_path().string()] = "<folder>";
        expected[(fs::path("chosen") / c.made).string()] = "";
    }
    EXPECT_EQ(made, expected) << "nothing outside the chosen folder";
    ASSERT_EQ(hosts.summaries.size(), 1u);
    EXPECT_NE(hosts.summaries[0].body.find(DotElementReason()), Text::npos)
        << hosts.summaries[0].body.ToUtf8();
    EXPECT_EQ(list.RowCount(), 2);
    ASSERT_TRUE(UndoNewest());
    EXPECT_EQ(TreePicture(dir.path()), before);
}
