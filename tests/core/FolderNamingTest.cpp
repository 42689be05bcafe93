// The naming of folders on disk: a name that the reading rule leaves open looks at the names
// beside it, every other name reads alone.
#include "core/files/FolderNaming.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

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
    EXPECT_EQ(ReadFolderNaming((dir / "gbk").string()), FolderNaming::Gbk);
    EXPECT_EQ(ReadFolderNaming((dir / "alone").string()), FolderNaming::Utf8);
    EXPECT_EQ(FsPathTextInFolders("/"), Text("/"));
}
