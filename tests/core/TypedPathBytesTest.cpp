// A typed path names a folder or file in GBK (or in bytes no encoding reads) as the list shows
// it; a name that exists in UTF-8 wins, and two names that look alike are neither.
#include "core/files/TypedPathBytes.h"

#include "support/TempDir.h"
#include "support/TextPrinting.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace std::string_literals;

namespace fs = std::filesystem;

TEST(TypedPathBytes, ExistingItemsKeepTheirBytesNewOnesAreUtf8)
{
    const std::string gbkFolder = "\xD6\xD0\xCE\xC4";  // 中文
    const std::string gbkSong = "\xB8\xE8\xC7\xFA";    // 歌曲
    TempDir dir;
    const std::string root = dir.path().string();
    fs::create_directories(dir / gbkFolder / "sub");
    fs::create_directories(dir / "both");
    for (const std::string& name : {gbkFolder + "/" + gbkSong + ".mp3", "both/" + gbkSong, "both/歌曲"s,
                                    "twins/a\xFF.txt"s, "twins/a\xFE.txt"s}) {
        fs::create_directories((dir / name).parent_path());
        std::ofstream(dir / name) << "x";
    }
    const Text base = Text::FromUtf8(root);
    struct Case {
        const char* typed;
        std::string bytes;
    };
    const Case cases[] = {
        {"/中文/歌曲.mp3", "/" + gbkFolder + "/" + gbkSong + ".mp3"},
        {"/中文/sub", "/" + gbkFolder + "/sub"},
        {"/中文/新/歌曲.mp3", "/" + gbkFolder + "/新/歌曲.mp3"},  // below a new folder: UTF-8
        {"/中文/", "/" + gbkFolder + "/"},
        {"/both/歌曲", "/both/歌曲"},        // the UTF-8 name is the one typed
        {"/twins/a?.txt", "/twins/a?.txt"},  // two names show as this: neither
        {"/missing/中文", "/missing/中文"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TypedPathBytes(base + Text::FromUtf8(c.typed)), root + c.bytes) << c.typed;
    EXPECT_EQ(TypedPathBytes("relative/中文"_t), "relative/中文");
}
