// Reading sub-folders: the "+" test, the folder filters and the order.
#include "browser/tree/SubFolders.h"

#include "support/Concatenated.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/xattr.h>

#include <filesystem>

namespace fs = std::filesystem;

TEST(SubFolders, HasSubFoldersStopsAtTheFirstFolderHiddenOnesIncluded)
{
    TempDir dir;
    fs::create_directories(dir / "files");
    for (int i = 0; i < 50; ++i)
        WriteFileBytes(dir / "files" / Concatenated("f", std::to_string(i)), "x");
    fs::create_directories(dir / "hiddenOnly" / ".secret");
    fs::create_directories(dir / "linked");
    fs::create_directory_symlink(dir / "files", dir / "linked" / "link");
    fs::create_directories(dir / "mixed" / "sub");
    WriteFileBytes(dir / "mixed" / "a.txt", "x");

    EXPECT_FALSE(HasSubFolders((dir / "files").string()));  // files only: no "+"
    EXPECT_TRUE(HasSubFolders((dir / "hiddenOnly").string()));
    EXPECT_TRUE(HasSubFolders((dir / "linked").string()));
    EXPECT_TRUE(HasSubFolders((dir / "mixed").string()));
    EXPECT_FALSE(HasSubFolders((dir / "missing").string()));
}

TEST(SubFolders, ListingHonoursTheFolderFiltersAndSortsByName)
{
    TempDir dir;
    for (const char* name :
         {"beta", "Alpha", ".hidden", "中文", "gamma", "readonly", "dosHidden", "dosSystem"})
        fs::create_directory(dir / name);
    const std::string gbk = "\xb3\xa3\xd3\xc3";  // a GBK name: not valid UTF-8
    fs::create_directory(dir / gbk);
    WriteFileBytes(dir / "file.txt", "x");
    chmod((dir / "readonly").c_str(), 0555);
    const bool xattrs = setxattr((dir / "dosHidden").c_str(), "user.DOSATTRIB", "0x2", 3, 0) == 0 &&
                        setxattr((dir / "dosSystem").c_str(), "user.DOSATTRIB", "0x24", 4, 0) == 0;

    const std::string folder = dir.path().string();
    std::vector<std::string> all = ListSubFolders(folder, 0);
    ASSERT_EQ(all.size(), 9u);
    EXPECT_EQ(all[0], ".hidden");
    EXPECT_EQ(all[1], "Alpha");
    EXPECT_EQ(all[2], "beta");
    EXPECT_EQ(all[7], "中文");
    EXPECT_EQ(all[8], gbk) << "names come as their real bytes";

    auto contains = [](const std::vector<std::string>& names, const char* name) {
        return std::find(names.begin(), names.end(), std::string(name)) != names.end();
    };
    const std::vector<std::string> noHidden = ListSubFolders(folder, kHiddenAttribute);
    EXPECT_FALSE(contains(noHidden, ".hidden"));
    EXPECT_TRUE(contains(noHidden, "readonly"));
    if (xattrs) {
        EXPECT_FALSE(contains(noHidden, "dosHidden"));
        EXPECT_TRUE(contains(noHidden, "dosSystem"));
        EXPECT_FALSE(contains(ListSubFolders(folder, kSystemAttribute), "dosSystem"));
    }
    EXPECT_FALSE(contains(ListSubFolders(folder, kReadOnlyAttribute), "readonly"));
    chmod((dir / "readonly").c_str(), 0755);

    EXPECT_TRUE(ListSubFolders((dir / "missing").string(), 0).empty());
}

TEST(SubFolders, JoinTreePathKeepsOneSeparator)
{
    EXPECT_EQ(JoinTreePath(Text("/"), Text("home")), Text("/home"));
    EXPECT_EQ(JoinTreePath(Text("/home"), Text("a")), Text("/home/a"));
}
