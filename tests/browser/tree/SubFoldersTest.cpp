// Reading sub-folders: the "+" test, the folder filters and the order.
#include "browser/tree/SubFolders.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/xattr.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

Text PathText(const fs::path& path)
{
    return Text::FromFsName(path.string());
}

}  // namespace

TEST(SubFolders, HasSubFoldersStopsAtTheFirstFolderHiddenOnesIncluded)
{
    TempDir dir;
    fs::create_directories(dir / "files");
    for (int i = 0; i < 50; ++i)
        WriteFileBytes(dir / "files" / ("f" + std::to_string(i)), "x");
    fs::create_directories(dir / "hiddenOnly" / ".secret");
    fs::create_directories(dir / "linked");
    fs::create_directory_symlink(dir / "files", dir / "linked" / "link");
    fs::create_directories(dir / "mixed" / "sub");
    WriteFileBytes(dir / "mixed" / "a.txt", "x");

    EXPECT_FALSE(HasSubFolders(PathText(dir / "files")));  // files only: no "+"
    EXPECT_TRUE(HasSubFolders(PathText(dir / "hiddenOnly")));
    EXPECT_TRUE(HasSubFolders(PathText(dir / "linked")));
    EXPECT_TRUE(HasSubFolders(PathText(dir / "mixed")));
    EXPECT_FALSE(HasSubFolders(PathText(dir / "missing")));
}

TEST(SubFolders, ListingHonoursTheFolderFiltersAndSortsByName)
{
    TempDir dir;
    for (const char* name :
         {"beta", "Alpha", ".hidden", "中文", "gamma", "readonly", "dosHidden", "dosSystem"})
        fs::create_directory(dir / name);
    WriteFileBytes(dir / "file.txt", "x");
    chmod((dir / "readonly").c_str(), 0555);
    const bool xattrs = setxattr((dir / "dosHidden").c_str(), "user.DOSATTRIB", "0x2", 3, 0) == 0 &&
                        setxattr((dir / "dosSystem").c_str(), "user.DOSATTRIB", "0x24", 4, 0) == 0;

    const Text folder = PathText(dir.path());
    std::vector<Text> all = ListSubFolders(folder, 0);
    ASSERT_EQ(all.size(), 8u);
    EXPECT_EQ(all[0], Text(".hidden"));
    EXPECT_EQ(all[1], Text("Alpha"));
    EXPECT_EQ(all[2], Text("beta"));
    EXPECT_EQ(all.back(), "中文"_t);

    auto contains = [](const std::vector<Text>& names, const char* name) {
        return std::find(names.begin(), names.end(), Text::FromUtf8(name)) != names.end();
    };
    const std::vector<Text> noHidden = ListSubFolders(folder, kHiddenAttribute);
    EXPECT_FALSE(contains(noHidden, ".hidden"));
    EXPECT_TRUE(contains(noHidden, "readonly"));
    if (xattrs) {
        EXPECT_FALSE(contains(noHidden, "dosHidden"));
        EXPECT_TRUE(contains(noHidden, "dosSystem"));
        EXPECT_FALSE(contains(ListSubFolders(folder, kSystemAttribute), "dosSystem"));
    }
    EXPECT_FALSE(contains(ListSubFolders(folder, kReadOnlyAttribute), "readonly"));
    chmod((dir / "readonly").c_str(), 0755);

    EXPECT_TRUE(ListSubFolders(PathText(dir / "missing"), 0).empty());
}

TEST(SubFolders, JoinTreePathKeepsOneSeparator)
{
    EXPECT_EQ(JoinTreePath(Text("/"), Text("home")), Text("/home"));
    EXPECT_EQ(JoinTreePath(Text("/home"), Text("a")), Text("/home/a"));
}
