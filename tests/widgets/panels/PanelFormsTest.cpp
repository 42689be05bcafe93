#include "PanelTestSupport.h"
#include "support/widgets/ExecuteToolbarClicks.h"

#include "panels/ColumnRegistry.h"
#include "panels/SettingsText.h"
#include "panels/ui/BrowseFolderIntoEditBox.h"
#include "panels/ui/ColumnPanels.h"
#include "panels/ui/WidgetControls.h"
#include "platform/DesktopCjkFont.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

TEST(PanelForms, EveryFieldOfEveryPanelResolvesToAControlOfItsKind)
{
    MemoryPanels panels;
    int built = 0;
    for (const ColumnInfo& info : AllColumns()) {
        const PanelFieldList* list = FieldListOf(info.column);
        ColumnPanel* panel = panels.Create(info.column);
        ASSERT_EQ(list != nullptr, panel != nullptr) << info.stem;
        if (!panel)
            continue;
        ++built;
        for (const Text& problem : FieldListProblems(panel, *list))
            ADD_FAILURE() << info.stem << ": " << problem.ToUtf8();
    }
    EXPECT_EQ(built, kColumnCount);
}

TEST(PanelForms, FreshPanelsGiveTheFormsDefaultTexts)
{
    struct Case {
        ColumnId column;
        std::string text;
    };
    const Case cases[] = {
        {ColumnId::Wildcard, "* - *.mp3|*|*2 - *1.mp3"},
        {ColumnId::Replace, "假|*|假|*|假|*|真|*|真|*|文本1|文本2|文本3|*|新文本1|新文本2|新文本3|*|-1"},
        {ColumnId::Common,
         "真|*|真|*|真|*|1|*|1|*|3|*|真|*|假|*|假|*|假|*|真|*|、|*|假|*|假|*|1|*|0|*||*|真|*|真|*|0|*|假|*||*"
         "|"},
        {ColumnId::TagWrite,
         "假|*|假|*|假|*|假|*|假|*|假|*|假|*|假|*|假|*|假|*|假|*|假|*|假|*|假|*|假|*|假|*||*||*||*||*||*|"
         "蓝调(Blues)|*||*||*||*||*||*||*||*||*|[父目录段]\\[主名].lrc|*|[父目录段]\\[主名].jpg|*|0|*|"
         "真|*|真|*|假|*|假|*|假|*|假|*|假|*|假|*|假|*|假|*|假|*|假|*|假|*|假|*|假|*|假|*|假|*|假|*|0|*|0|*|"
         "0|*|0|*|0|*|1|*|0|*|0|*|真|*|假"},
        {ColumnId::Split, "0|*|10|*|允许字符标记换行|*|假|*|[父目录段]\\[主名]\\[主名]_*.[副名]|*|假|*|假"},
        {ColumnId::Cipher, "真|*|0|*||*|真|*|真|*|真"},
        {ColumnId::Merge, "假|*|假|*|[父目录段]\\[父目录名].[副名]|*|假|*|假"},
        {ColumnId::PathTransfer, "假|*||*|"},  // the sample lines are the boxes' placeholders
        {ColumnId::Image,
         "真|*|50|*|0|*|0|*|0|*|假|*|0|*|0|*|0|*|0|*|32|*|32|*|假|*|0|*|水印图像路径|*|[随机汉字]|nr|["
         "修改时间]|*|" +
             DesktopCjkFontFamily() +
             "|*|11|*|假|*|假|*|假|*|假|*|0|*|16777215|*|假|*|0|*|假|*|假|*|-16777216|*|3|*|假|*|真"},
        {ColumnId::Download,
         "假|*|每行一个网络地址|*|http://www.example.com/pictures/*.jpg|*|1|*|50|*|1|*|真|*|假|*|~/"
         "下载|*|假|*|10000"},
    };
    for (const Case& c : cases) {
        MemoryPanels panels;
        EXPECT_EQ(panels.Create(c.column)->GatherSettings().ToUtf8(), c.text);
    }
}

