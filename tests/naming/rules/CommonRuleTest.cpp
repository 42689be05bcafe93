// The 常用 rule and the split, scope and reassembly that the name rules share.
#include "core/config/ConfigStore.h"
#include "naming/rules/ColumnRules.h"
#include "naming/rules/NameScope.h"
#include "naming/rules/RenameEngine.h"
#include "naming/store/PlaceholderPersistence.h"
#include "naming/store/ReferenceDelimiters.h"
#include "tags/TagEngine.h"

#include <gtest/gtest.h>

namespace {

TEST(NameScope, SplitAndReassembly)
{
    struct Case {
        const char* name;
        bool folder;
        int scope;
        const char* result;  // what the rule made of the subject
        const char* subject;
        const char* expected;
    };
    const Case cases[] = {
        {"a.b.txt", false, 1, "X", "a.b", "X.txt"},
        {"a.b.txt", false, 2, "md", "txt", "a.b.md"},
        {"a.b.txt", false, 2, "", "txt", "a.b"},  // an empty extension drops its dot
        {"a.b.txt", false, 3, "whole", "a.b.txt", "whole"},
        {".bashrc", false, 1, "X", "", "X.bashrc"},
        {"README", false, 1, "R", "README", "R"},
        {"my.dir", true, 1, "new", "my.dir", "new"},
        {"my.dir", true, 2, "ext", "", "my.dir.ext"},
    };
    for (const Case& c : cases) {
        const Text name = Text::FromUtf8(c.name);
        const SplitName split = SplitRuleName(name, c.folder);
        EXPECT_EQ(ScopedSubject(split, name, c.scope), Text::FromUtf8(c.subject)) << c.name << c.scope;
        EXPECT_EQ(ReassembleByScope(split, Text::FromUtf8(c.result), c.scope), Text::FromUtf8(c.expected))
            << c.name << c.scope;
    }
}

class CommonRule : public ::testing::Test {
protected:
    CommonRule() : engine(store, tags, std::make_shared<NumberingFolderMemories>())
    {
        ConfigStore empty;
        empty.Open(Text("unused.ini"), 1);
        PersistPlaceholderStore(store, empty, 0);
        SetDelimiters({});
        settings.changeMainName = true;
        NumberingSettings n;
        n.digitsOrLetters = n.lowerCase = true;
        n.start = n.current = 1;
        n.step = 1;
        settings.numbering = n;
    }
    Text Rename(const char* folder, const char* name, bool isFolder = false)
    {
        const Text f = Text::FromUtf8(folder), n = Text::FromUtf8(name);
        return ApplyRule(engine, {f + Text("/") + n, f, n, false, isFolder}, settings).name;
    }
    PlaceholderStore store;
    TagEngine tags;
    RenameEngine engine;
    CommonRenameSettings settings;
};

TEST_F(CommonRule, OldMainNamePlusNumber)
{
    settings.mainNameMode = CommonRenameSettings::MainName::OldAndNumber;
    EXPECT_EQ(Rename("/d", "photo.jpg"), Text("photo1.jpg"));
    EXPECT_EQ(Rename("/d", "a.jpg"), Text("a2.jpg"));
    settings.numbering->onLeft = true;
    EXPECT_EQ(Rename("/d", "b.jpg"), Text("3b.jpg"));
}

TEST_F(CommonRule, TemplateModes)
{
    settings.mainNameMode = CommonRenameSettings::MainName::TemplateAndNumber;
    settings.mainNameTemplate = "[父目录名]_[主名]"_t;
    EXPECT_EQ(Rename("/home/trip", "x.png"), Text("trip_x1.png"));
    settings.mainNameMode = CommonRenameSettings::MainName::TemplateOnly;
    EXPECT_EQ(Rename("/home/trip", "y.png"), Text("trip_y.png"));
    EXPECT_EQ(settings.numbering->current, 2);  // mode 2 draws no number
    settings.mainNameTemplate = "[副名]"_t;
    EXPECT_EQ(Rename("/d", "noext"), Text(""));  // an empty main name; the run leaves such items alone
    // Placeholders switched off: the template is literal text.
    engine.SetRunOptions({.placeholdersOn = false});
    settings.mainNameTemplate = "[编号]"_t;
    EXPECT_EQ(Rename("/d", "z.txt"), "[编号].txt"_t);
}

TEST_F(CommonRule, ExtensionChangesAndUnchangedMainName)
{
    settings.changeMainName = false;
    settings.changeExtension = true;
    settings.newExtension = Text("");
    EXPECT_EQ(Rename("/d", "a.txt"), Text("a"));
    settings.newExtension = Text("md");
    EXPECT_EQ(Rename("/d", "my.dir", true), Text("my.dir.md"));
    EXPECT_EQ(settings.numbering->current, 1);  // no number drawn without changeMainName
}

}  // namespace
