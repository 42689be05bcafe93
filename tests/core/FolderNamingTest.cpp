// The naming of folders on disk: a name that the reading rule leaves open looks at the names
// beside it, every other name reads alone.
#include "core/files/FolderNaming.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

namespace fs = std::filesystem;

namespace {

void Touch(const fs::path& path)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path) << "x";
}

}  // namespace

TEST(FolderNaming, PathsReadEachNameInItsFolder)
{
    const std::string unknownGbk = "\xCE\xB4\xD6\xAA";  // 未知 in GBK, "δ֪" as UTF-8: GBK anywhere
    const std::string openGbk = "\xCC\xB9\xCA\x8E";     // 坦蕩 in GBK, "̹ʎ" as UTF-8: left open
    const std::string testGbk = "\xB2\xE2\xCA\xD4";     // 测试 in GBK, not UTF-8
    TempDir dir;
    Touch(dir / "gbk" / testGbk);
    Touch(dir / "gbk" / unknownGbk / (unknownGbk + ".mp3"));
    Touch(dir / "gbk" / unknownGbk / (testGbk + ".txt"));
    Touch(dir / "gbk" / unknownGbk / (openGbk + ".mp3"));
    Touch(dir / "alone" / (unknownGbk + ".mp3"));
    Touch(dir / "alone" / (openGbk + ".mp3"));
    Touch(dir / "alone" / "café.txt");
    const Text base = Text::FromFsName(dir.path().string());

    struct Case {
        fs::path path;
        Text text;
    };
    const Case cases[] = {
        {dir / "gbk" / unknownGbk / (unknownGbk + ".mp3"), base + "/gbk/未知/未知.mp3"_t},
        {dir / "gbk" / testGbk, base + "/gbk/测试"_t},
        {dir / "gbk" / unknownGbk / (openGbk + ".mp3"), base + "/gbk/未知/坦蕩.mp3"_t},
        {dir / "alone" / (unknownGbk + ".mp3"), base + "/alone/未知.mp3"_t},
        {dir / "alone" / (openGbk + ".mp3"), base + "/alone/̹ʎ.mp3"_t},
        {dir / "alone" / "café.txt", base + "/alone/café.txt"_t},
        {dir / "gone" / (openGbk + ".mp3"), base + "/gone/̹ʎ.mp3"_t},  // no folder to ask
    };
    for (const Case& c : cases)
        EXPECT_EQ(FsPathTextInFolders(c.path.string()), c.text) << c.path;
    EXPECT_TRUE(ReadFolderNaming((dir / "gbk").string()).IsGbk());
    EXPECT_FALSE(ReadFolderNaming((dir / "alone").string()).IsGbk());
    EXPECT_EQ(FsPathTextInFolders("/"), Text("/"));
}

// A folder's names count, all of them: the more are GBK-only against UTF-8 ones, the harder the
// folder leans to GBK for a name whose reading weighs odds ("è" is 猫 in GBK); one GBK-only name
// among UTF-8 ones moves nothing.
TEST(FolderNaming, TheFoldersNamesWeighAgainstANamesOwnOdds)
{
    const std::string catGbk = "\xC3\xA8.txt";  // 猫.txt in GBK, "è.txt" in UTF-8
    TempDir dir;
    for (int i = 0; i < 400; ++i) {
        // 测试 in GBK, not UTF-8; then UTF-8 names that read so in any folder.
        Touch(dir / "archive" / ("\xB2\xE2\xCA\xD4" + std::to_string(i) + ".txt"));
        Touch(dir / "mixed" / ("中文名" + std::to_string(i) + ".txt"));
    }
    Touch(dir / "mixed" / "\xB2\xE2\xCA\xD4.txt");
    Touch(dir / "archive" / catGbk);
    Touch(dir / "mixed" / catGbk);

    const FolderNaming archive = ReadFolderNaming((dir / "archive").string());
    EXPECT_EQ(archive.gbkOnlyNames, 400);
    EXPECT_EQ(archive.utf8OnlyNames, 0);
    EXPECT_NEAR(archive.Log10OddsForUtf8(), -std::log10(400.0), 1e-9);
    EXPECT_EQ(FsPathTextInFolders((dir / "archive" / catGbk).string()),
              Text::FromFsName((dir / "archive").string()) + "/猫.txt"_t);

    const FolderNaming mixed = ReadFolderNaming((dir / "mixed").string());
    EXPECT_EQ(mixed.gbkOnlyNames, 1);
    EXPECT_EQ(mixed.Log10OddsForUtf8(), 0.0);
    EXPECT_EQ(FsPathTextInFolders((dir / "mixed" / catGbk).string()),
              Text::FromFsName((dir / "mixed").string()) + "/è.txt"_t);
}