TEST(PanelForms, CommonPanelEnablingRules)
{
    MemoryPanels panels;
    ColumnPanel* panel = panels.Create(ColumnId::Common);
    auto* mode = Find<QComboBox>(panel, "组合框主名");
    auto* atPosition = Find<QCheckBox>(panel, "选择框指定位置");
    auto* position = Find<QLineEdit>(panel, "编辑框位置");
    auto* operation = Find<QComboBox>(panel, "组合框算法");
    auto* operand = Find<QLineEdit>(panel, "编辑框算值");
    auto* replace = Find<QCheckBox>(panel, "选择框替换");
    auto* start = Find<QLineEdit>(panel, "编辑框初始");
    auto* onLeft = Find<QCheckBox>(panel, "选择框左边");
    auto* numbering = Find<QGroupBox>(panel, "分组框编号");
    auto* newMain = Find<QPlainTextEdit>(panel, "编辑框新主名");
    auto* digits = Find<QCheckBox>(panel, "选择框数字");
    auto* lower = Find<QCheckBox>(panel, "选择框小写");
    auto* align = Find<QCheckBox>(panel, "选择框校准");
    auto* traditional = Find<QCheckBox>(panel, "选择框繁体");
    auto e = [panel](QWidget* w) { return w->isEnabledTo(panel); };

    // Fresh: the 指定位置 row but its box disabled, 替换 ticked but disabled.
    EXPECT_FALSE(e(newMain));
    EXPECT_TRUE(e(atPosition));
    EXPECT_FALSE(e(position) || e(operation) || e(operand) || e(replace));
    EXPECT_TRUE(replace->isChecked());
    EXPECT_TRUE(e(start) && e(onLeft) && e(align));
    EXPECT_FALSE(e(traditional));
    EXPECT_FALSE(numbering->isHidden());

    atPosition->click();
    EXPECT_TRUE(e(position) && e(operation) && e(replace));
    EXPECT_FALSE(e(operand));  // 不运算
    EXPECT_FALSE(e(start));
    EXPECT_FALSE(e(onLeft));  // 替换 ticked and enabled
    operation->setCurrentIndex(1);
    EXPECT_TRUE(e(operand));

    mode->setCurrentIndex(1);  // 新主名＋编号
    EXPECT_FALSE(e(atPosition));
    EXPECT_FALSE(e(position) || e(operation) || e(operand) || e(replace));
    EXPECT_TRUE(e(start) && e(newMain));

    mode->setCurrentIndex(2);  // 新主名自定义
    EXPECT_TRUE(numbering->isHidden());
    EXPECT_TRUE(e(newMain));

    digits->click();
    EXPECT_FALSE(e(align) || e(traditional));
    digits->click();
    lower->click();
    EXPECT_TRUE(e(traditional));
    EXPECT_FALSE(e(align));
}

TEST(PanelForms, CommonPanelAtPositionFollowsTheModeAfterAnApply)
{
    MemoryPanels panels;
    ColumnPanel* panel = panels.Create(ColumnId::Common);
    auto* mode = Find<QComboBox>(panel, "组合框主名");
    auto* atPosition = Find<QCheckBox>(panel, "选择框指定位置");
    mode->setCurrentIndex(1);
    ASSERT_FALSE(atPosition->isEnabledTo(panel));

    // A scheme saved in mode 原主名＋编号 with 指定位置 ticked must number from the name again.
    std::vector<Text> fields = SplitSettingsText(panel->GatherSettings(), 23);
    fields[13] = "真"_t;
    fields[19] = Text("0");
    panel->ApplySettings(JoinSettingsFields(fields));
    EXPECT_TRUE(atPosition->isEnabledTo(panel));
    EXPECT_TRUE(std::get<CommonRenameSettings>(panel->Settings()).numbering->atPosition) << "a run counts it";
    EXPECT_TRUE(Find<QLineEdit>(panel, "编辑框位置")->isEnabledTo(panel));
}

