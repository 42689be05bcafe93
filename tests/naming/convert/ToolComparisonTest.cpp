// Width, script and pinyin tables against the data they come from: ICU's uconv, OpenCC's own
// character tables and Unihan's readings. Skipped when a tool or file is missing.
#include "ToolRun.h"
#include "core/text/ChineseScript.h"
#include "naming/convert/CharacterWidth.h"
#include "naming/convert/Pinyin.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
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

// Unihan's readings of the characters (Debian package unicode-data).
constexpr const char* kUnihanReadings = "/usr/share/unicode/Unihan_Readings.txt.bz2";

struct UnihanReadings {
    std::map<std::string, std::string> mandarin;            // the first kMandarin value
    std::map<std::string, std::set<std::string>> readings;  // every dictionary reading, without tones
};

// A reading as the pinyin table writes it: tone marks dropped, ü as v, lower case.
std::string WithoutTones(const std::string& reading)
{
    QString decomposed = QString::fromUtf8(reading).normalized(QString::NormalizationForm_D);
    decomposed.replace(QString::fromUtf8("u\u0308"), QString::fromUtf8("v"));
    QString plain;
    for (const QChar c : decomposed)
        if (!c.isMark())
            plain += c;
    return plain.toLower().toStdString();
}

UnihanReadings ReadUnihan(const TempDir& dir)
{
    UnihanReadings unihan;
    const std::string text = (dir / "Unihan_Readings.txt").string();
    if (std::system(("bzcat " + std::string(kUnihanReadings) + " > '" + text + "'").c_str()) != 0)
        return unihan;
    std::ifstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string code, field, value;
        if (!line.starts_with("U+") || !std::getline(fields, code, '\t') ||
            !std::getline(fields, field, '\t') || !std::getline(fields, value))
            continue;
        const char32_t point = static_cast<char32_t>(std::stoul(code.substr(2), nullptr, 16));
        const std::string key = QString::fromUcs4(&point, 1).toStdString();
        std::istringstream values(value);
        if (field == "kMandarin") {
            values >> unihan.mandarin[key];
            unihan.readings[key].insert(WithoutTones(unihan.mandarin[key]));
        } else if (field == "kHanyuPinyin" || field == "kTGHZ2013" || field == "kXHC1983") {
            // "page.position:reading,reading page.position:reading"
            for (std::string entry; values >> entry;) {
                std::istringstream list(entry.substr(entry.find(':') + 1));
                for (std::string reading; std::getline(list, reading, ',');)
                    unihan.readings[key].insert(WithoutTones(reading));
            }
        }
    }
    return unihan;
}

// The whole table is Unihan's reading for the mainland (kMandarin, first value) but for the few
// characters whose kMandarin reading today's dictionaries no longer give as the usual one; each
// of those is one of the character's dictionary readings.
TEST(ToolComparison, PinyinAgreesWithUnihanMandarin)
{
    if (::access(kUnihanReadings, R_OK) != 0 || !ToolExists("/usr/bin/bzcat"))
        GTEST_SKIP() << "Unihan's readings (unicode-data) or bzcat (bzip2) are not installed";
    const std::map<std::string, std::string> chosen = {
        {"蹒", "pan"},   // 蹒跚; kMandarin mán
        {"帧", "zhen"},  // 一帧; kMandarin zhèng
        {"著", "zhu"},   // 著作; kMandarin zhe, the particle now written 着
        {"彷", "pang"},  // 彷徨; kMandarin fǎng, as in 彷佛, now written 仿佛
    };
    TempDir dir;
    const UnihanReadings unihan = ReadUnihan(dir);
    ASSERT_GT(unihan.mandarin.size(), 40000u);
    int checked = 0;
    int differences = 0;
    for (int lead = 0xB0; lead <= 0xF7; ++lead) {
        for (int trail = 0xA1; trail <= 0xFE; ++trail) {
            const std::string bytes{static_cast<char>(lead), static_cast<char>(trail)};
            const std::string character = Text::FromBytes(bytes).ToUtf8();
            const std::string got(
                PinyinOf(static_cast<unsigned char>(lead), static_cast<unsigned char>(trail)));
            const auto mandarin = unihan.mandarin.find(character);
            if (lead == 0xD7 && trail >= 0xFA) {  // the five empty cells of GB2312
                EXPECT_EQ(got, "") << character;
                continue;
            }
            ASSERT_NE(mandarin, unihan.mandarin.end()) << character;
            ++checked;
            std::string expected = WithoutTones(mandarin->second);
            if (const auto choice = chosen.find(character); choice != chosen.end()) {
                EXPECT_NE(choice->second, expected) << character << ": no longer differs from kMandarin";
                EXPECT_TRUE(unihan.readings.at(character).contains(choice->second)) << character;
                expected = choice->second;
            }
            if (got != expected && ++differences <= 10)
                ADD_FAILURE() << character << " gives " << got << ", expected " << expected;
        }
    }
    EXPECT_EQ(checked, 6763);
    EXPECT_EQ(differences, 0);
}

}  // namespace
