// The list's tip over an MP3 file whose ID3v1 block another program wrote in UTF-8 (ffmpeg does):
// its texts show as written, and a block in GBK as before.
#include "browser/list/HoverInfo.h"
#include "support/TempDir.h"
#include "tags/TagEngine.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

std::string Id3v1Block(const std::string& title, const std::string& artist)
{
    std::string block(128, '\0');
    block.replace(0, 3, "TAG");
    block.replace(3, title.size(), title);
    block.replace(33, artist.size(), artist);
    block[127] = '\xFF';
    return block;
}

TEST(HoverInfoTags, Id3v1TextsInUtf8AndInGbk)
{
    TempDir dir;
    const std::string path = (dir / "song.mp3").string();
    struct Case {
        const char* name;
        std::string block;
    } cases[] = {
        {"UTF-8", Id3v1Block("美丽的歌", "歌手")},
        {"GBK", Id3v1Block(("美丽的歌"_t).bytes(), ("歌手"_t).bytes())},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(path, std::ios::binary) << std::string(1000, '\0') << c.block;
        const Text tip = ItemInfoText(path, {.mp3Order = Mp3ReadOrder::Id3v1}, TagEngine());
        EXPECT_NE(tip.find("歌名：美丽的歌"_t), Text::npos) << tip.ToUtf8();
        EXPECT_NE(tip.find("歌手：歌手"_t), Text::npos) << tip.ToUtf8();
    }
}

}  // namespace
