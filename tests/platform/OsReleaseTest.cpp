#include "platform/OsRelease.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

TEST(OsRelease, NameAndVersionNumbers)
{
    const struct {
        const char* file;
        const char* name;
        int major;
        int minor;
    } cases[] = {
        {"PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nNAME=\"Debian GNU/Linux\"\nVERSION_ID=\"12\"\n",
         "Debian GNU/Linux 12 (bookworm)", 12, 0},
        {"# comment\r\nNAME='Ubuntu'\r\nVERSION=\"22.04.3 LTS\"\r\nVERSION_ID=22.04\r\n",
         "Ubuntu 22.04.3 LTS", 22, 4},
        {"PRETTY_NAME=\"Say \\\"hi\\\"\"\n", "Say \"hi\"", 0, 0},
        {"NAME=Arch\n", "Arch", 0, 0},
    };
    TempDir dir;
    for (const auto& c : cases) {
        WriteFileBytes(dir / "os-release", c.file);
        int major = -1, minor = -1;
        EXPECT_EQ(platform::OsVersionTextFromFile((dir / "os-release").string(), major, minor), c.name);
        EXPECT_EQ(major, c.major) << c.name;
        EXPECT_EQ(minor, c.minor) << c.name;
    }
}

TEST(OsRelease, UnreadableOrNamelessGivesEmptyAndKeepsNumbers)
{
    TempDir dir;
    WriteFileBytes(dir / "os-release", "VERSION_ID=3\n");
    for (const std::string& path : {(dir / "missing").string(), (dir / "os-release").string()}) {
        int major = 7, minor = 8;
        EXPECT_EQ(platform::OsVersionTextFromFile(path, major, minor), "");
        EXPECT_EQ(major, 7);
        EXPECT_EQ(minor, 8);
    }
}

TEST(OsRelease, TheRunningSystemHasAName)
{
    int major = -1, minor = -1;
    EXPECT_FALSE(platform::OsVersionText(major, minor).empty());
    EXPECT_GE(major, 0);
}

}  // namespace
