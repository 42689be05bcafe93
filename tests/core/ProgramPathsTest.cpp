#include "core/ProgramPaths.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <cstdlib>

TEST(ProgramPaths, WritableProgramFolderKeepsTheFiles)
{
    TempDir dir;
    EXPECT_EQ(WritableDataFolder(dir.path().string()), dir.path().string());
}

TEST(ProgramPaths, ReadOnlyProgramFolderFallsBackToAPrivateConfigFolder)
{
    TempDir dir;
    // A path under a regular file can never be written, even by root.
    WriteFileBytes(dir / "file", "x");
    const std::string unwritable = (dir / "file" / "bin").string();

    const std::string configHome = (dir / "config").string();
    const char* saved = std::getenv("XDG_CONFIG_HOME");
    const std::string savedValue = saved ? saved : "";
    setenv("XDG_CONFIG_HOME", configHome.c_str(), 1);
    const std::string folder = WritableDataFolder(unwritable);
    if (saved)
        setenv("XDG_CONFIG_HOME", savedValue.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");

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
