// The text services read a file by the path the user typed or the list showed for it: a file or
// folder named in GBK (or in bytes that no encoding reads) is found as it shows.
#include "core/config/AtomicFile.h"
#include "core/files/FolderNaming.h"
#include "core/text/TextFiles.h"

#include "support/FifoWatchdog.h"
#include "support/TempDir.h"
#include "support/TextPrinting.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace std::string_literals;

TEST(TextFiles, ReadAFileByTheNameItShowsInUtf8AndGbkFolders)
{
    const TempDir dir;
    const std::string folders[] = {"文件夹"s, "\xD6\xD0\xCE\xC4"s};  // 中文 in GBK
    const std::string names[] = {
        "歌曲.txt"s,                   // UTF-8 Chinese
        "\xB8\xE8\xB4\xCA.txt"s,       // 歌词 in GBK
        "caf\xC3\xA9.txt"s,            // café, UTF-8 accented
        "emoji\xF0\x9F\x98\x80.txt"s,  // emoji😀
        "a\xFF\xFE.txt"s,              // valid in neither
    };
    for (const std::string& folder : folders) {
        std::filesystem::create_directories(dir / folder);
        for (const std::string& name : names)
            WriteFileBytes(dir / folder / name, folder + "/" + name);
    }
    for (const std::string& folder : folders) {
        for (const std::string& name : names) {
            const std::string fsPath = (dir / folder / name).string();
            const Text shown = FsPathTextInFolders(fsPath);
            EXPECT_TRUE(PathExists(shown)) << shown.ToUtf8();
            EXPECT_EQ(ReadWholeFile(shown), std::optional<std::string>(folder + "/" + name))
                << shown.ToUtf8();
            const std::unique_ptr<LineFile> lines = LineFile::Open(shown);
            ASSERT_TRUE(lines) << shown.ToUtf8();
            EXPECT_EQ(lines->contents().bytes(), folder + "/" + name);
        }
        // A name that is not there is not found by its look-alikes.
        EXPECT_FALSE(PathExists(FsPathTextInFolders((dir / folder).string()) + "/歌.txt"_t));
        EXPECT_FALSE(ReadWholeFile(FsPathTextInFolders((dir / folder).string()) + "/歌.txt"_t));
    }
}

// The readers of whole files never wait on a FIFO or read a device: a list file, lyrics or a
// file chosen for its contents that is one gives nothing (the watchdog releases a reader that
// waits, and the test fails).
TEST(TextFiles, AFifoOrDeviceIsNotRead)
{
    TempDir dir;
    FifoWatchdog fifo((dir / "pipe.txt").string());
    ASSERT_TRUE(fifo.Made());
    for (const std::string& path : {fifo.Path(), std::string("/dev/null")}) {
        EXPECT_EQ(ReadWholeFile(Text::FromFsName(path)), std::nullopt) << path;
        EXPECT_EQ(config::ReadWholeFile(path), std::nullopt) << path;
        EXPECT_EQ(LineFile::Open(Text::FromFsName(path)), nullptr) << path;
    }
    EXPECT_FALSE(fifo.Fired()) << "a reader waited on the FIFO";
}
