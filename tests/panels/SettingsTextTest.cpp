#include "panels/PanelFields.h"
#include "panels/SettingsText.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// Controls held in maps, as a panel's widgets would hold them.
class FakeControls : public SettingsControls {
public:
    std::map<Text, bool> checks;
    std::map<Text, int> indexes;
    std::map<Text, Text> texts;

    bool Checked(const Text& c) const override { return checks.count(c) && checks.at(c); }
    void SetChecked(const Text& c, bool v) override { checks[c] = v; }
    int Index(const Text& c) const override { return indexes.count(c) ? indexes.at(c) : 0; }
    void SetIndex(const Text& c, int v) override { indexes[c] = v; }
    Text TextOf(const Text& c) const override { return texts.count(c) ? texts.at(c) : Text(); }
    void SetText(const Text& c, const Text& v) override { texts[c] = v; }
    std::vector<bool> ItemChecks(const Text& c) const override
    {
        return lists.count(c) ? lists.at(c) : std::vector<bool>();
    }
    void SetItemChecks(const Text& c, const std::vector<bool>& v) override { lists[c] = v; }
    std::map<Text, std::vector<bool>> lists;
};

const PanelFieldList& SampleList()
{
    static const PanelFieldList list{ColumnId::Common,
                                     {
                                         {Text("edit"), FieldForm::Edit},
                                         {Text("check"), FieldForm::Check},
                                         {Text("combo"), FieldForm::ComboIndex},
                                         {Text("whole"), FieldForm::ComboIndexWhole},
                                         {Text("lines"), FieldForm::EditLines},
                                         {Text("radioA"), FieldForm::RadioOfPair, Text("radioB")},
                                     }};
    return list;
}

}  // namespace

TEST(SettingsText, JoinAndSplitKeepEveryFieldInPlace)
{
    EXPECT_EQ(JoinSettingsFields({Text(), Text("b")}), Text("|*|b"));
    EXPECT_EQ(JoinSettingsFields({Text("a"), Text()}), Text("a|*|"));
    EXPECT_EQ(JoinSettingsFields({Text("a")}), Text("a"));

    EXPECT_EQ(SplitSettingsText(Text("|*|b"), 2), (std::vector<Text>{Text(), Text("b")}));
    EXPECT_EQ(SplitSettingsText(Text("a|*||*|c"), 1), (std::vector<Text>{Text("a"), Text(), Text("c")}));
    EXPECT_EQ(SplitSettingsText(Text(), 3), (std::vector<Text>(3)));
    EXPECT_EQ(SplitSettingsText(Text("a|*|b|*|c"), 2).size(),
              3u);  // extra fields stay for the caller to ignore
}

TEST(SettingsText, IndexFieldsByLowByteOrWholeNumber)
{
    struct Case {
        const char* field;
        int lowByte;
        int whole;
    };
    const Case cases[] = {
        {"3", 3, 3}, {"-1", 255, -1}, {"256", 0, 256}, {"257", 1, 257},
        {"", 0, 0},  {"abc", 0, 0},   {"2x", 2, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IndexFromFieldLowByte(Text::FromUtf8(c.field)), c.lowByte) << c.field;
        EXPECT_EQ(IndexFromFieldWhole(Text::FromUtf8(c.field)), c.whole) << c.field;
    }
    EXPECT_EQ(IndexField(-1), Text("-1"));
    EXPECT_EQ(BoolField(true), "真"_t);
    EXPECT_EQ(BoolField(false), "假"_t);
}

TEST(SettingsText, LineBreakForms)
{
    const Text twoLines("a\r\nb");
    EXPECT_EQ(LinesToField(twoLines), Text("a|nr|b"));
    EXPECT_EQ(LinesFromField(Text("a|nr|b|nr|")), Text("a\r\nb\r\n"));
    EXPECT_EQ(WithoutLineBreaks(Text("a\r\nb\nc")), Text("abc"));
}

TEST(SettingsText, GatherWritesEveryFormAndApplyReadsItBack)
{
    FakeControls from;
    from.texts[Text("edit")] = Text("x\r\ny");
    from.checks[Text("check")] = true;
    from.indexes[Text("combo")] = -1;
    from.indexes[Text("whole")] = 2;
    from.texts[Text("lines")] = Text("1\r\n2");
    from.checks[Text("radioA")] = false;
    const Text text = GatherSettingsText(SampleList(), from);
    EXPECT_EQ(text, Text("x\r\ny|*|") + "真"_t + Text("|*|-1|*|2|*|1|nr|2|*|") + "假"_t);

    FakeControls to;
    ApplySettingsText(SampleList(), text, 6, to);
    EXPECT_EQ(to.texts[Text("edit")], Text("x\r\ny"));
    EXPECT_TRUE(to.checks[Text("check")]);
    EXPECT_EQ(to.indexes[Text("combo")], 255);  // nothing selected in a short list
    EXPECT_EQ(to.indexes[Text("whole")], 2);
    EXPECT_EQ(to.texts[Text("lines")], Text("1\r\n2"));
    EXPECT_FALSE(to.checks[Text("radioA")]);
    EXPECT_TRUE(to.checks[Text("radioB")]);
}

