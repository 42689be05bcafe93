// The readers of what a row's file points to or is titled, on files in GBK and in UTF-8: a GBK
// text whose bytes merely look like UTF-8 keeps every character.

#include "browser/list/HoverInfo.h"
#include "browser/list/LinkTargets.h"
#include "core/files/FolderNaming.h"
#include "platform/ShellLinkWriter.h"
#include "support/NamesInEveryEncoding.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// 拉来立 in GBK: each two bytes have the bit pattern of an overlong two-byte UTF-8 sequence.
const std::string kGbkUtf8Like = "\xC0\xAD\xC0\xB4\xC1\xA2";

TEST(LinkTargets, PageTitlesInGbkAndUtf8KeepTheirCharacters)
{
    struct Case {
        const char* name;
        std::string title;  // the bytes between <title> and </title>
        const char* shown;  // UTF-8
    };
    const Case cases[] = {
        {"GBK like UTF-8", kGbkUtf8Like, "拉来立"},
        {"GBK", "\xD6\xD0\xCE\xC4\xD2\xB3", "中文页"},
        {"UTF-8", "\xE4\xB8\xAD\xE6\x96\x87\xE9\xA1\xB5", "中文页"},
        {"UTF-8, a four-byte character", "\xF0\x9F\x98\x80", "😀"},
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto page = dir / "page.htm";
        WriteFileBytes(
            page, "<html><head><title>" + c.title + "</title></head><body>" + c.title + "</body></html>");
        const Text title = HtmlFileTitle(page.string());
        EXPECT_EQ(title.ToUtf8(), c.shown);
        EXPECT_EQ(title.find(Text("?")), Text::npos);
    }
}

TEST(LinkTargets, AShortcutsGbkAddressKeepsItsCharacters)
{
    TempDir dir;
    WriteFileBytes(dir / "a.url", "[InternetShortcut]\r\nURL=http://example.org/" + kGbkUtf8Like + "\r\n");
    EXPECT_EQ(UrlShortcutTarget((dir / "a.url").string()).ToUtf8(), "http://example.org/拉来立");
}

// A shortcut holds its target as text: a target named in any encoding, in a folder in UTF-8 or in
// GBK, is written as the list shows it and read back as its real bytes, and its tip finds it.
TEST(LinkTargets, AShortcutLeadsToItsTargetsBytes)
{
    for (const char* folderName : kFoldersInEveryEncoding)
        for (const char* name : kFileNamesInEveryEncoding) {
            TempDir dir;
            std::filesystem::create_directory(dir / folderName);
            const std::string target = (dir / folderName / name).string();
            WriteFileBytes(target, "x");
            platform::ShellLinkFields fields;
            fields.target = FsPathTextInFolders(target).ToUtf8();
            fields.targetFsPath = target;
            std::string link = (dir / "link.lnk").string();
            ASSERT_TRUE(platform::WriteShortcutFile(link, fields));
            EXPECT_EQ(LnkTargetFsPath(link), target) << name << " in " << folderName;
            // The tip tells a shortcut whose target is there from one whose target is gone.
            EXPECT_EQ(ShortcutInfoText(link).ToUtf8().find("(已失效)"), std::string::npos)
                << name << " in " << folderName;
            std::filesystem::remove(target);
            EXPECT_NE(ShortcutInfoText(link).ToUtf8().find("(已失效)"), std::string::npos)
                << name << " in " << folderName;
        }
}

}  // namespace
