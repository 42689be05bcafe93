// The version resource of programs that the MinGW binutils made from resource scripts, checked
// against what python3-pefile reads from the same files; damaged copies give nothing or what
// their intact part holds, never a read outside the bytes.
#include "platform/PeVersionInfo.h"
#include "support/PeFixtures.h"
#include "support/TempDir.h"
#include "support/UnprivilegedUser.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <sstream>

namespace {

constexpr const char* kChinese = R"(#pragma code_page(65001)
1 VERSIONINFO
FILEVERSION 1,2,3,4
PRODUCTVERSION 1,2,0,0
BEGIN
  BLOCK "StringFileInfo"
  BEGIN
    BLOCK "080404b0"
    BEGIN
      VALUE "CompanyName", "示例公司"
      VALUE "FileDescription", "批量工具"
      VALUE "FileVersion", "1.2.3.4"
      VALUE "InternalName", "tool"
      VALUE "LegalCopyright", "(C) 2026 示例"
      VALUE "LegalTrademarks", "TM"
      VALUE "OriginalFilename", "tool.exe"
      VALUE "ProductName", "工具箱"
      VALUE "ProductVersion", "1.2"
      VALUE "Comments", "一段很长的备注：0123456789012345678901234567890123456789012345678901234567890123456789012345678901234567890123456789"
    END
  END
  BLOCK "VarFileInfo"
  BEGIN
    VALUE "Translation", 0x0804, 1200
  END
END
)";

// The translation names the second table.
constexpr const char* kTwoTables = R"(#pragma code_page(65001)
1 VERSIONINFO
FILEVERSION 65535,0,7,65534
PRODUCTVERSION 3,0,0,1
BEGIN
  BLOCK "StringFileInfo"
  BEGIN
    BLOCK "040904b0"
    BEGIN
      VALUE "ProductName", "Toolbox"
      VALUE "FileDescription", "Batch tool"
    END
    BLOCK "080404b0"
    BEGIN
      VALUE "ProductName", "工具箱"
      VALUE "FileDescription", "批量工具"
    END
  END
  BLOCK "VarFileInfo"
  BEGIN
    VALUE "Translation", 0x0804, 1200
  END
END
)";

// Two translations: the first one counts (pefile keeps only the last, so this one is ours alone).
const std::string kTwoTranslations = [] {
    std::string script = kTwoTables;
    script.replace(script.find("0x0804, 1200"), 12, "0x0804, 1200, 0x0409, 1200");
    return script;
}();

constexpr const char* kNoTranslation = R"(1 VERSIONINFO
FILEVERSION 2,0,0,0
PRODUCTVERSION 2,0,0,0
BEGIN
  BLOCK "StringFileInfo"
  BEGIN
    BLOCK "040904e4"
    BEGIN
      VALUE "ProductName", "Plain"
      VALUE "Comments", ""
    END
  END
END
)";

constexpr const char* kFixedOnly = R"(1 VERSIONINFO
FILEVERSION 9,8,7,6
PRODUCTVERSION 5,4,3,2
BEGIN
END
)";

constexpr const char* kNoVersion = R"(STRINGTABLE
BEGIN
  1, "no version here"
END
)";

// Our reading in the report's form, for the table that pefile names alike.
std::string OurReport(const std::optional<platform::PeVersionInfo>& info, bool withTranslation)
{
    if (!info)
        return "none\n";
    std::ostringstream out;
    if (info->fileVersion)
        out << "file=" << platform::FormatPeVersion(*info->fileVersion) << "\n";
    if (info->productVersion)
        out << "product=" << platform::FormatPeVersion(*info->productVersion) << "\n";
    char table[9] = "";
    if (info->languageId)
        std::snprintf(table, sizeof table, "%04x%04x", *info->languageId, info->codePage);
    if (withTranslation && info->languageId)
        out << "translation=" << std::string(table, 4) << " " << std::string(table + 4) << "\n";
    for (const auto& [key, value] : info->strings)
        out << "string:" << table << ":" << key << "=" << value << "\n";
    return out.str();
}

// pefile's lines for the chosen table only (it lists every table).
std::string PefileReportOfTable(const std::string& report, const std::string& table)
{
    std::istringstream in(report);
    std::string kept, line;
    while (std::getline(in, line))
        if (line.rfind("string:", 0) != 0 || line.rfind("string:" + table + ":", 0) == 0)
            kept += line + "\n";
    return kept;
}

class PeVersionInfoTest : public ::testing::Test {
protected:
    std::filesystem::path Build(const char* name, const char* script)
    {
        auto built = BuildPeFromResourceScript(dir.path(), name, script);
        if (!built)
            return {};
        return *built;
    }
    TempDir dir;
};