TEST(PanelForms, ReplacePanelRelabelsForRegularExpressions)
{
    MemoryPanels panels;
    ColumnPanel* panel = panels.Create(ColumnId::Replace);
    auto* regex = Find<QCheckBox>(panel, "选择框使用正则");
    auto* find = Find<QLabel>(panel, "标签8");
    auto* with = Find<QLabel>(panel, "标签11");
    auto e = [panel](const char* name) { return Find<QWidget>(panel, name)->isEnabledTo(panel); };

    EXPECT_FALSE(e("选择框全局匹配"));
    EXPECT_FALSE(e("选择框保留原件"));
    EXPECT_TRUE(e("编辑框替换数"));
    EXPECT_EQ(find->text(), QStringLiteral("欲替换"));

    regex->click();
    EXPECT_FALSE(e("编辑框替换数"));
    EXPECT_TRUE(e("选择框全局匹配"));
    EXPECT_EQ(find->text(), QStringLiteral("匹配式"));
    EXPECT_EQ(with->text(), QStringLiteral("替换式"));
    regex->click();
    EXPECT_EQ(find->text(), QStringLiteral("欲替换"));
    EXPECT_EQ(with->text(), QStringLiteral("替换成"));

    Find<QCheckBox>(panel, "选择框替换路径")->click();
    EXPECT_TRUE(e("选择框保留原件"));
}

TEST(PanelForms, ReplacePathTakesTheNamePartAndMoveButtonsAway)
{
    TempDir dir;
    PanelSession session(dir / "z.ini");
    ASSERT_TRUE(session.panel->ShowColumn(ColumnId::Replace));
    QAction* namePart = ToolbarAction(*session.panel, "动作改名");
    QAction* move = ToolbarAction(*session.panel, "动作转移");
    EXPECT_TRUE(namePart->isEnabled() && move->isEnabled());
    session.Control<QCheckBox>("选择框替换路径")->click();
    EXPECT_FALSE(namePart->isEnabled() || move->isEnabled());
    session.Control<QCheckBox>("选择框替换路径")->click();
    EXPECT_TRUE(namePart->isEnabled() && move->isEnabled());

    session.panel->ShowColumn(ColumnId::Common);
    EXPECT_FALSE(namePart->isEnabled());
    EXPECT_TRUE(move->isEnabled());
}

TEST(PanelForms, ExecuteToolbarFollowsTheColumnShown)
{
    // Each column is shown after one that left both buttons the other way, so a button the column
    // leaves alone (转移 for 曲目) shows as it stood.
    enum Buttons { Both, MoveOnly, Neither };
    struct Case {
        ColumnId before, column;
        bool namePart, move;
    };
    std::vector<Case> cases;
    auto add = [&](Buttons buttons, std::initializer_list<ColumnId> columns) {
        for (ColumnId column : columns) {
            if (buttons == Both)
                cases.push_back({ColumnId::Create, column, true, true});
            else if (buttons == MoveOnly)
                cases.push_back({ColumnId::Create, column, false, true});
            else
                cases.push_back({ColumnId::Wildcard, column, false, false});
        }
    };
    add(Both, {ColumnId::Wildcard, ColumnId::Replace, ColumnId::Delete, ColumnId::Insert, ColumnId::Clear,
               ColumnId::Convert, ColumnId::List, ColumnId::TimeRename, ColumnId::Extract, ColumnId::Image});
    add(MoveOnly, {ColumnId::Common, ColumnId::TextContent, ColumnId::FileTimes, ColumnId::Attributes,
                   ColumnId::Shortcut, ColumnId::TagWrite, ColumnId::Cipher});
    add(Neither, {ColumnId::Classify, ColumnId::Create, ColumnId::Split, ColumnId::Merge, ColumnId::Download,
                  ColumnId::PathTransfer});
    cases.push_back({ColumnId::Create, ColumnId::TagRename, false, false});
    cases.push_back({ColumnId::Common, ColumnId::TagRename, false, true});
    for (int i = 0; i < kColumnCount; ++i) {
        const auto column = static_cast<ColumnId>(i);
        EXPECT_TRUE(std::ranges::any_of(cases, [column](const Case& c) { return c.column == column; }))
            << ColumnInfoOf(column).stem << " has no case here: add the buttons its panel leaves on";
    }

    TempDir dir;
    PanelSession session(dir / "z.ini");
    QAction* namePart = ToolbarAction(*session.panel, "动作改名");
    QAction* move = ToolbarAction(*session.panel, "动作转移");
    for (const Case& c : cases) {
        SCOPED_TRACE(ColumnInfoOf(c.before).stem + std::string(" then ") + ColumnInfoOf(c.column).stem);
        ASSERT_TRUE(session.panel->ShowColumn(c.before));
        ASSERT_TRUE(session.panel->ShowColumn(c.column));
        EXPECT_EQ(namePart->isEnabled(), c.namePart);
        EXPECT_EQ(move->isEnabled(), c.move);
    }
}

