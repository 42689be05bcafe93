#include "browser/list/ExtendedFilterTests.h"
#include "browser/list/LocalFolderWalker.h"
#include "browser/list/ParentEntry.h"
#include "core/files/FolderNaming.h"
#include "core/files/TypedPathBytes.h"
#include "platform/FileOps.h"
#include "platform/rewrite/journal/WorkFileJournal.h"
#include "support/NamesInEveryEncoding.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Rows as "folder-relative path" (a trailing "/" for folder rows).
class CollectingSink : public RowSink {
public:
    explicit CollectingSink(std::string root, int stopAfter = -1, std::atomic<bool>* flag = nullptr)
        : root_(std::move(root)), stopAfter_(stopAfter), flag_(flag)
    {
    }
    void AddRow(FileRow&& row) override
    {
        std::string path = row.FsPath().substr(root_.size() + 1);
        names.push_back(row.isFolder ? path + "/" : path);
        if (flag_ && static_cast<int>(names.size()) == stopAfter_)
            *flag_ = false;
    }
    std::vector<std::string> names;

private:
    std::string root_;
    int stopAfter_;
    std::atomic<bool>* flag_;
};

class WalkerTest : public testing::Test {
protected:
    void SetUp() override
    {
        for (const char* folder : {"b", "b/inner", "a.htm", "z"})
            fs::create_directories(dir / folder);
        for (const char* file :
             {"2.txt", "1.htm", "b/x.txt", "b/inner/deep.htm", "a.htm/y.htm", "z/page.html"})
            WriteFileBytes(dir / file, "data");
    }

    std::vector<std::string> Walk(ListLoadOptions options, Text wildcard = Text())
    {
        options.filter.engine = wildcard.empty() ? kFilterNone : kFilterRawWildcard;
        options.filter.text = wildcard;
        const auto filter = BuildFilterState(options.filter, nullptr, nullptr);
        CollectingSink sink(dir.path().string());
        std::atomic<bool> keepGoing{true};
        LocalFolderWalker walker(*filter, options, sink, keepGoing);
        EXPECT_TRUE(walker.LoadLocalFolder(dir.path().string()));
        return sink.names;
    }

    TempDir dir;
};

}  // namespace

TEST_F(WalkerTest, FilesFirstThenEachFolderBeforeItsContents)
{
    ListLoadOptions options;
    EXPECT_EQ(Walk(options), (std::vector<std::string>{"1.htm", "2.txt", "a.htm/", "b/", "z/"}));
    options.recurse = true;
    EXPECT_EQ(Walk(options),
              (std::vector<std::string>{"1.htm", "2.txt", "a.htm/", "a.htm/y.htm", "b/", "b/x.txt",
                                        "b/inner/", "b/inner/deep.htm", "z/", "z/page.html"}));
}

TEST_F(WalkerTest, IgnoringFilesOrFolders)
{
    ListLoadOptions options;
    options.ignoreFolders = true;
    EXPECT_EQ(Walk(options), (std::vector<std::string>{"1.htm", "2.txt"}));
    options.recurse = true;
    EXPECT_EQ(Walk(options), (std::vector<std::string>{"1.htm", "2.txt", "a.htm/y.htm", "b/x.txt",
                                                       "b/inner/deep.htm", "z/page.html"}));
    options.ignoreFolders = false;
    options.ignoreFiles = true;
    EXPECT_EQ(Walk(options), (std::vector<std::string>{"a.htm/", "b/", "b/inner/", "z/"}));
}

TEST_F(WalkerTest, RawWildcardListsMatchingFoldersBeforeRecursing)
{
    ListLoadOptions options;
    options.recurse = true;
    EXPECT_EQ(Walk(options, Text("*.htm")),
              (std::vector<std::string>{"1.htm", "a.htm/", "a.htm/y.htm", "b/inner/deep.htm"}));
}

TEST_F(WalkerTest, StopsBeforeTheNextItemAndLinksAreNotEntered)
{
    fs::create_directory_symlink(dir / "b", dir / "c-link");
    ListLoadOptions options;
    options.recurse = true;
    const auto filter = BuildFilterState(options.filter, nullptr, nullptr);
    std::atomic<bool> keepGoing{true};
    CollectingSink sink(dir.path().string(), 3, &keepGoing);
    LocalFolderWalker walker(*filter, options, sink, keepGoing);
    EXPECT_FALSE(walker.LoadLocalFolder(dir.path().string()));
    EXPECT_EQ(sink.names, (std::vector<std::string>{"1.htm", "2.txt", "a.htm/"}));

    EXPECT_EQ(Walk(options).size(), 11u) << "the link is a folder row, its contents are not listed twice";
}