TEST(SettingsText, ShortForeignAndShiftedTextsApplyByPosition)
{
    // Too few fields: the rest clear; only "真" checks.
    FakeControls short_;
    short_.checks[Text("check")] = true;
    short_.indexes[Text("combo")] = 3;
    ApplySettingsText(SampleList(), Text("only"), 6, short_);
    EXPECT_EQ(short_.texts[Text("edit")], Text("only"));
    EXPECT_FALSE(short_.checks[Text("check")]);
    EXPECT_EQ(short_.indexes[Text("combo")], 0);
    EXPECT_TRUE(short_.checks[Text("radioB")]);

    // An edit text holding the separator moves every later field one place on.
    FakeControls shifted;
    ApplySettingsText(SampleList(), Text("a|*|b|*|") + "真"_t + Text("|*|1"), 6, shifted);
    EXPECT_EQ(shifted.texts[Text("edit")], Text("a"));
    EXPECT_FALSE(shifted.checks[Text("check")]);   // got "b"
    EXPECT_EQ(shifted.indexes[Text("combo")], 0);  // got "真"
    EXPECT_EQ(shifted.indexes[Text("whole")], 1);

    // Extra fields are ignored.
    FakeControls extra;
    ApplySettingsText(SampleList(), Text("e|*|x|*|1|*|1|*|l|*|x|*|more|*|more"), 6, extra);
    EXPECT_EQ(extra.texts[Text("lines")], Text("l"));
}

TEST(SettingsText, TypedMarksComeBackAsTheyWereTyped)
{
    // 亅 is 0x81 0x7C: its trail byte is "|" and must never count as one.
    const Text trailBar = Text::FromBytes("\x81\x7C");
    const Text cases[] = {
        Text("|*|"),
        Text("a|*"),
        Text("|**|"),
        Text("*|"),
        Text("|*|*|"),
        Text("|***"),
        Text("x|nr|y"),
        Text("|nr"),
        Text("|nrr|"),
        trailBar + Text("*|"),
        trailBar + Text("nr|") + trailBar + Text("*"),
        Text("a\r\n|nr|\r\n|*\r\n"),
        Text(),
    };
    static const PanelFieldList list{ColumnId::Common,
                                     {
                                         {Text("edit"), FieldForm::Edit},
                                         {Text("lines"), FieldForm::EditLines},
                                         {Text("last"), FieldForm::Edit},
                                     }};
    for (const Text& typed : cases) {
        FakeControls from;
        from.texts[Text("edit")] = typed;
        from.texts[Text("lines")] = typed;
        from.texts[Text("last")] = typed;
        const Text text = GatherSettingsText(list, from);
        EXPECT_EQ(SplitSettingsText(text, 3).size(), 3u) << text.bytes();
        FakeControls to;
        ApplySettingsText(list, text, 3, to);
        EXPECT_EQ(to.texts[Text("edit")].bytes(), typed.bytes()) << text.bytes();
        EXPECT_EQ(to.texts[Text("lines")].bytes(), typed.bytes()) << text.bytes();
        EXPECT_EQ(to.texts[Text("last")].bytes(), typed.bytes()) << text.bytes();
    }
}

TEST(SettingsText, TextsWrittenBeforeTheEscapeReadAsBefore)
{
    const Text trailBar = Text::FromBytes("\x81\x7C");
    EXPECT_EQ(UnescapeFieldText(Text("a|b*c")), Text("a|b*c"));
    EXPECT_EQ(UnescapeFieldText(Text("|*")), Text("|*"));
    EXPECT_EQ(LinesFromField(Text("a|nr|b|nr|")), Text("a\r\nb\r\n"));
    EXPECT_EQ(LinesFromField(trailBar + Text("nr|b")), trailBar + Text("nr|b"));
    EXPECT_EQ(EscapeFieldText(trailBar + Text("*|")), trailBar + Text("*|"));
    EXPECT_EQ(SplitSettingsText(trailBar + Text("*|b|*|c"), 1),
              (std::vector<Text>{trailBar + Text("*|b"), Text("c")}));
    // The fields a panel gathers from ordinary texts are unchanged.
    EXPECT_EQ(EscapeFieldText(Text("* - *.mp3")), Text("* - *.mp3"));
    EXPECT_EQ(EscapeFieldText("文本1|文本2|文本3"_t), "文本1|文本2|文本3"_t);
}

TEST(SettingsText, CheckListsTickItemsThatAreTheNumberOne)
{
    EXPECT_EQ(CheckListField({true, false, true}), Text("1,0,1"));
    EXPECT_EQ(CheckListFromField(Text("1,0,1"), 5), (std::vector<bool>{true, false, true, false, false}));
    EXPECT_EQ(CheckListFromField(Text("1,x,01,2,1"), 4), (std::vector<bool>{true, false, true, false}));
    EXPECT_EQ(CheckListFromField(Text(), 2), (std::vector<bool>{false, false}));
}