TEST(PanelForms, FolderButtonReplacesTheEditBoxOnlyWhenAFolderIsChosen)
{
    TempDir dir;
    std::filesystem::create_directories(dir / "a");
    const std::string a = (dir / "a").string();
    QLineEdit edit(QString::fromStdString(a));
    std::vector<std::string> asked;
    std::string answer = dir.path().string();
    const FolderChooser choose = [&](const std::string& initial, const Text& title) {
        asked.push_back(initial);
        asked.push_back(title.ToUtf8());
        return answer;
    };
    BrowseFolderIntoEditBox(&edit, "选择目录"_t, choose);
    EXPECT_EQ(edit.text(), QString::fromStdString(answer));
    const std::string chosen = answer;
    answer.clear();
    BrowseFolderIntoEditBox(&edit, "选择目录"_t, choose);
    EXPECT_EQ(edit.text(), QString::fromStdString(chosen));
    EXPECT_EQ(asked, (std::vector<std::string>{a, "选择目录", chosen, "选择目录"}));

    // A folder whose name is in GBK: the box shows it decoded, and it opens the dialog on the
    // folder's own bytes again.
    const std::string gbk = (dir / "\xCE\xC4\xBC\xFE").string();  // 文件 in GBK
    std::filesystem::create_directories(gbk);
    answer = gbk;
    BrowseFolderIntoEditBox(&edit, "选择目录"_t, choose);
    EXPECT_EQ(edit.text(), QString::fromStdString(dir.path().string()) + QStringLiteral("/文件"));
    BrowseFolderIntoEditBox(&edit, "选择目录"_t, choose);
    EXPECT_EQ(asked.at(asked.size() - 2), gbk);
}

TEST(PanelForms, FolderDialogOpensOnTheFolderPartOfATemplate)
{
    TempDir dir;
    std::filesystem::create_directories(dir / "a" / "[b]");
    const std::string root = dir.path().string();
    const Text home = Text::FromQString(QDir::homePath());
    const struct {
        std::string boxText;
        Text opensOn;
    } cases[] = {
        {"[父目录段]\\[主名]", home},  // the 归类 panel's template names no folder
        {"", home},
        {"relative/folder", home},
        {"~/[主名]", home},
        {root + "/a/[主名]", Text::FromFsName(root + "/a")},
        {root + "\\a\\[父目录名]\\[主名]", Text::FromFsName(root + "/a")},
        {root + "/a/gone/deeper", Text::FromFsName(root + "/a")},
        {root + "/a/", Text::FromFsName(root + "/a")},
        {root + "/a/[b]", Text::FromFsName(root + "/a/[b]")},  // an existing folder is taken whole
    };
    for (const auto& c : cases)
        EXPECT_EQ(FolderPartOfTemplate(Text::FromUtf8(c.boxText)), c.opensOn.ToUtf8()) << c.boxText;
}

TEST(PanelForms, CheckBoxesRunTheRulesHoweverTheyChange)
{
    // A key press and a screen reader's toggle must act like the mouse.
    const std::function<void(QCheckBox*)> ways[] = {
        [](QCheckBox* box) {
            box->setFocus();
            QTest::keyClick(box, Qt::Key_Space);
        },
        [](QCheckBox* box) {
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(box);
            ASSERT_NE(accessible, nullptr);
            ASSERT_NE(accessible->actionInterface(), nullptr);
            accessible->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        },
    };
    for (size_t way = 0; way < std::size(ways); ++way) {
        TempDir dir;
        PanelSession session(dir / "z.ini");
        auto list = ListOfFiles(3);
        session.panel->SetFileList(list.get());
        CountingExecutor counting(session.services, ColumnId::Common);
        ASSERT_TRUE(session.panel->ShowColumn(ColumnId::Common));
        QWidget* panel = session.panel->CurrentPanel();
        auto enabled = [panel](const char* name) { return Find<QWidget>(panel, name)->isEnabledTo(panel); };

        ASSERT_TRUE(enabled("编辑框附加内容"));
        ways[way](session.Control<QCheckBox>("选择框附加"));
        EXPECT_FALSE(enabled("编辑框附加内容")) << way;
        ASSERT_TRUE(enabled("组合框主名"));
        ways[way](session.Control<QCheckBox>("选择框改主名"));
        EXPECT_FALSE(enabled("组合框主名")) << way;
        WaitForPreviews(*session.panel);
        EXPECT_GE(counting.runs.load(), 1) << way << ": the change asks for a preview";

        ASSERT_TRUE(session.panel->ShowColumn(ColumnId::Replace));
        ways[way](session.Control<QCheckBox>("选择框替换路径"));
        EXPECT_FALSE(ToolbarAction(*session.panel, "动作转移")->isEnabled()) << way;
        EXPECT_TRUE(session.Control<QCheckBox>("选择框保留原件")->isEnabledTo(session.panel->CurrentPanel()));
    }
}

