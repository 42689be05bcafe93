#include "shell/CommandLine.h"

#include <gtest/gtest.h>

TEST(CommandLine, ArgumentsBecomeAbsolutePaths)
{
    const auto paths = CommandLinePaths({"prog", "/data/a", "rel/b/", "", "/", "音乐"}, "/home/u");
    ASSERT_EQ(paths.size(), 4u);
    EXPECT_EQ(paths[0], Text("/data/a"));
    EXPECT_EQ(paths[1], Text("/home/u/rel/b"));
    EXPECT_EQ(paths[2], Text("/"));
    EXPECT_EQ(paths[3], Text("/home/u/") + "音乐"_t);
}
