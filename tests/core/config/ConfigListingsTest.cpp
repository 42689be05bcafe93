// Listings of sections and keys, and the marker search behind them.
#include "core/config/IniSyntax.h"
#include "core/config/IniTextBetween.h"

#include "ConfigTestSupport.h"

#include <gtest/gtest.h>

namespace {

std::vector<Text> Us(std::initializer_list<const char*> items)
{
    std::vector<Text> out;
    for (const char* item : items)
        out.push_back(U(item));
    return out;
}

const char* const kText =
    "[主界面]\r\n宽度=800\r\n高度=600\r\nx=[假头]\r\n"
    "[主界面.尺寸]\r\n宽度=1024\r\n左边=\r\n"
    "[方案]\r\n名=a=b\r\n无等号行\r\n=空键\r\n宽度x=1\r\n"
    "[空]";

class Listings : public ::testing::Test {
protected:
    void SetUp() override { store.SetWholeText(U(kText)); }
    ConfigStore store;
    std::vector<Text> out;
};

TEST_F(Listings, Sections)
{
    EXPECT_EQ(store.ListSections(out), 4);
    EXPECT_EQ(out, Us({"主界面", "主界面.尺寸", "方案", "空"}));
    EXPECT_EQ(store.ListSections(out, U("主界面"), U("尺寸")), 1);
    EXPECT_EQ(out, Us({"主界面"}));
    EXPECT_EQ(store.ListSections(out, U("]")), 4);  // the filters see the brackets
}

TEST_F(Listings, Keys)
{
    // Lines without "=" and lines with an empty key are no keys.
    EXPECT_EQ(store.ListKeys(out), 7);
    EXPECT_EQ(out, Us({"宽度", "高度", "x", "宽度", "左边", "名", "宽度x"}));
    EXPECT_EQ(store.ListKeys(out, U("宽度")), 3);
    EXPECT_EQ(out, Us({"宽度", "宽度", "宽度x"}));
    EXPECT_EQ(store.ListKeys(out, U(""), U("宽"), U("主界面")), 2);
    EXPECT_EQ(out, Us({"高度", "x"}));
    EXPECT_EQ(store.ListKeys(out, U(""), U(""), U(""), U("主界面"), U("尺寸")), 3);
    EXPECT_EQ(store.ListKeys(out, U(""), U(""), U("方案")), 2);
    EXPECT_EQ(out, Us({"名", "宽度x"}));
}

TEST_F(Listings, SectionsWithKey)
{
    EXPECT_EQ(store.ListSectionsWithKey(U("宽度"), out), 2);
    EXPECT_EQ(out, Us({"主界面", "主界面.尺寸"}));
    EXPECT_EQ(store.ListSectionsWithKey(U("无"), out), 0);
}

TEST_F(Listings, KeysWithValue)
{
    EXPECT_EQ(store.ListKeysWithValue(U("8"), out), 1);  // a value that begins with it matches
    EXPECT_EQ(out, Us({"宽度"}));
    EXPECT_EQ(store.ListKeysWithValue(U("1"), out), 2);
    EXPECT_EQ(out, Us({"宽度", "宽度x"}));
    EXPECT_EQ(store.ListKeysWithValue(U("1"), out, U("方案")), 1);
    EXPECT_EQ(out, Us({"宽度x"}));
    EXPECT_EQ(store.ListKeysWithValue(U(""), out), 1);  // "=" then CR LF
    EXPECT_EQ(out, Us({"左边"}));
    EXPECT_EQ(store.ListKeysWithValue(U("b"), out), 1);
    EXPECT_EQ(out, Us({"名=a"}));
}

TEST(IniTextBetween, ForwardReverseAndMarkers)
{
    const struct {
        const char *text, *head, *tail;
        std::int64_t start;
        bool reverse;
        int skip, trim;
        const char* expected;
        std::int64_t startAfter;
    } cases[] = {
        {"[abc]", "[", "]", 1, false, 0, 0, "abc", 6},
        {"x[a][b]", "[", "]", 4, false, 0, 0, "b", 8},
        {"k=v", "", "=", 1, false, 0, 0, "k", 3},
        {"k=v", "=", "", 1, false, 0, 0, "v", 4},
        {"<A>text</a>", "<a>", "</A>", 1, false, 0, 0, "text", 12},  // letter case is ignored
        {"[abcdef]", "[", "]", 1, false, 1, 2, "bcd", 9},
        {"[a][b]", "[", "]", 0, true, 0, 0, "b", 4},
        {"[a][b]", "[", "]", 4, true, 0, 0, "a", 1},
        {"say \"hi\" now", "''", "''", 1, false, 0, 0, "hi", 9},
        {"say hi now", "''say", "now''", 1, false, 0, 0, " hi ", 11},  // found once the quotes go
        {"none", "[", "]", 1, false, 0, 0, "", 1},
    };
    for (const auto& c : cases) {
        std::int64_t start = c.start;
        EXPECT_EQ(IniTextBetween(U(c.text), U(c.head), U(c.tail), start, c.reverse, c.skip, c.trim),
                  U(c.expected))
            << c.text;
        EXPECT_EQ(start, c.startAfter) << c.text;
    }
}

TEST(IniTextBetween, FoldsOnlySingleByteLetters)
{
    // "癆" is B0 41 and "癮" B0 61 in GBK: trail bytes that look like "A" and "a" match nothing.
    std::int64_t start = 1;
    EXPECT_EQ(IniTextBetween(U("癆1y"), Text("a"), Text("y"), start), Text());
    EXPECT_EQ(IniTextBetween(U("癮1y"), Text("a"), Text("y"), start), Text());
    EXPECT_EQ(IniTextBetween(U("癆A1y"), Text("a"), Text("y"), start), Text("1"));
    EXPECT_EQ(DoubledApostrophesToQuote(Text("''a'''")), Text("\"a\"'"));
}

TEST(FindNextSectionHeader, OnlyWholeHeaderLinesInTheRange)
{
    const std::string text = "[A]\r\nk=[B]\r\n[bad\r\n[C]\r\nx=1\r\n[D]";
    const auto c = text.find("[C]");
    EXPECT_EQ(config::FindNextSectionHeader(text, 0, Text::npos), c);
    EXPECT_EQ(config::FindNextSectionHeader(text, 0, c + 2), c);                // its "]" is the range's end
    EXPECT_EQ(config::FindNextSectionHeader(text, 0, c + 1), Text::npos);       // its "]" lies beyond
    EXPECT_EQ(config::FindNextSectionHeader(text, c, Text::npos), Text::npos);  // "[D]" has no CR LF after it
}

}  // namespace
