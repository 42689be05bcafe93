#include "browser/list/FileVersionText.h"
#include "platform/PeVersionInfo.h"

#include <gtest/gtest.h>

namespace {

platform::PeVersionInfo Info(std::vector<std::pair<std::string, std::string>> strings,
                             std::optional<std::uint16_t> language = 0x0804)
{
    platform::PeVersionInfo info;
    info.fileVersion = platform::PeVersionNumber{1, 0, 0, 1};
    info.productVersion = platform::PeVersionNumber{1, 0, 0, 0};
    info.languageId = language;
    info.codePage = 1200;
    info.strings = std::move(strings);
    return info;
}

TEST(FileVersionText, LinesInOrderWithoutValuesShownBefore)
{
    const struct {
        const char* what;
        platform::PeVersionInfo info;
        const char* lines;
    } cases[] = {
        {"every line, in the tip's order",
         Info({{"Comments", "备注"},
               {"LegalTrademarks", "商标"},
               {"LegalCopyright", "版权"},
               {"InternalName", "内部"},
               {"CompanyName", "公司"},
               {"OriginalFilename", "源.exe"},
               {"FileDescription", "描述"},
               {"FileVersion", "2.0.0.1"},
               {"ProductVersion", "2.1"},
               {"ProductName", "产品"}}),
         "产品名称：产品\r\n产品版本：2.1\r\n文件版本：2.0.0.1\r\n文件描述：描述\r\n语    "
         "言：中文(简体，中国)\r\n"
         "源文件名：源.exe\r\n公司名称：公司\r\n内部名称：内部\r\n合法版权：版权\r\n合法商标：商标\r\n备    "
         "注：备注"},
        {"equal versions show once, under 产品版本",
         Info({{"ProductVersion", "3.0.0.1"}, {"FileVersion", "3.0.0.1"}}, std::nullopt),
         "产品版本：3.0.0.1"},
        {"a value inside an earlier one is left out, a longer one is not",
         Info({{"ProductVersion", "1.0.0.1"},
               {"FileVersion", "1.0"},
               {"OriginalFilename", "tool.exe"},
               {"InternalName", "tool"},
               {"CompanyName", "tool.exe Inc"}},
              std::nullopt),
         "产品版本：1.0.0.1\r\n源文件名：tool.exe\r\n公司名称：tool.exe Inc"},
        {"the language shows though an earlier value holds it, and hides nothing",
         Info({{"ProductName", "英语(美国)版"},
               {"ProductVersion", "5"},
               {"FileVersion", "5"},
               {"Comments", "英语(美国)"}},
              0x0409),
         "产品名称：英语(美国)版\r\n产品版本：5\r\n语    言：英语(美国)"},
        {"without version texts the fixed numbers show", Info({}, std::nullopt),
         "产品版本：1.0.0.0\r\n文件版本：1.0.0.1"},
        {"a language without a name shows its id",
         Info({{"ProductVersion", "1"}, {"FileVersion", "1"}}, 0x0C1A), "产品版本：1\r\n语    言：0x0c1a"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VersionInfoText(c.info).ToUtf8(), c.lines) << c.what;
}

TEST(FileVersionText, BytesWithoutVersionInformationGiveNoLines)
{
    EXPECT_TRUE(FileVersionInfoTextOfBytes("MZ").empty());
    EXPECT_TRUE(FileVersionInfoText("/nonexistent/tool.exe").empty());
}

}  // namespace