// Each panel hands a run its column's record as its controls show it; what the run derives from
// it (counters, patterns) is the run's business.
TEST(PanelForms, PanelsHandTheirRecordAsTheControlsShowIt)
{
    TempDir dir;
    PanelSession session(dir / "z.ini");
    const auto type = [](QWidget* box, const char* text) {
        ASSERT_NE(box, nullptr) << text;
        box->setFocus();
        QTest::keySequence(box, QKeySequence::SelectAll);
        QTest::keyClicks(box, QString::fromUtf8(text));
    };
    const auto record = [&session](ColumnId column) {
        const ColumnSettings settings = session.panel->CurrentPanel()->Settings();
        EXPECT_EQ(ColumnOf(settings), column);
        return settings;
    };

    ASSERT_TRUE(session.panel->ShowColumn(ColumnId::Common));
    const auto tick = [](QCheckBox* box, bool on) {
        if (box->isChecked() != on)
            QTest::mouseClick(box, Qt::LeftButton);
    };
    tick(session.Control<QCheckBox>("选择框改主名"), true);
    tick(session.Control<QCheckBox>("选择框附加"), false);
    session.Control<QComboBox>("组合框主名")->setCurrentIndex(1);  // template + number
    type(session.Control<QPlainTextEdit>("编辑框新主名"), "x");
    type(session.Control<QLineEdit>("编辑框初始"), "7");
    type(session.Control<QLineEdit>("编辑框间隔"), "2abc");
    session.Control<QCheckBox>("选择框指定位置")->setChecked(true);  // disabled in this mode
    session.Control<QLineEdit>("编辑框附加内容")->setText(QStringLiteral("z"));
    const ColumnSettings common = record(ColumnId::Common);
    const auto& c = std::get<CommonRenameSettings>(common);
    EXPECT_TRUE(c.changeMainName);
    EXPECT_EQ(c.mainNameMode, CommonRenameSettings::MainName::TemplateAndNumber);
    EXPECT_EQ(c.mainNameTemplate, Text("x"));
    ASSERT_TRUE(c.numbering.has_value());
    EXPECT_EQ(c.numbering->start, 7);
    EXPECT_EQ(c.numbering->step, 2) << "the leading number of the box";
    EXPECT_FALSE(c.numbering->atPosition) << "a disabled box does not count";
    EXPECT_FALSE(c.numbering->append);

    ASSERT_TRUE(session.panel->ShowColumn(ColumnId::Wildcard));
    type(session.Control<QLineEdit>("编辑框通配"), "* - *.mp3");
    type(session.Control<QLineEdit>("编辑框结果"), "*2 - *1.mp3");
    const ColumnSettings wildcard = record(ColumnId::Wildcard);
    EXPECT_EQ(std::get<WildcardRenameSettings>(wildcard).wildcard, Text("* - *.mp3"));
    EXPECT_EQ(std::get<WildcardRenameSettings>(wildcard).resultByStar, Text("*2 - *1.mp3"));

    ASSERT_TRUE(session.panel->ShowColumn(ColumnId::Replace));
    type(session.Control<QLineEdit>("编辑框欲替换"), "(\\d+)");
    type(session.Control<QLineEdit>("编辑框替换数"), "3");
    tick(session.Control<QCheckBox>("选择框使用正则"), true);
    const ColumnSettings replace = record(ColumnId::Replace);
    const auto& r = std::get<ReplaceRenameSettings>(replace);
    EXPECT_EQ(r.findText, Text("(\\d+)"));
    EXPECT_EQ(r.count, 3);
    EXPECT_TRUE(r.useRegex);
    EXPECT_FALSE(r.replacePath);
}
