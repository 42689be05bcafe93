// The numbering placeholder over successive rows, and the 常用 column's number.
#include "support/ExpandTestSupport.h"

#include <limits>

namespace {

class Numbering : public ExpandTest {
protected:
    // Sets the numbering root from named parameters over its defaults and resets the counter.
    void SetNumbering(const std::vector<std::pair<size_t, Text>>& changes)
    {
        PlaceholderDefinition items = defaults;
        for (const auto& [k, value] : changes)
            items[k] = value;
        store.ReplaceDefinition(root_slot::kNumbering, 0, items);
        engine.ResetNumberingCounters();
    }
    std::vector<std::string> Rows(const std::vector<std::string>& paths,
                                  const Text& templateText = "[编号]"_t)
    {
        std::vector<std::string> out;
        for (const std::string& path : paths)
            out.push_back(engine.ExpandPlaceholders(templateText, Text::FromUtf8(path)).ToUtf8());
        return out;
    }
    const PlaceholderDefinition defaults = store.Definition(root_slot::kNumbering, 0);
    const Text t = "真"_t;
    const Text f = "假"_t;
};

using Rows4 = std::vector<std::string>;

TEST_F(Numbering, DefaultsCountWithThreeZerosCalibrated)
{
    SetNumbering({});
    std::vector<std::string> paths(11, "/d/a.txt");
    const auto rows = Rows(paths);
    EXPECT_EQ(rows[0], "0001");
    EXPECT_EQ(rows[9], "0010");
    EXPECT_EQ(rows[10], "0011");
}

TEST_F(Numbering, FormatsAndModes)
{
    struct Case {
        const char* what;
        std::vector<std::pair<size_t, Text>> changes;
        std::vector<std::string> paths;
        Rows4 expected;
    };
    const std::vector<std::string> three = {"/d/a", "/d/b", "/d/c"};
    const std::vector<Case> cases = {
        {"no calibration", {{10, f}, {3, Text("9")}}, {"/d/a", "/d/b"}, {"0009", "00010"}},
        {"Chinese numerals", {{2, f}}, three, {"一", "二", "三"}},
        {"financial numerals", {{2, f}, {12, t}}, three, {"壹", "贰", "叁"}},
        {"letters", {{1, f}, {2, f}, {3, Text("26")}}, three, {"Z", "AA", "AB"}},
        {"lower-case letters", {{1, f}, {3, Text("1")}}, {"/d/a"}, {"a"}},
        {"negative step", {{9, Text("0")}, {3, Text("2")}, {4, Text("-1")}}, three, {"2", "1", "0"}},
        {"last digit group",
         {{5, t}, {6, Text("-1")}},
         {"/d/IMG_0012.jpg", "/d/song3.mp3"},
         {"0012", "0003"}},
        {"first group with fraction", {{5, t}, {6, Text("1")}, {9, Text("0")}}, {"/d/v2.5x7"}, {"2"}},
        {"sum of groups", {{5, t}, {6, Text("0")}, {9, Text("0")}}, {"/d/a1b2c3"}, {"6"}},
        {"divide",
         {{5, t}, {6, Text("1")}, {7, Text("4")}, {8, Text("2")}, {9, Text("0")}},
         {"/d/x7"},
         {"3"}},
        {"divide by zero",
         {{5, t}, {6, Text("1")}, {7, Text("4")}, {8, Text("0")}, {9, Text("0")}},
         {"/d/x7"},
         {"0"}},
        {"affix on the left", {{14, Text("ab")}, {15, t}}, {"/d/a"}, {"ab0001"}},
        {"affix on the right", {{14, Text("ab")}}, {"/d/a"}, {"0001ab"}},
        {"restart per folder",
         {{11, t}, {9, Text("0")}},
         {"/A/1", "/A/2", "/B/3", "/A/4"},
         {"1", "2", "1", "1"}},
    };
    for (const Case& c : cases) {
        SetNumbering(c.changes);
        engine.FolderMemories().placeholder.Clear();
        EXPECT_EQ(Rows(c.paths), c.expected) << c.what;
    }
}

TEST_F(Numbering, OneValuePerReferenceAndRow)
{
    SetNumbering({});
    EXPECT_EQ(Rows({"/d/a", "/d/b"}, "[编号]-[编号]-[编号]"_t), (Rows4{"0001-0001-0001", "0002-0002-0002"}));
    EXPECT_EQ(store.Definition(root_slot::kNumbering, 0)[16], Text("3"));
}

TEST_F(Numbering, DerivedDefinitionsCountIndependently)
{
    SetNumbering({});
    PlaceholderDefinition derived = store.Definition(root_slot::kNumbering, 0);
    derived[0] = "编号2"_t;
    derived[3] = Text("10");
    derived[9] = Text("0");
    derived[10] = "假"_t;
    store.AddDefinition(root_slot::kNumbering, derived);
    engine.ResetNumberingCounters();
    EXPECT_EQ(Rows({"/d/a", "/d/b"}, "[编号]_[编号2]"_t), (Rows4{"0001_10", "0002_11"}));
}

TEST_F(Numbering, HugeCountersSaturateInsteadOfOverflowing)
{
    SetNumbering({{3, Text("9223372036854775806")}, {9, Text("0")}, {10, f}});
    EXPECT_EQ(Rows({"/d/a", "/d/b", "/d/c"}),
              (Rows4{"9223372036854775806", "9223372036854775807", "9223372036854775807"}));
    // Beyond 32 bits in the digit-group mode too.
    SetNumbering({{5, t}, {6, Text("1")}, {7, Text("3")}, {8, Text("1000000")}, {9, Text("0")}, {10, f}});
    EXPECT_EQ(Rows({"/d/12345678901"}), (Rows4{"12345678901000000"}));
    SetNumbering(
        {{5, t}, {6, Text("1")}, {7, Text("3")}, {8, Text("99999999999999")}, {9, Text("0")}, {10, f}});
    EXPECT_EQ(Rows({"/d/12345678901234"}), (Rows4{"9223372036854775807"}));
}

TEST_F(Numbering, CommonColumnNumberAdvancesItsOwnCounter)
{
    NumberingSettings s;
    s.digitsOrLetters = true;
    s.lowerCase = true;
    s.start = s.current = 1;
    s.step = 1;
    s.restartPerFolder = true;
    Text name = Text("x");
    std::vector<std::string> got;
    for (const char* folder : {"/A", "/A", "/B", "/A"})
        got.push_back(engine.CommonColumnNumber(s, Text::FromUtf8(folder), name).ToUtf8());
    EXPECT_EQ(got, (Rows4{"1", "2", "1", "1"}));

    // Taken from the name and put back in place of its digit group.
    NumberingSettings at;
    at.digitsOrLetters = at.lowerCase = true;
    at.atPosition = at.replaceAtPosition = true;
    at.position = -1;
    at.operation = NumberOperation::Add;
    at.operand = 5;
    at.zeroCount = 2;
    at.autoAlign = true;
    Text photo = Text("IMG_7_0012");
    EXPECT_EQ(engine.CommonColumnNumber(at, Text("/d"), photo), Text("017"));
    EXPECT_EQ(photo, Text("IMG_7_017"));
    EXPECT_EQ(at.current, 17);
}

}  // namespace
