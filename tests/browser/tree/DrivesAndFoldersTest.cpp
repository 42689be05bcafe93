// Drive captions, drive lookups and the special-folder table.
#include "batch/run/PathText.h"
#include "browser/tree/Drives.h"
#include "browser/tree/SpecialFolders.h"
#include "core/files/FolderNaming.h"
#include "core/files/TypedPathBytes.h"
#include "platform/MountTable.h"

#include "support/TempDir.h"
#include "support/TextPrinting.h"

#include <gtest/gtest.h>

#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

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

TEST(MountTable, MountPointsKeepTheirBytes)
{
    // 挂载 in GBK, with a space the kernel writes as \040.
    const std::string text =
        "21 27 0:20 / /proc rw,relatime - proc proc rw\n"
        "36 35 98:0 / /mnt/\xB9\xD2\xD4\xD8\\040disk rw,noatime master:1 shared:2 - ext4 /dev/sdb1 rw\n"
        "37 35 98:1 / /mnt/\xB9\xD2\xD4\xD8\\040disk rw - vfat /dev/sdc1 rw\n"
        "broken line\n";
    const std::vector<platform::MountEntry> mounts = platform::ParseMountInfo(text);
    ASSERT_EQ(mounts.size(), 3u);
    EXPECT_EQ(mounts[1].mountPoint, "/mnt/\xB9\xD2\xD4\xD8 disk");
    EXPECT_EQ(mounts[1].device, "/dev/sdb1");
    EXPECT_EQ(mounts[1].fileSystemType, "ext4");
    const std::optional<platform::MountEntry> inView =
        platform::MountAt("/mnt/\xB9\xD2\xD4\xD8 disk", mounts);
    ASSERT_TRUE(inView);
    EXPECT_EQ(inView->device, "/dev/sdc1") << "the later mount hides the earlier one";
    EXPECT_FALSE(platform::MountAt("/mnt/挂载 disk", mounts)) << "no UTF-8 look-alike";
}

// A volume mounted on a folder named in any encoding, below a folder in UTF-8 or in GBK: the tree
// lists the drive by the shown path that leads back to its bytes, and the label editor finds its
// mount by them. Runs in a child with mounts of its own (skipped where that is not allowed).
TEST(Drives, AMountPointNamedInAnyEncodingIsFoundByItsBytes)
{
    const char* names[] = {"挂载", "\xB9\xD2\xD4\xD8", "Clé",
                           "\xFF\xFE"
                           "disk"};
    const char* parents[] = {"盘", "\xC5\xCC"};  // 盘 in UTF-8 and in GBK
    for (const char* parentName : parents)
        for (const char* name : names) {
            TempDir dir;
            const std::string point = (dir / parentName / name).string();
            std::filesystem::create_directories(point);
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                if (unshare(CLONE_NEWNS) != 0 ||
                    mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
                    mount(point.c_str(), point.c_str(), nullptr, MS_BIND, nullptr) != 0)
                    _exit(77);
                const std::vector<platform::MountEntry> mounts = platform::MountedVolumes();
                const std::optional<platform::MountEntry> mount = platform::MountAt(point, mounts);
                if (!mount)
                    _exit(1);
                // What the tree shows leads back to the mount.
                if (!platform::MountAt(TypedPathBytes(FsPathTextInFolders(point)), mounts))
                    _exit(2);
                if (mount->fileSystemType == "tmpfs")
                    _exit(0);  // a temporary folder in memory is no drive of the tree
                for (const DriveInfo& drive : ListLogicalDrives())
                    if (drive.fsRoot == point)
                        _exit(TypedPathBytes(drive.root) == point && drive.totalBytes > 0 ? 0 : 4);
                _exit(3);
            }
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            ASSERT_TRUE(WIFEXITED(status));
            if (WEXITSTATUS(status) == 77)
                GTEST_SKIP() << "no mounts of our own here";
            EXPECT_EQ(WEXITSTATUS(status), 0) << name << " in " << parentName;
        }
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

// The cache, temporary, applications and config folders and a user folder set outside home, each
// named in any encoding below a folder in UTF-8 or in GBK: each row shows a path whose bytes are
// found again.
TEST(SpecialFolders, FoldersSetOutsideHomeKeepTheirBytes)
{
    const char* names[] = {"缓存", "\xBB\xBA\xB4\xE6", "Cachée",
                           "\xFF\xFE"
                           "c"};                 // 缓存 in UTF-8, in GBK
    const char* parents[] = {"外", "\xCD\xE2"};  // 外 in UTF-8, in GBK
    const char* variables[] = {"HOME", "XDG_CACHE_HOME", "TMPDIR", "XDG_DATA_HOME", "XDG_CONFIG_HOME"};
    std::vector<std::pair<std::string, bool>> saved;
    for (const char* variable : variables)
        saved.emplace_back(std::getenv(variable) ? std::getenv(variable) : "",
                           std::getenv(variable) != nullptr);
    for (const char* parentName : parents)
        for (const char* name : names) {
            TempDir dir;
            const std::string outside = (dir / parentName / name).string();
            for (const char* sub : {"cache", "temp", "data/applications", "config", "music", "home"})
                std::filesystem::create_directories(outside + "/" + sub);
            WriteFileBytes(outside + "/config/user-dirs.dirs", "XDG_MUSIC_DIR=\"" + outside + "/music\"\n");
            setenv("HOME", (outside + "/home").c_str(), 1);
            setenv("XDG_CACHE_HOME", (outside + "/cache").c_str(), 1);
            setenv("TMPDIR", (outside + "/temp/").c_str(), 1);
            setenv("XDG_DATA_HOME", (outside + "/data").c_str(), 1);
            setenv("XDG_CONFIG_HOME", (outside + "/config").c_str(), 1);
            const std::pair<int, std::string> rows[] = {{10, "/cache"},
                                                        {15, "/temp"},
                                                        {4, "/data/applications"},
                                                        {22, "/config"},
                                                        {7, "/music"},
                                                        {20, "/home"},
                                                        {13, "/home/.local/share/Trash/files"}};
            for (const auto& [row, below] : rows)
                EXPECT_EQ(TypedPathBytes(SpecialFolder(row)), outside + below)
                    << "row " << row << ": " << name << " in " << parentName;
            EXPECT_EQ(TypedPathBytes(MyDocumentsPath()), outside + "/home");
            // The next TempDir is made where the tests' own temporary folder is.
            if (saved[2].second)
                setenv("TMPDIR", saved[2].first.c_str(), 1);
            else
                unsetenv("TMPDIR");
        }
    for (size_t i = 0; i < saved.size(); ++i)
        if (saved[i].second)
            setenv(variables[i], saved[i].first.c_str(), 1);
        else
            unsetenv(variables[i]);
}
