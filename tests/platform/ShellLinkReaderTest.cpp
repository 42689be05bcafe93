// The shortcut reader: what the writer makes reads back, network links give their UNC target,
// and truncated or hostile files give nothing (or fewer fields) without reading out of bounds.
#include "platform/ShellLinkReader.h"
#include "platform/ShellLinkWriter.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using platform::ParseShellLink;

void PutU16(std::string& s, size_t at, uint16_t v)
{
    s[at] = static_cast<char>(v & 0xFF);
    s[at + 1] = static_cast<char>(v >> 8);
}
void PutU32(std::string& s, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        s[at + static_cast<size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// A header with the given flags.
std::string Header(uint32_t flags)
{
    static const unsigned char kClsid[16] = {0x01, 0x14, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00,
                                             0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46};
    std::string h(0x4C, '\0');
    PutU32(h, 0, 0x4C);
    std::memcpy(h.data() + 4, kClsid, 16);
    PutU32(h, 0x14, flags);
    return h;
}

TEST(ShellLinkReader, WhatTheWriterWritesReadsBack)
{
    TempDir dir;
    std::string path = (dir / "链接").string();
    platform::ShellLinkFields fields;
    fields.target = "/srv/音乐/Song.mp3";
    fields.description = "说明";
    fields.arguments = "--play";
    fields.workingDirectory = "/srv";
    fields.iconLocation = "/usr/share/icon.png,3";
    fields.hotKey = "Ctrl+Alt+A";
    fields.windowStyle = 3;
    ASSERT_TRUE(platform::WriteShortcutFile(path, fields));
    const auto link = platform::ReadShellLinkFile(path);
    ASSERT_TRUE(link);
    EXPECT_EQ(link->target, "/srv/音乐/Song.mp3");
    EXPECT_EQ(link->description, "说明");
    EXPECT_EQ(link->arguments, "--play");
    EXPECT_EQ(link->workingDirectory, "/srv");
    EXPECT_EQ(link->iconLocation, "/usr/share/icon.png");
    EXPECT_EQ(link->iconIndex, 3);
    EXPECT_EQ(link->showCommand, 3u);
    EXPECT_EQ(link->hotKey, platform::ParseShortcutHotKey("Ctrl+Alt+A"));
}

TEST(ShellLinkReader, NetworkLinksGiveTheirUncTarget)
{
    // LinkInfo with a CommonNetworkRelativeLink "\\server\share" and the suffix "dir\file.txt".
    std::string info(0x1C, '\0');
    std::string link(0x14, '\0');
    const std::string netName = "\\\\server\\share";
    link += netName + '\0';
    PutU32(link, 0, static_cast<uint32_t>(link.size()));
    PutU32(link, 4, 1);     // ValidDevice flags, unused here
    PutU32(link, 8, 0x14);  // NetNameOffset
    const size_t linkOffset = info.size();
    info += link;
    const size_t suffixOffset = info.size();
    info += std::string("dir\\file.txt") + '\0';
    PutU32(info, 0, static_cast<uint32_t>(info.size()));
    PutU32(info, 4, 0x1C);
    PutU32(info, 8, 0x02);  // CommonNetworkRelativeLinkAndPathSuffix
    PutU32(info, 20, static_cast<uint32_t>(linkOffset));
    PutU32(info, 24, static_cast<uint32_t>(suffixOffset));
    const auto parsed = ParseShellLink(Header(0x02) + info);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->target, "\\\\server\\share\\dir\\file.txt");
}

TEST(ShellLinkReader, EveryTruncationIsSafe)
{
    const auto bytes =
        platform::BuildShellLink({.target = "/a/b.txt", .description = "d", .arguments = "x"}, "/a");
    ASSERT_TRUE(bytes);
    ASSERT_TRUE(ParseShellLink(*bytes));
    for (size_t n = 0; n < bytes->size(); ++n) {
        // Each prefix is copied into its own buffer, so a read past its end is caught by ASan.
        const std::string prefix = bytes->substr(0, n);
        const auto parsed = ParseShellLink(prefix);
        if (n < 0x4C) {
            EXPECT_FALSE(parsed) << n;
        } else if (parsed && !parsed->target.empty()) {
            EXPECT_EQ(parsed->target, "/a/b.txt") << n;
        }
    }
}

TEST(ShellLinkReader, HostileSizesAndOffsetsGiveNothing)
{
    EXPECT_FALSE(ParseShellLink(""));
    EXPECT_FALSE(ParseShellLink(std::string(0x4C, '\0')));  // wrong header size and class id

    std::string idList = Header(0x01);
    idList += std::string("\xFF\xFF", 2);  // an ID list longer than the file
    EXPECT_FALSE(ParseShellLink(idList));

    std::string info = Header(0x02);
    info += std::string(8, '\0');
    PutU32(info, 0x4C, 0xFFFFFFF0);  // LinkInfoSize beyond the end
    EXPECT_FALSE(ParseShellLink(info));

    // Offsets pointing outside the LinkInfo, and a base path without its NUL.
    std::string bad(0x1C, '\0');
    PutU32(bad, 0, 0x1C + 3);
    PutU32(bad, 4, 0x1C);
    PutU32(bad, 8, 0x03);
    PutU32(bad, 12, 0x7FFFFFFF);
    PutU32(bad, 16, 0x1C);
    PutU32(bad, 20, 0xFFFFFFFF);
    PutU32(bad, 24, 0x12345678);
    bad += "abc";
    const auto parsed = ParseShellLink(Header(0x02) + bad);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->target, "");

    // A string count past the end leaves that string out.
    std::string strings = Header(0x04 | 0x80);
    strings += std::string("\xFF\x7F", 2) + std::string("a\0", 2);
    const auto partial = ParseShellLink(strings);
    ASSERT_TRUE(partial);
    EXPECT_FALSE(partial->description);
    PutU16(strings, 0x4C, 1);
    const auto whole = ParseShellLink(strings);
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->description, "a");
}

TEST(ShellLinkReader, HotKeysReadAsTextsThatTheWriterReadsBack)
{
    const struct {
        std::uint16_t code;
        const char* text;
    } cases[] = {
        {0x0641, "Ctrl+Alt+A"},
        {0x0170, "Shift+F1"},
        {0x0087, "F24"},
        {0x0239, "Ctrl+9"},
        {0x0790, "Ctrl+Alt+Shift+NumLock"},
        {0x0467, "Alt+Num 7"},
        {0x0224, "Ctrl+Home"},
        {0x0000, ""},
        {0x0600, ""},  // modifiers without a key
        {0x06E5, ""},  // a key code without a name
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::FormatShortcutHotKey(c.code), c.text) << std::hex << c.code;
    // Every hot key the shortcut column can write reads back to the same code.
    for (std::uint16_t modifiers = 0; modifiers < 8; ++modifiers)
        for (unsigned key = 1; key < 0x100; ++key) {
            const auto code = static_cast<std::uint16_t>(key | (modifiers << 8));
            const std::string text = platform::FormatShortcutHotKey(code);
            if (platform::ParseShortcutHotKey(text) != 0) {
                EXPECT_EQ(platform::ParseShortcutHotKey(text), code) << text;
            }
        }
    for (const char* text : {"Ctrl+Alt+Z", "shift+f12", "ALT+CTRL+0", "ScrollLock"})
        EXPECT_EQ(platform::ParseShortcutHotKey(
                      platform::FormatShortcutHotKey(platform::ParseShortcutHotKey(text))),
                  platform::ParseShortcutHotKey(text))
            << text;
}

}  // namespace