TEST_F(PeVersionInfoTest, ReadsWhatPefileReadsFromProgramsTheBinutilsMade)
{
    const struct {
        const char* name;
        const char* script;
        const char* table;  // the table our reader must choose
        bool translation;
    } cases[] = {
        {"chinese.exe", kChinese, "080404b0", true},
        {"two-tables.exe", kTwoTables, "080404b0", true},
        {"no-translation.exe", kNoTranslation, "040904e4", false},
        {"fixed-only.exe", kFixedOnly, "", false},
        {"no-version.exe", kNoVersion, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path exe = Build(c.name, c.script);
        if (exe.empty())
            GTEST_SKIP() << "x86_64-w64-mingw32-windres and -ld (binutils-mingw-w64-x86-64) are needed";
        const std::string pefile = PefileVersionReport(exe);
        if (pefile.empty())
            GTEST_SKIP() << "python3-pefile is needed";
        const auto info = platform::ParsePeVersionInfo(ReadFileBytes(exe));
        EXPECT_EQ(OurReport(info, c.translation), PefileReportOfTable(pefile, c.table));
        // Read from the file piece by piece, the same.
        EXPECT_EQ(OurReport(platform::ReadPeVersionInfo(exe.string()), c.translation),
                  OurReport(info, c.translation));
    }
}

TEST_F(PeVersionInfoTest, ChosenTableLanguageAndTextsByKey)
{
    const std::filesystem::path exe = Build("two.exe", kTwoTranslations.c_str());
    if (exe.empty())
        GTEST_SKIP() << "x86_64-w64-mingw32-windres and -ld (binutils-mingw-w64-x86-64) are needed";
    const auto info = platform::ReadPeVersionInfo(exe.string());
    ASSERT_TRUE(info);
    EXPECT_EQ(info->languageId, 0x0804);
    EXPECT_EQ(info->codePage, 1200);
    EXPECT_EQ(info->Value("ProductName"), "工具箱");
    EXPECT_EQ(info->Value("CompanyName"), "");
    EXPECT_EQ(platform::FormatPeVersion(*info->fileVersion), "65535.0.7.65534");
}

TEST_F(PeVersionInfoTest, DamagedCopiesGiveNothingOrTheirIntactPartNeverAReadOutside)
{
    const std::filesystem::path exe = Build("chinese.exe", kChinese);
    if (exe.empty())
        GTEST_SKIP() << "x86_64-w64-mingw32-windres and -ld (binutils-mingw-w64-x86-64) are needed";
    const std::string bytes = ReadFileBytes(exe);
    const auto whole = platform::ParsePeVersionInfo(bytes);
    ASSERT_TRUE(whole);
    const std::string wholeReport = OurReport(whole, true);

    // Every shorter copy: a cut before the resource's last byte loses it, any later cut keeps
    // all of it.
    std::size_t firstReadable = bytes.size();
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        const std::string cut = bytes.substr(0, length);
        // A copy of exactly the bytes, so that AddressSanitizer sees any read past them.
        const std::unique_ptr<char[]> exact(new char[length ? length : 1]);
        std::copy(cut.begin(), cut.end(), exact.get());
        const auto info = platform::ParsePeVersionInfo(std::string_view(exact.get(), length));
        if (info && firstReadable == bytes.size())
            firstReadable = length;
        EXPECT_EQ(info.has_value(), firstReadable <= length) << length;
        if (info) {
            EXPECT_EQ(OurReport(info, true), wholeReport) << length;
        }
    }
    EXPECT_GT(firstReadable, 1024u);  // past the headers and the resource directories

    // Every byte set to 0x00 and to 0xFF in turn: some reading or none, and no crash.
    std::set<std::string> seen;
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        for (const unsigned char value : {0x00, 0xFF}) {
            std::string damaged = bytes;
            damaged[at] = static_cast<char>(value);
            const std::unique_ptr<char[]> exact(new char[damaged.size()]);
            std::copy(damaged.begin(), damaged.end(), exact.get());
            seen.insert(
                OurReport(platform::ParsePeVersionInfo(std::string_view(exact.get(), damaged.size())), true));
        }
    }
    EXPECT_TRUE(seen.count("none\n"));  // damage to a header or an offset loses it all
    EXPECT_GT(seen.size(), 10u);        // damage to a text changes that text
}

TEST_F(PeVersionInfoTest, AProgramItsUserMayNotReadGivesNothing)
{
    const std::filesystem::path exe = Build("locked.exe", kFixedOnly);
    if (exe.empty())
        GTEST_SKIP() << "x86_64-w64-mingw32-windres and -ld (binutils-mingw-w64-x86-64) are needed";
    GiveToUnprivilegedUser(dir.path());
    EXPECT_TRUE(AsUnprivilegedUser([&] { EXPECT_TRUE(platform::ReadPeVersionInfo(exe.string())); }));
    std::filesystem::permissions(exe, std::filesystem::perms::none);
    EXPECT_TRUE(AsUnprivilegedUser([&] { EXPECT_FALSE(platform::ReadPeVersionInfo(exe.string())); }));
}

TEST(PeVersionInfo, BytesThatAreNoProgramGiveNothing)
{
    for (const std::string& bytes : {std::string(), std::string("MZ"), std::string(64, '\0'),
                                     std::string("MZ") + std::string(62, '\xff'), std::string(4096, 'x')})
        EXPECT_FALSE(platform::ParsePeVersionInfo(bytes)) << bytes.size();
    EXPECT_FALSE(platform::ReadPeVersionInfo("/nonexistent/tool.exe"));
    EXPECT_FALSE(platform::ReadPeVersionInfo("/"));
}

}  // namespace