TEST(ParentEntry, OnlyForAPathBelowTheRoot)
{
    EXPECT_FALSE(ParentEntryOf(ListSource(Text("/"))));
    EXPECT_EQ(ParentEntryOf(ListSource(Text("/home")))->folder, Text("/"));
    EXPECT_EQ(ParentEntryOf(ListSource(Text("/home/me/music")))->folder, Text("/home/me"));
    EXPECT_EQ(ParentEntryOf(ListSource(Text("/home/me/music/")))->folder, Text("/home/me"));
    EXPECT_FALSE(ParentEntryOf(ListSource(Text("ftp://site"))));
    EXPECT_EQ(ParentEntryOf(ListSource(Text("FTP://site/pub/docs")))->folder, Text("FTP://site/pub"));
    EXPECT_EQ(ParentEntryOf(ListSource(Text("ftp://site/pub")))->folder, Text("ftp://site"));
}

// The ".." row of a folder whose parent is named in any encoding, in a folder in UTF-8 or in GBK:
// its 目录 cell shows the parent as the list shows it, and leads back to its bytes.
TEST(ParentEntry, AParentNamedInAnyEncodingShowsAsTheListShowsIt)
{
    for (const char* folderName : kFoldersInEveryEncoding)
        for (const char* name : kStemsInEveryEncoding) {
            TempDir dir;
            const std::string parent = (dir / folderName / name).string();
            fs::create_directories(parent + "/inside");
            const std::optional<ParentEntry> entry =
                ParentEntryOf(ListSource(FsPathTextInFolders(parent + "/inside"), parent + "/inside"));
            ASSERT_TRUE(entry) << name << " in " << folderName;
            EXPECT_EQ(entry->folder, FsPathTextInFolders(parent)) << name << " in " << folderName;
            EXPECT_EQ(entry->fsFolder, parent);
            EXPECT_EQ(TypedPathBytes(entry->folder), parent) << name << " in " << folderName;
        }
}

// The program's own working files (a source a run removed and keeps for undo, a rewrite on its
// way) never become rows, also while they exist and in a recursive walk; a user's file whose name
// merely looks alike does.
TEST_F(WalkerTest, TheProgramsWorkingFilesAreNeverRows)
{
    std::string kept;
    ASSERT_EQ(platform::RenameAside((dir / "2.txt").string(), kept, platform::AsideFor::Removal), 0);
    ASSERT_EQ(platform::RenameAside((dir / "z").string(), kept, platform::AsideFor::Removal), 0);
    std::string rewrite;
    const int fd = platform::CreateWorkFile((dir / "b").string(), platform::WorkFileKind::Rewrite, rewrite);
    ASSERT_GE(fd, 0);
    ::close(fd);
    WriteFileBytes(dir / ".zb-kept-notes.txt", "the user's");
    ListLoadOptions options;
    options.recurse = true;
    EXPECT_EQ(Walk(options), (std::vector<std::string>{".zb-kept-notes.txt", "1.htm", "a.htm/", "a.htm/y.htm",
                                                       "b/", "b/x.txt", "b/inner/", "b/inner/deep.htm"}));
}

// The extended filter reads each item on disk (here its size) by its real bytes: a name in any
// encoding, in a folder named in UTF-8 or in GBK, passes or fails by its own file, whether the
// filter is given the bytes (loading) or only the shown path (a filtered selection of old rows).
TEST(WalkerExtendedFilter, ItemsNamedInAnyEncodingAreReadByTheirBytes)
{
    ExtendedFilterSettings settings;
    settings.size = {true, 5, 0, 3, false};  // more than 5 bytes
    ListLoadOptions options;
    options.filter.engine = kFilterExtended;
    const auto filter =
        BuildFilterState(options.filter, std::make_shared<ExtendedFilterTests>(settings), nullptr);
    for (const char* folderName : kFoldersInEveryEncoding)
        for (const char* name : kFileNamesInEveryEncoding) {
            TempDir dir;
            const fs::path folder = dir / folderName;
            fs::create_directory(folder);
            WriteFileBytes(folder / name, "ten bytes!");
            WriteFileBytes(folder / "small", "1");
            CollectingSink sink(folder.string());
            std::atomic<bool> keepGoing{true};
            LocalFolderWalker walker(*filter, options, sink, keepGoing);
            EXPECT_TRUE(walker.LoadLocalFolder(folder.string()));
            EXPECT_EQ(sink.names, std::vector<std::string>{name}) << name << " in " << folderName;
            const Text shownFolder = FsPathTextInFolders(folder.string());
            EXPECT_TRUE(
                filter->Matches(shownFolder, FsNameText(name, nullptr, ReadFolderNaming(folder.string()))))
                << "by the shown path: " << name << " in " << folderName;
        }
}
