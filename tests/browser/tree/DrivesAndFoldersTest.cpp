// Drive captions, drive lookups and the special-folder table.
#include "batch/run/PathText.h"
#include "browser/tree/Drives.h"
#include "browser/tree/SpecialFolders.h"
#include "core/files/TypedPathBytes.h"

#include "support/TempDir.h"
#include "support/TextPrinting.h"

#include <gtest/gtest.h>

#include <cstdlib>

TEST(Drives, CaptionsAndMountPoints)
{
    DriveInfo drive{Text("/media/anna/USB"), Text(), "移动盘"_t};
    EXPECT_EQ(DriveNodeText(drive), "移动盘 (/media/anna/USB)"_t);
    drive.label = "数据"_t;
    EXPECT_EQ(DriveNodeText(drive), "数据 (/media/anna/USB)"_t);
    EXPECT_EQ(DriveOfNodeText("数据 (/media/anna/USB)"_t), Text("/media/anna/USB"));
    EXPECT_EQ(DriveOfNodeText("硬盘 (/)"_t), Text("/"));
    EXPECT_EQ(DriveOfNodeText(Text("no drive")), Text());

    struct Case {
        const char* path;
        const char* root;
        bool on;
    } cases[] = {{"/home/a", "/", true},
                 {"/", "/", true},
                 {"/mnt/data/x", "/mnt/data", true},
                 {"/mnt/data", "/mnt/data", true},
                 {"/mnt/database", "/mnt/data", false},
                 {"/mnt", "/mnt/data", false}};
    for (const Case& c : cases)
        EXPECT_EQ(PathIsOnDrive(Text::FromUtf8(c.path), Text::FromUtf8(c.root)), c.on)
            << c.path << " on " << c.root;
}

TEST(Drives, RootComesFirst)
{
    const std::vector<DriveInfo> drives = ListLogicalDrives();
    ASSERT_FALSE(drives.empty());
    EXPECT_EQ(drives[0].root, Text("/"));
    for (size_t i = 1; i < drives.size(); ++i)
        EXPECT_NE(drives[i].root, Text("/"));
}

TEST(SpecialFolders, TableAndXdgFolders)
{
    EXPECT_EQ(SpecialFolder(23), "超出范围，最小 0，最大 22"_t);
    EXPECT_EQ(SpecialFolder(-1, true), "超出范围，最小 0，最大 22"_t);
    EXPECT_EQ(SpecialFolder(2, true), "桌面(Desktop)"_t);
    for (int i = 0; i < kSpecialFolderCount; ++i)
        EXPECT_FALSE(SpecialFolder(i, true).empty()) << i;

    TempDir dir;
    const std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    const char* oldConfig = std::getenv("XDG_CONFIG_HOME");
    const std::string savedConfig = oldConfig ? oldConfig : "";
    setenv("HOME", dir.path().c_str(), 1);
    setenv("XDG_CONFIG_HOME", (dir / ".config").c_str(), 1);
    std::filesystem::create_directories(dir / ".config");
    WriteFileBytes(dir / ".config" / "user-dirs.dirs",
                   "XDG_DESKTOP_DIR=\"$HOME/桌面\"\nXDG_TEMPLATES_DIR=\"$HOME/模板\"\n");
    EXPECT_EQ(MyDocumentsPath(), Text::FromFsName(dir.path().string()));
    EXPECT_EQ(DesktopFolderPath(), Text::FromFsName(dir.path().string()) + "/桌面"_t);
    EXPECT_EQ(SpecialFolder(11), Text::FromFsName(dir.path().string()) + "/模板"_t);
    EXPECT_EQ(SpecialFolder(20), Text::FromFsName(dir.path().string()));
    setenv("HOME", oldHome.c_str(), 1);
    if (oldConfig)
        setenv("XDG_CONFIG_HOME", savedConfig.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
}

// A home folder named in GBK: the special folders below it show as the list shows it, and the
// typed-path road finds the very folders again; "~" typed in a path is that home.
TEST(SpecialFolders, AHomeNamedInGbkIsFoundAgain)
{
    TempDir dir;
    const std::string home = (dir / "\xD6\xF7\xC4\xBF\xC2\xBC").string();  // 主目录 in GBK
    std::filesystem::create_directories(home + "/.config");
    std::filesystem::create_directories(home + "/桌面");
    std::filesystem::create_directories(home + "/模板");
    WriteFileBytes(home + "/.config/user-dirs.dirs",
                   "XDG_DESKTOP_DIR=\"$HOME/桌面\"\nXDG_TEMPLATES_DIR=\"$HOME/模板\"\n");
    const std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    const char* oldConfig = std::getenv("XDG_CONFIG_HOME");
    const std::string savedConfig = oldConfig ? oldConfig : "";
    setenv("HOME", home.c_str(), 1);
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(TypedPathBytes(MyDocumentsPath()), home);
    EXPECT_EQ(TypedPathBytes(DesktopFolderPath()), home + "/桌面");
    EXPECT_EQ(TypedPathBytes(SpecialFolder(11)), home + "/模板");
    EXPECT_EQ(TypedPathBytes(SpecialFolder(20)), home);
    EXPECT_EQ(TypedPathBytes(ExpandTypedHome("~/模板"_t)), home + "/模板");
    setenv("HOME", oldHome.c_str(), 1);
    if (oldConfig)
        setenv("XDG_CONFIG_HOME", savedConfig.c_str(), 1);
}
