#include "browser/tree/NewFolderName.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

TEST(NewFolderName, TheFirstNumberNoItemHas)
{
    TempDir dir;
    EXPECT_EQ(FreeNewFolderName(dir.path().string()), "新文件夹 1");
    fs::create_directory(dir / "新文件夹 1");
    fs::create_directory(dir / "新文件夹 2");
    EXPECT_EQ(FreeNewFolderName(dir.path().string()), "新文件夹 3");
    // A file takes the name as well.
    std::ofstream(dir / "新文件夹 3") << "x";
    EXPECT_EQ(FreeNewFolderName(dir.path().string()), "新文件夹 4");
}
