// An expanded path template keeps the real bytes of the row's folders where it begins with them:
// a folder named in GBK is that folder, not a UTF-8 look-alike of its decoded name.
#include "naming/expand/PathTemplate.h"

#include "core/text/FsNameText.h"
#include "support/TempDir.h"
#include "support/TextPrinting.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace std::string_literals;

TEST(ExpandedPathBytes, TheRowsFoldersKeepTheirBytes)
{
    const std::string gbk = "\xD6\xD0\xCE\xC4";  // 中文 in GBK
    const RowPath row("/w/中文/a.txt"_t, "/w/" + gbk + "/a.txt");
    struct Case {
        Text expanded;
        std::string bytes;
    };
    const Case cases[] = {
        {"/w/中文/sorted"_t, "/w/" + gbk + "/sorted"},
        {"/w/中文/a.txt"_t, "/w/" + gbk + "/a.txt"},
        {"/w/中文/a.txt/x"_t, "/w/" + gbk + "/a.txt/x"},
        {"/w/中文"_t, "/w/" + gbk},
        {"/w/中文/新/名"_t, "/w/" + gbk + "/新/名"},
        // Not the row's folder: the text in UTF-8.
        {"/w/中文x/sorted"_t, "/w/中文x/sorted"},
        {"/w/其他"_t, "/w/其他"},
        {"/elsewhere/中文"_t, "/elsewhere/中文"},
        {"sorted/中文"_t, "sorted/中文"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExpandedPathBytes(c.expanded, row), c.bytes) << c.expanded.ToUtf8();
    // A row whose text is its bytes has nothing to keep.
    EXPECT_EQ(ExpandedPathBytes("/w/中文/sorted"_t, RowPath("/w/中文/a.txt"_t)), "/w/中文/sorted");
}

// A path that names a file beside the row after its names (a song's lyrics) is the file named
// with the row's bytes when one exists, else the UTF-8 one.
TEST(ExistingPathBytesBesideRow, TheRowsNamesKeepTheirBytesWhereSuchAFileExists)
{
    const TempDir dir;
    const std::string folder = dir.path().string() + "/\xD6\xD0\xCE\xC4";  // 中文 in GBK
    const std::string song = "\xB8\xE8\xC7\xFA";                           // 歌曲 in GBK
    const std::string lossy = "a\xFF\xFE";                                 // neither GBK nor UTF-8
    std::filesystem::create_directories(folder);
    for (const std::string& name :
         {song + ".lrc", song + "-x.lrc", lossy + ".jpg", "\xD6\xD0\xCE\xC4.jpg"s, "歌曲.txt"s})
        std::ofstream(folder + "/" + name) << "x";
    const Text folderText = FsPathText(folder);
    const RowPath gbkSong(folderText + "/歌曲.mp3"_t, folder + "/" + song + ".mp3");
    const RowPath lossySong(folderText + "/"_t + FsNameText(lossy + ".mp3"), folder + "/" + lossy + ".mp3");
    struct Case {
        const RowPath* row;
        Text expanded;
        std::string bytes;
    };
    const Case cases[] = {
        {&gbkSong, folderText + "/歌曲.lrc"_t, folder + "/" + song + ".lrc"},
        {&gbkSong, folderText + "/歌曲-x.lrc"_t, folder + "/" + song + "-x.lrc"},
        {&lossySong, folderText + "/"_t + FsNameText(lossy) + ".jpg"_t, folder + "/" + lossy + ".jpg"},
        // The folder's own name as the picture's.
        {&gbkSong, folderText + "/中文.jpg"_t, folder + "/\xD6\xD0\xCE\xC4.jpg"},
        // No such GBK file, a UTF-8 one: the UTF-8 one.
        {&gbkSong, folderText + "/歌曲.txt"_t, folder + "/歌曲.txt"},
        // Neither: the path the row's folder and UTF-8 give, which opens nothing.
        {&gbkSong, folderText + "/歌曲.png"_t, folder + "/歌曲.png"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExistingPathBytesBesideRow(c.expanded, *c.row), c.bytes) << c.expanded.ToUtf8();
}
