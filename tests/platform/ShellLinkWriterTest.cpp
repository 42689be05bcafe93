#include "platform/ShellLinkWriter.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>

namespace {

using platform::ShellLinkFields;

bool HaveLnkinfo()
{
    return std::system("command -v lnkinfo >/dev/null 2>&1") == 0;
}

// lnkinfo's report of a file; the path goes through the environment, not the command text.
std::string LnkinfoReport(const std::string& path)
{
    setenv("ZB_LNK_PATH", path.c_str(), 1);
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen("lnkinfo \"$ZB_LNK_PATH\" 2>&1", "r"), pclose);
    std::string report;
    std::array<char, 4096> buffer{};
    while (pipe && fgets(buffer.data(), buffer.size(), pipe.get()))
        report += buffer.data();
    return report;
}

// The value of a "Name : value" line of the report.
std::string ReportValue(const std::string& report, const std::string& name)
{
    const auto at = report.find("\t" + name);
    if (at == std::string::npos)
        return "<missing " + name + ">";
    const auto colon = report.find(": ", at);
    const auto end = report.find('\n', colon);
    return report.substr(colon + 2, end - colon - 2);
}

TEST(ShellLinkWriter, LnkinfoReadsBackTargetArgumentsAndDescription)
{
    if (!HaveLnkinfo())
        GTEST_SKIP() << "lnkinfo (package liblnk-utils) is not installed";
    TempDir dir;
    const std::string target = (dir / "报告 2020.txt").string();
    WriteFileBytes(target, "hello");
    ShellLinkFields fields;
    fields.target = target;
    fields.arguments = "--mode \"a b\" 中文";
    fields.description = "说明 text";
    fields.workingDirectory = dir.path().string();
    fields.iconLocation = "/usr/share/icons/x.png,3";
    fields.hotKey = "Ctrl+Alt+F5";
    fields.windowStyle = 3;
    std::string path = (dir / "快捷").string();
    ASSERT_TRUE(platform::WriteShortcutFile(path, fields));
    EXPECT_EQ(path, (dir / "快捷.lnk").string());

    const std::string report = LnkinfoReport(path);
    EXPECT_EQ(ReportValue(report, "Local path"), target) << report;
    EXPECT_EQ(ReportValue(report, "Command line arguments"), *fields.arguments) << report;
    EXPECT_EQ(ReportValue(report, "Description"), *fields.description) << report;
    EXPECT_EQ(ReportValue(report, "Working directory"), *fields.workingDirectory) << report;
    EXPECT_EQ(ReportValue(report, "Icon location"), "/usr/share/icons/x.png") << report;
    EXPECT_EQ(ReportValue(report, "Relative path"), "./报告 2020.txt") << report;
    EXPECT_EQ(ReportValue(report, "File size"), "5 bytes") << report;
}

TEST(ShellLinkWriter, CompletesTheExtensionOnlyWhenMissing)
{
    TempDir dir;
    const struct {
        const char* given;
        const char* written;
    } cases[] = {{"a", "a.lnk"}, {"b.LNK", "b.LNK"}, {"c.lnk", "c.lnk"}, {"d.txt", "d.txt.lnk"}};
    for (const auto& c : cases) {
        std::string path = (dir / c.given).string();
        ASSERT_TRUE(platform::WriteShortcutFile(path, {.target = "/bin/sh"})) << c.given;
        EXPECT_EQ(path, (dir / c.written).string());
        EXPECT_TRUE(std::filesystem::is_regular_file(path)) << c.written;
    }
}

TEST(ShellLinkWriter, WithoutTargetNothingIsWritten)
{
    TempDir dir;
    std::string path = (dir / "empty").string();
    EXPECT_FALSE(platform::WriteShortcutFile(path, {.target = "", .description = "x"}));
    EXPECT_FALSE(std::filesystem::exists(dir / "empty.lnk"));
}

TEST(ShellLinkWriter, ReplacesAnExistingShortcut)
{
    TempDir dir;
    std::string path = (dir / "s.lnk").string();
    WriteFileBytes(path, std::string(5000, 'x'));
    ASSERT_TRUE(platform::WriteShortcutFile(path, {.target = "/bin/sh"}));
    const std::string bytes = ReadFileBytes(path);
    ASSERT_GE(bytes.size(), 0x4Cu);
    EXPECT_EQ(bytes.substr(0, 4), std::string("\x4C\0\0\0", 4));
    EXPECT_LT(bytes.size(), 5000u);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(ShellLinkWriter, HeaderFieldsFollowTheFormat)
{
    const auto bytes = platform::BuildShellLink(
        {.target = "/nonexistent/x", .hotKey = "shift+a", .windowStyle = 5}, "/nonexistent");
    ASSERT_TRUE(bytes);
    auto u32 = [&](std::size_t at) {
        std::uint32_t v = 0;
        for (int i = 3; i >= 0; --i)
            v = v << 8 | static_cast<unsigned char>((*bytes)[at + i]);
        return v;
    };
    EXPECT_EQ(u32(0), 0x4Cu);
    EXPECT_EQ(u32(0x14), 0x02u | 0x08u | 0x80u);  // link info, relative path, Unicode
    EXPECT_EQ(u32(0x3C), 1u);                     // an unknown window style shows normally
    EXPECT_EQ(static_cast<unsigned char>((*bytes)[0x40]), 'A');
    EXPECT_EQ(static_cast<unsigned char>((*bytes)[0x41]), 0x01);  // Shift
    EXPECT_EQ(u32(bytes->size() - 4), 0u);                        // terminal block
}

TEST(ShellLinkWriter, HotKeyTexts)
{
    const struct {
        const char* text;
        std::uint16_t value;
    } cases[] = {
        {"Ctrl+Alt+A", 0x0641},
        {"ALT+CTRL+a", 0x0641},
        {"Shift+F1", 0x0170},
        {"F24", 0x0087},
        {"Ctrl + 9", 0x0239},
        {"Ctrl+", 0},
        {"Ctrl+Oops", 0},
        {"", 0},
        {"F25", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::ParseShortcutHotKey(c.text), c.value) << c.text;
}

}  // namespace
