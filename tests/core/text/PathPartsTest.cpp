#include "core/text/FtpPathText.h"
#include "core/text/PathParts.h"

#include "support/TextPrinting.h"

#include <gtest/gtest.h>

TEST(PathParts, FolderAndNameParts)
{
    EXPECT_EQ(PathFolderPart(Text("/home/a/b.txt")), Text("/home/a"));
    EXPECT_EQ(PathFolderPart(Text("/a")), Text(""));
    EXPECT_EQ(PathFolderPart(Text("b.txt")), Text(""));
    EXPECT_EQ(PathNamePart(Text("/home/a/")), Text(""));
    EXPECT_EQ(PathNamePart(Text("b.txt")), Text("b.txt"));
    EXPECT_EQ(PathNamePart(Text("ftp:/host/dir/file.zip"), true), Text("file.zip"));
    // A backslash is a valid byte of a Linux file name, not a separator.
    EXPECT_EQ(PathNamePart(Text("/x/a\\b.txt")), Text("a\\b.txt"));
}

TEST(PathParts, MainNameAndExtension)
{
    struct Case {
        Text path;
        Text mainName;
        Text extension;
    };
    const Case cases[] = {
        {Text("/x.y/a.tar.gz"), Text("a.tar"), Text("gz")},   {Text("/x.y/readme"), Text("readme"), Text("")},
        {Text(".profile"), Text(""), Text("profile")},        {Text("name."), Text("name"), Text("")},
        {Text("/d/Report.TXT"), Text("Report"), Text("TXT")}, {"/d/說.這"_t, "說"_t, "這"_t},
    };
    for (const Case& c : cases) {
        Text mainName, extension;
        SplitNameAndExtension(c.path, mainName, extension);
        EXPECT_EQ(mainName, c.mainName) << c.path.bytes();
        EXPECT_EQ(extension, c.extension) << c.path.bytes();
    }
}

TEST(PathParts, CommaListsAndDirectoryBit)
{
    EXPECT_TRUE(CommaListContains(Text("htm,html,asp,php"), Text("html")));
    EXPECT_FALSE(CommaListContains(Text("htm,html,asp,php"), Text("HTM")));
    EXPECT_FALSE(CommaListContains(Text("htm,html,asp,php"), Text("ht")));
    EXPECT_TRUE(IsDirectoryAttribute(16));
    EXPECT_TRUE(IsDirectoryAttribute(48));
    EXPECT_FALSE(IsDirectoryAttribute(32));
}

TEST(PathParts, APathIsFtpWhenItStartsWithFtpColonInAnyLetterCase)
{
    struct Case {
        Text path;
        bool ftp;
    };
    const Case cases[] = {
        {Text("ftp://host/dir"), true},
        {Text("FTP://host"), true},
        {Text("Ftp:"), true},
        {Text("fTp:x"), true},
        {Text("ftp"), false},
        {Text(""), false},
        {Text("ftp/x"), false},
        {Text("sftp://host"), false},
        {Text("/home/ftp:/x"), false},
        {Text("ftq:"), false},
        {Text("FTP\x1a"), false},                 // folds to ":" only if every byte were folded
        {"ｆｔｐ:"_t, false},                     // full-width letters are other characters
        {Text::FromBytes("\x81\x46tp:"), false},  // "F" as the second byte of a GB18030 character
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsFtpPath(c.path), c.ftp) << ::testing::PrintToString(c.path);
}
