// Width, script and pinyin tables against the tools whose data they come from: ICU's uconv and
// OpenCC's own character tables. Skipped when a tool is missing.
#include "ToolRun.h"
#include "core/text/ChineseScript.h"
#include "naming/convert/CharacterWidth.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

namespace {

std::string Utf8(const Text& text)
{
    return text.ToUtf8();
}

TEST(ToolComparison, WidthAgreesWithIcuTransliterators)
{
    if (!ToolExists("/usr/bin/uconv"))
        GTEST_SKIP() << "uconv (icu-devtools) is not installed";
    TempDir dir;
    std::vector<std::string> characters = GbkCharactersUtf8();
    for (char c = 0x20; c < 0x7F; ++c)
        characters.push_back(std::string(1, c));
    for (const auto& [name, transform] :
         {std::pair{"half", "Fullwidth-Halfwidth"}, std::pair{"full", "Halfwidth-Fullwidth"}}) {
        const auto expected =
            RunOnLines(dir, std::string("/usr/bin/uconv -f utf-8 -t utf-8 -x ") + transform, characters);
        ASSERT_EQ(expected.size(), characters.size()) << transform;
        int differences = 0;
        for (size_t i = 0; i < characters.size(); ++i) {
            const Text in = Text::FromUtf8(characters[i]);
            const std::string got = Utf8(std::string(name) == "half" ? ToHalfWidth(in) : ToFullWidth(in));
            if (got != expected[i] && ++differences <= 10)
                ADD_FAILURE() << transform << ": " << characters[i] << " gives " << got << ", uconv "
                              << expected[i];
        }
        EXPECT_EQ(differences, 0) << transform;
    }
    // Whole texts convert character by character, ASCII and Chinese mixed.
    EXPECT_EQ(ToHalfWidth(Text::FromUtf8("Ａ中，ｂ")), Text::FromUtf8("A中,b"));
}

// OpenCC's character table dumped as text: character -> its candidates, the preferred first.
std::map<std::string, std::vector<std::string>> OpenccTable(const TempDir& dir, const std::string& name)
{
    const std::string out = (dir / (name + ".txt")).string();
    const std::string command =
        "opencc_dict -i /usr/share/opencc/" + name + ".ocd2 -o '" + out + "' -f ocd2 -t text";
    std::map<std::string, std::vector<std::string>> table;
    if (std::system(command.c_str()) != 0)
        return table;
    std::ifstream in(out);
    std::string line;
    while (std::getline(in, line)) {
        const size_t tab = line.find('\t');
        std::istringstream candidates(line.substr(tab + 1));
        std::vector<std::string>& list = table[line.substr(0, tab)];
        for (std::string c; candidates >> c;)
            list.push_back(c);
    }
    return table;
}

bool IsGbkDoubleByte(const std::string& utf8)
{
    const std::optional<Text> text = Text::TryFromUtf8(utf8);
    return text && text->size() == 2 && text->ToUtf8() == utf8 && Text::FromUtf8(utf8).at(0) >= 0x81;
}

TEST(ToolComparison, ScriptAgreesWithOpenccCharacterTables)
{
    if (!ToolExists("/usr/bin/opencc_dict") || ::access("/usr/share/opencc/STCharacters.ocd2", R_OK) != 0)
        GTEST_SKIP() << "OpenCC's tables (opencc, libopencc-data) are not installed";
    TempDir dir;
    for (const auto& [name, toTraditional] :
         {std::pair{"STCharacters", true}, std::pair{"TSCharacters", false}}) {
        const auto table = OpenccTable(dir, name);
        ASSERT_GT(table.size(), 1000u) << name;
        int checked = 0;
        int differences = 0;
        for (const auto& [from, candidates] : table) {
            if (!IsGbkDoubleByte(from))
                continue;
            // The preferred candidate that has a double-byte GBK form; the character itself when none.
            std::string expected = from;
            for (const std::string& c : candidates)
                if (IsGbkDoubleByte(c)) {
                    expected = c;
                    break;
                }
            const Text in = Text::FromUtf8(from);
            const std::string got =
                (toTraditional ? ToTraditionalChinese(in) : ToSimplifiedChinese(in)).ToUtf8();
            ++checked;
            if (got != expected && ++differences <= 10)
                ADD_FAILURE() << name << ": " << from << " gives " << got << ", OpenCC " << expected;
        }
        EXPECT_GT(checked, 2000) << name;
        EXPECT_EQ(differences, 0) << name;
    }
    EXPECT_EQ(ToTraditionalChinese(Text::FromUtf8("中国发展ab")), Text::FromUtf8("中國發展ab"));
    EXPECT_EQ(ToSimplifiedChinese(Text::FromUtf8("中國發展ab")), Text::FromUtf8("中国发展ab"));
}

}  // namespace
