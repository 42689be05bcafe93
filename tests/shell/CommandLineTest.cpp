#include "shell/CommandLine.h"

#include "core/files/TypedPathBytes.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

TEST(CommandLine, ArgumentsBecomeAbsolutePaths)
{
    const auto paths = CommandLinePaths({"prog", "/data/a", "rel/b/", "", "/", "音乐"}, "/home/u");
    ASSERT_EQ(paths.size(), 4u);
    EXPECT_EQ(paths[0], Text("/data/a"));
    EXPECT_EQ(paths[1], Text("/home/u/rel/b"));
    EXPECT_EQ(paths[2], Text("/"));
    EXPECT_EQ(paths[3], Text("/home/u/") + "音乐"_t);
}

// A name in GBK bytes (a file manager hands over what is on disk) shows decoded, and its bytes
// are found again from that text.
TEST(CommandLine, AGbkNameShowsDecodedAndLeadsBackToItsBytes)
{
    TempDir dir;
    const std::string gbk = (dir / "\xD2\xF4\xC0\xD6").string();  // 音乐 in GBK
    std::filesystem::create_directories(gbk);
    WriteFileBytes(gbk + "/x", "x");
    const auto paths = CommandLinePaths({"prog", "\xD2\xF4\xC0\xD6/x"}, dir.path().string());
    ASSERT_EQ(paths.size(), 1u);
    EXPECT_EQ(paths[0], Text::FromFsName(dir.path().string()) + "/音乐/x"_t);
    EXPECT_EQ(TypedPathBytes(paths[0]), gbk + "/x");
}
