#include "core/ProgramPaths.h"

#include "core/config/ConfigStore.h"
#include "core/config/IniFileLock.h"

#include "support/TempDir.h"
#include "support/TextPrinting.h"
#include "support/UnprivilegedUser.h"

#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>

namespace {

// The data folder the program picks for `programFolder`, with the config home in `configHome`.
std::string DataFolderWithConfigHome(const std::string& programFolder, const std::string& configHome)
{
    const char* saved = std::getenv("XDG_CONFIG_HOME");
    const std::string savedValue = saved ? saved : "";
    setenv("XDG_CONFIG_HOME", configHome.c_str(), 1);
    const std::string folder = WritableDataFolder(programFolder);
    if (saved)
        setenv("XDG_CONFIG_HOME", savedValue.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
    return folder;
}

// As a user starts the program from a bare session: no HOME, no XDG variable.
void ForgetTheHomeVariables()
{
    for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR"})
        ::unsetenv(name);
}

bool InSharedTemporaryFolder(const std::string& path)
{
    return path == "/tmp" || path.starts_with("/tmp/") || path.starts_with("/var/tmp/");
}

}  // namespace

TEST(ProgramPaths, WritableProgramFolderKeepsTheFiles)
{
    TempDir dir;
    EXPECT_EQ(WritableDataFolder(dir.path().string()), dir.path().string());
}

// A per-user install puts the program into a writable bin/ (~/.local/bin): the install step's
// marker, not the folder's permissions, sends its settings to the config folder. The build
// folder's program, beside CMakeCache.txt and without the marker, keeps them beside itself.
TEST(ProgramPaths, AnInstalledCopyKeepsItsFilesInTheConfigFolderEvenWhereItCouldWrite)
{
    TempDir dir;
    const std::string configHome = (dir / "config").string();
    const std::filesystem::path installedBin = dir / "prefix" / "bin";
    std::filesystem::create_directories(installedBin);
    const std::filesystem::path marker = (installedBin / InstallMarkerRelativePath()).lexically_normal();
    EXPECT_EQ(marker, dir / "prefix" / "share" / "zelkbrenvik" / "installed")
        << "where the install step puts it under the default layout";
    std::filesystem::create_directories(marker.parent_path());
    WriteFileBytes(marker, "installed");
    const std::filesystem::path buildBin = dir / "build" / "bin";
    std::filesystem::create_directories(buildBin);
    WriteFileBytes(dir / "build" / "CMakeCache.txt", "");

    EXPECT_TRUE(IsInstalledCopy(installedBin.string()));
    EXPECT_FALSE(IsInstalledCopy(buildBin.string()));
    EXPECT_EQ(DataFolderWithConfigHome(installedBin.string(), configHome), configHome + "/zelkbrenvik");
    EXPECT_EQ(DataFolderWithConfigHome(buildBin.string(), configHome), buildBin.string());

    // A folder where the marker should be is no marker.
    std::filesystem::remove(marker);
    std::filesystem::create_directories(marker);
    EXPECT_EQ(DataFolderWithConfigHome(installedBin.string(), configHome), installedBin.string());
}

TEST(ProgramPaths, ReadOnlyProgramFolderFallsBackToAPrivateConfigFolder)
{
    TempDir dir;
    // A path under a regular file can never be written, even by root.
    WriteFileBytes(dir / "file", "x");
    const std::string unwritable = (dir / "file" / "bin").string();

    const std::string configHome = (dir / "config").string();
    const std::string folder = DataFolderWithConfigHome(unwritable, configHome);

    EXPECT_EQ(folder, configHome + "/zelkbrenvik");
    struct stat st {};
    ASSERT_EQ(stat(folder.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST(ProgramPaths, IniNameIsGb18030)
{
    EXPECT_EQ(IniFileName().ToUtf8(),
              "Zelk\xC2\xB7"
              "Brenvik.ini");
}

// A program copied into a folder named in GBK, and a home below one: the ini, its byte values
// and the config folder are in that very folder, never in a UTF-8 look-alike of its name.
TEST(ProgramPaths, AProgramOrHomeFolderNamedInGbkKeepsItsBytes)
{
    TempDir dir;
    const std::string gbk = "\xB3\xCC\xD0\xF2";  // 程序 in GBK
    const std::string programFolder = (dir / gbk / "bin").string();
    std::filesystem::create_directories(programFolder);
    const std::string installedBin = (dir / "prefix" / "bin").string();
    const std::filesystem::path marker =
        (std::filesystem::path(installedBin) / InstallMarkerRelativePath()).lexically_normal();
    std::filesystem::create_directories(marker.parent_path());
    WriteFileBytes(marker, "installed");
    const std::string home = (dir / gbk / "home").string();
    std::filesystem::create_directories(home);

    const char* savedHome = std::getenv("HOME");
    const std::string savedHomeValue = savedHome ? savedHome : "";
    const char* savedConfig = std::getenv("XDG_CONFIG_HOME");
    const std::string savedConfigValue = savedConfig ? savedConfig : "";
    setenv("HOME", home.c_str(), 1);
    unsetenv("XDG_CONFIG_HOME");
    struct Case {
        const char* label;
        std::string programFolder;
        std::string dataFolder;
    };
    const Case cases[] = {
        {"a portable copy in a GBK folder", programFolder, programFolder},
        {"an installed copy with HOME below a GBK folder", installedBin, home + "/.config/zelkbrenvik"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string ini = IniFsPath(c.programFolder);
        EXPECT_EQ(ini, c.dataFolder + "/" + IniFileName().ToFsName());
        {
            ConfigStore store;
            ASSERT_TRUE(store.OpenFsPath(ini, 0));
            EXPECT_EQ(store.GetFsPath(), ini);
            store.SetSection("主程序"_t);
            ASSERT_TRUE(store.SetText("键"_t, "值"_t));
            ASSERT_TRUE(store.WriteBytes("字节"_t, "\x01\x02"));
        }
        EXPECT_NE(ReadFileBytes(ini).find("值"_t.bytes()), std::string::npos);
        EXPECT_EQ(ReadFileBytes(c.dataFolder + "/inibin/主程序-字节.ibn"), "\x01\x02");
        ConfigStore again;
        ASSERT_TRUE(again.OpenFsPath(ini, 0));
        again.SetSection("主程序"_t);
        EXPECT_EQ(again.GetText("键"_t), "值"_t);
        EXPECT_EQ(again.ReadBytes("字节"_t), "\x01\x02");
    }
    // Nothing was made under the decoded names.
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        EXPECT_TRUE(entry.path().filename() == gbk || entry.path().filename() == "prefix") << entry.path();
    if (savedHome)
        setenv("HOME", savedHomeValue.c_str(), 1);
    else
        unsetenv("HOME");
    if (savedConfig)
        setenv("XDG_CONFIG_HOME", savedConfigValue.c_str(), 1);
}

// Without HOME the settings folder and the ini's lock are below the home the password database
// names, never in a shared folder such as /tmp, where another user could have made the folder (or
// a link in its place) beforehand and so receive the settings. A user without a home there keeps
// no settings file and no lock: the settings stay in memory, as with an ini that cannot be written.
TEST(ProgramPaths, WithoutAHomeVariableNoSettingsGoToASharedFolder)
{
    TempDir dir;  // a program folder the user cannot write in: the settings go to the config folder
    const std::string programFolder = (dir / "bin").string();
    std::filesystem::create_directories(programFolder);
    EXPECT_TRUE(AsUnprivilegedUser([&] {
        ForgetTheHomeVariables();
        const struct passwd* user = ::getpwuid(::geteuid());
        ASSERT_NE(user, nullptr);
        const std::string home = user->pw_dir;
        if (std::filesystem::exists(home))
            return;  // a user with a real home: the settings folder would be made in it
        const std::string ini = IniFsPath(programFolder);
        EXPECT_EQ(ini, home + "/.config/zelkbrenvik/" + IniFileName().ToFsName());
        const std::string lock = config::IniFileLock::LockPathOf(ini);
        EXPECT_TRUE(lock.starts_with(home + "/.cache/zelkbrenvik/")) << lock;
        EXPECT_FALSE(InSharedTemporaryFolder(ini)) << ini;
        EXPECT_FALSE(InSharedTemporaryFolder(lock)) << lock;
        ConfigStore store;
        EXPECT_FALSE(store.OpenFsPath(ini, 0)) << "the home does not exist: nothing can be written";
    }));
    if (!CanRunAsUserWithoutAccount())
        GTEST_SKIP() << "only root can become a user without an account";
    EXPECT_TRUE(AsUserWithoutAccount([&] {
        ForgetTheHomeVariables();
        EXPECT_EQ(WritableDataFolder(programFolder), "");
        EXPECT_EQ(IniFsPath(programFolder), "");
        EXPECT_EQ(config::IniFileLock::LockPathOf((dir / "a.ini").string()), "");
        config::IniFileLock lock;
        EXPECT_EQ(lock.TryLock((dir / "a.ini").string()), config::IniFileLock::Result::kFailed);
        EXPECT_EQ(lock.TryLock(""), config::IniFileLock::Result::kFailed);
        ConfigStore store;
        EXPECT_FALSE(store.OpenFsPath(IniFsPath(programFolder), 0));
        store.SetSection("主程序"_t);
        EXPECT_FALSE(store.WriteBytes("字节"_t, "\x01")) << "no byte value without an ini";
    }));
}
