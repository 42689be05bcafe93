#include "browser/list/FilterEngineChoice.h"
#include "browser/list/FilterHistory.h"
#include "browser/list/FilterState.h"
#include "browser/list/NavigationHistory.h"
#include "support/Concatenated.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Options {
    bool ignoreCase = false;
    bool wholeMatch = false;
    bool invert = false;
};

bool Passes(int engine, const char* filterText, Options options, const char* name)
{
    FilterSettings settings;
    settings.engine = engine;
    settings.text = Text::FromUtf8(filterText);
    settings.ignoreCase = options.ignoreCase;
    settings.wholeMatch = options.wholeMatch;
    settings.invert = options.invert;
    bool ok = false;
    const auto state = BuildFilterState(settings, nullptr, &ok);
    EXPECT_TRUE(ok);
    return state->Matches(Text("/folder"), Text::FromUtf8(name));
}

class NameIs : public ExtendedFilter {
public:
    bool Evaluate(const Text& path, const Text& name, const std::string&) const override
    {
        lastPath = path;
        return name == Text("keep");
    }
    mutable Text lastPath;
};

}  // namespace

TEST(FilterState, EnginesWithTheirOptions)
{
    const Options none, icase{true}, whole{false, true}, icaseWhole{true, true}, inverted{false, false, true},
        icaseInverted{true, false, true};
    struct Case {
        int engine;
        const char* text;
        Options options;
        const char* name;
        bool passes;
    };
    const Case cases[] = {
        // 0 no filter and 2 raw wildcard: every name passes, invert changes nothing.
        {0, "abc", inverted, "xyz", true},
        {2, "*.txt", inverted, "a.doc", true},
        // 1 plain text.
        {1, "abc", none, "xxABCxx", false},
        {1, "abc", icase, "xxABCxx", true},
        {1, "abc", none, "xxabcxx", true},
        {1, "abc", whole, "xxabcxx", false},
        {1, "abc", whole, "abc", true},
        {1, "abc", icaseWhole, "ABC", false},  // the whole-name comparison always counts case
        {1, "abc", icaseWhole, "abc", true},
        {1, "abc", inverted, "xyz", true},
        {1, "abc", inverted, "abc", false},
        {1, "ABC", icaseInverted, "xabcx", false},
        {1, "中文", none, "一段中文名.txt", true},
        // 3 wildcard turned into an expression.
        {3, "*.txt", icase, "a.TXT", true},
        {3, "*.txt", none, "a.TXT", false},
        {3, "*.txt", none, "a.txt.bak", true},
        {3, "*.txt", whole, "a.txt.bak", false},
        {3, "*.txt", whole, "a.txt", true},
        {3, "*.mp3|*.wma", whole, "song.wma", true},
        {3, "*.mp3|*.wma", whole, "song.ogg", false},
        {3, "a?c", whole, "ac", true},  // "?" is zero or one character here
        {3, "*.txt", inverted, "a.doc", true},
        // 4 regular expression.
        {4, "^\\d+$", none, "12345", true},
        {4, "^\\d+$", none, "12a45", false},
        {4, "\\d", whole, "1a", false},
        {4, "\\d", none, "1a", true},
        {4, "B", icase, "abc", true},
        {4, "B", none, "abc", false},
        {4, "x", inverted, "abc", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Passes(c.engine, c.text, c.options, c.name), c.passes)
            << "engine " << c.engine << " text " << c.text << " name " << c.name << " icase "
            << c.options.ignoreCase << " whole " << c.options.wholeMatch << " invert " << c.options.invert;
}

TEST(FilterState, EnumerationPatternAndExtendedEngine)
{
    FilterSettings raw;
    raw.engine = kFilterRawWildcard;
    raw.text = Text("*.htm");
    EXPECT_EQ(BuildFilterState(raw, nullptr, nullptr)->enumPattern, Text("*.htm"));
    raw.engine = kFilterWildcard;
    EXPECT_EQ(BuildFilterState(raw, nullptr, nullptr)->enumPattern, Text("*"));

    FilterSettings extended;
    extended.engine = kFilterExtended;
    extended.invert = true;  // not applied to the extended tests
    const auto tests = std::make_shared<NameIs>();
    const auto state = BuildFilterState(extended, tests, nullptr);
    EXPECT_TRUE(state->Matches(Text("/a/b"), Text("keep")));
    EXPECT_EQ(tests->lastPath, Text("/a/b/keep"));
    EXPECT_FALSE(state->Matches(Text("/a/b"), Text("drop")));
}

TEST(FilterState, AnExpressionThatDoesNotCompileReportsAndLetsNothingThrough)
{
    FilterSettings bad;
    bad.engine = kFilterRegex;
    bad.text = Text("(unclosed");
    bool ok = true;
    const auto state = BuildFilterState(bad, nullptr, &ok);
    EXPECT_FALSE(ok);
    EXPECT_FALSE(state->Matches(Text("/f"), Text("(unclosed")));
}

TEST(FilterHistory, NewestFirstWithoutCaseDuplicatesAndCutTo27)
{
    FilterHistory history;
    history.Restore(FilterHistory::DefaultStoredText());
    ASSERT_EQ(history.Texts().size(), 4u);
    EXPECT_EQ(history.Texts()[0], Text("*.txt"));

    history.Add(Text("*.EXE"));
    EXPECT_EQ(history.Texts(),
              (std::vector<Text>{Text("*.EXE"), Text("*.txt"), Text("*.rar"), Text("*.html")}));
    history.Add(Text());
    EXPECT_EQ(history.Texts().size(), 4u) << "an empty text changes nothing";

    history.Clear();
    for (int i = 1; i <= 30; ++i)
        history.Add(Text::FromUtf8(Concatenated("f", std::to_string(i))));
    EXPECT_EQ(history.Texts().size(), 30u);
    history.Add("第31"_t);
    ASSERT_EQ(history.Texts().size(), 27u) << "beyond 30 texts only the newest 27 stay";
    EXPECT_EQ(history.Texts()[0], "第31"_t);
    EXPECT_EQ(history.Texts()[26], Text("f5"));

    FilterHistory restored;
    restored.Restore(history.Stored());
    EXPECT_EQ(restored.Texts(), history.Texts());
}

TEST(NavigationHistory, BackForwardAndDroppingTheForwardPart)
{
    NavigationHistory history;
    EXPECT_FALSE(history.StepBack());
    for (const char* path : {"/a", "/b", "/c"})
        history.Push(Text::FromUtf8(path));
    EXPECT_EQ(history.Position(), 3);
    EXPECT_FALSE(history.StepForward()) << "at the newest entry";

    EXPECT_EQ(history.StepBack(), Text("/b"));
    history.Push(Text("/b"));  // the reload of the entry is not recorded again
    EXPECT_EQ(history.VisitedPaths().size(), 3u);
    EXPECT_EQ(history.StepBack(), Text("/a"));
    history.Push(Text("/a"));
    EXPECT_FALSE(history.StepBack());

    history.Push(Text("/new"));
    EXPECT_EQ(history.VisitedPaths(), (std::vector<Text>{Text("/a"), Text("/new")}));
    EXPECT_EQ(history.Position(), 2);
    EXPECT_FALSE(history.StepForward());
}

TEST(FilterEngineChoice, ControlsAndTipsPerEngine)
{
    const struct {
        int engine;
        bool box;
        bool options;
        bool tip;
    } cases[] = {{0, false, false, false}, {1, true, true, true}, {2, true, false, true},
                 {3, true, true, true},    {4, true, true, true}, {5, false, false, false}};
    for (const auto& c : cases) {
        const FilterControlsState state = FilterControlsFor(c.engine);
        EXPECT_EQ(state.filterBoxEnabled, c.box) << c.engine;
        EXPECT_EQ(state.optionsEnabled, c.options) << c.engine;
        EXPECT_EQ(!FilterEngineToolTip(c.engine).empty(), c.tip) << c.engine;
    }
}
