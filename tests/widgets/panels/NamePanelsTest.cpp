// The panels of the name columns 删除, 插入, 清除, 转换, 列表, 曲目, 时间 and 提取: what a fresh
// installation shows, the enabling rules, the token buttons, the record each hands a run, and
// settings texts that survive a restart byte for byte, however odd the typed texts.

#include "PanelTestSupport.h"

#include "panels/PanelFields.h"
#include "panels/SettingsText.h"
#include "panels/ui/ColumnPanels.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <set>
#include <string>

namespace {

// A GBK character whose trail byte is "|" (0x81 0x7C), then what would make a separator of it.
const QString kTrailBar = QString::fromUtf8("亅*|");
// A typed text that holds both marks of a settings text and ends on half of one.
const QString kOdd = QString::fromUtf8("甲|*|乙|nr|丙") + kTrailBar + QStringLiteral("|*");

// The shown panel of a session, reached through its named controls as a user reaches them.
struct Probe {
    FunctionPanel& functionPanel;
    QWidget* panel() const { return functionPanel.CurrentPanel(); }

    template <typename T = QWidget>
    T* Get(const char* name) const
    {
        T* control = panel()->findChild<T*>(QString::fromUtf8(name));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    bool Enabled(const char* name) const { return Get(name)->isEnabledTo(panel()); }
    QString TextOf(const char* name) const
    {
        QWidget* w = Get(name);
        if (auto* line = qobject_cast<QLineEdit*>(w))
            return line->text();
        if (auto* plain = qobject_cast<QPlainTextEdit*>(w))
            return plain->toPlainText();
        return qobject_cast<QAbstractButton*>(w)->text();
    }
    // Replaces the box's content key by key (Return breaks a line in a multi-line box).
    void Type(const char* name, const QString& text) const
    {
        QWidget* box = Get(name);
        box->setFocus();
        QTest::keySequence(box, QKeySequence::SelectAll);
        QTest::keyClick(box, Qt::Key_Delete);
        for (const QChar c : text) {
            if (c == QLatin1Char('\n'))
                QTest::keyClick(box, Qt::Key_Return);
            else
                QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
    void Click(const char* name) const { QTest::mouseClick(Get<QAbstractButton>(name), Qt::LeftButton); }
    void Choose(const char* combo, int index) const { Get<QComboBox>(combo)->setCurrentIndex(index); }
};

// The controls a user sets (not labels, groups or the hidden template buttons).
std::set<QString> InputControls(QWidget* panel)
{
    std::set<QString> names;
    for (QWidget* w : panel->findChildren<QWidget*>()) {
        const QString name = w->objectName();
        if (name.isEmpty() || name.startsWith(QStringLiteral("qt_")) || !w->isVisibleTo(panel))
            continue;
        if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QLineEdit*>(w) ||
            qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QListWidget*>(w))
            names.insert(name);
    }
    return names;
}

struct PanelCase {
    ColumnId column;
    const char* freshText;
    // The input controls a fresh panel shows disabled; every other one is enabled.
    std::vector<const char*> freshDisabled;
    std::function<void(const Probe&)> freshMore;  // further checks of the fresh panel
    std::function<void(const Probe&)> edit;       // a user's changes
    std::vector<const char*> typedBoxes;          // boxes that must show after a restart what was typed
};

std::string Repeated(const std::string& item, int count, const std::string& separator)
{
    std::string out;
    for (int i = 0; i < count; ++i)
        out += (i ? separator : "") + item;
    return out;
}

const std::vector<PanelCase>& Cases()
{
    static const std::string clearFresh =
        "假|*|" + Repeated("0", 36, ",") + "|*|假|*|ABC123我你他|*|假|*|206210,63,65-90,48-57";
    static const std::vector<PanelCase> cases = {
        {ColumnId::Delete,
         "0|*|0|*||*|0|*|假|*|真|*|0|*|",
         {},
         [](const Probe& p) {
             EXPECT_EQ(p.TextOf("选择框包括"), QStringLiteral("包括该文字"));
             EXPECT_EQ(p.TextOf("编辑框数目"), QStringLiteral("0"));
         },
         [](const Probe& p) {
             p.Choose("组合框顺序", 1);
             p.Choose("组合框方向", 1);
             p.Type("编辑框值", kOdd);
             p.Type("编辑框替换为", kTrailBar);
             p.Click("选择框包括");
         },
         {"编辑框值", "编辑框替换为"}},
        {ColumnId::Insert,
         "0|*|0|*||*|假|*|假|*|0|*|0|*|假",
         {"组合框相等类型", "编辑框相等数", "选择框截弃左边"},
         [](const Probe& p) {
             EXPECT_EQ(p.TextOf("编辑框位置"), QStringLiteral("0"));
             EXPECT_EQ(p.TextOf("编辑框相等数"), QStringLiteral("0"));
         },
         [](const Probe& p) {
             p.Type("编辑框位置", QStringLiteral("-3"));
             p.Type("编辑框字符串", kOdd);
             p.Click("选择框强制相等");
             p.Choose("组合框相等类型", 1);
             p.Type("编辑框相等数", QStringLiteral("12"));
         },
         {"编辑框字符串", "编辑框相等数"}},
        {ColumnId::Clear,
         clearFresh.c_str(),
         {"列表框预设集", "编辑框字符集", "编辑框代码集"},
         {},
         [](const Probe& p) {
             p.Click("选择框预设集");
             p.Click("超级链接框全选");
             p.Click("选择框字符集");
             p.Type("编辑框字符集", kOdd);
             p.Click("选择框代码集");
             p.Type("编辑框代码集", QStringLiteral("48-57,\n63"));
         },
         {"编辑框字符集"}},
        {ColumnId::Convert,
         "0|*|2|*|5|*|0|*|0|*|0|*|0|*|0|*|假|*|假|*|假|*|假|*|0|*|假|*| ",
         {"编辑框位置", "编辑框数目", "选择框到繁体", "选择框到金额", "选择框零处理", "选择框单值模式",
          "选择框首拼模式", "编辑框间隔符"},
         {},
         [](const Probe& p) {
             p.Choose("组合框截取", 2);
             p.Type("编辑框数目", QStringLiteral("7"));
             p.Choose("组合框大小写", 5);
             p.Choose("组合框繁简体", 6);
             p.Choose("组合框拼音", 3);
             p.Type("编辑框间隔符", kOdd);
             p.Choose("组合框数字", 1);
             p.Click("选择框单值模式");
         },
         {"编辑框间隔符"}},
        {ColumnId::List,
         "真|*|每行一个|nr|第二行|nr|第三行|nr|第四行|*||*|假|*|"
         "? 代表文件名列表中的每行文件名，可在其左右添加其他字符或应用元符",
         {"编辑框路径", "按钮路径", "编辑框再组合", "按钮元符"},
         {},
         [](const Probe& p) {
             p.Type("编辑框手动", QStringLiteral("一|nr|\n") + kOdd + QStringLiteral("\n\n末|n"));
             p.Click("单选框路径");
             p.Type("编辑框路径", QString::fromUtf8("/srv/名单.txt"));
             p.Click("选择框再组合");
             p.Type("编辑框再组合", QStringLiteral("[?]|*"));
         },
         {"编辑框手动", "编辑框路径", "编辑框再组合"}},
        {ColumnId::TagRename,
         "真|*|真|*|<歌手> - <歌名>",
         {},
         [](const Probe& p) {
             int row1 = 0, row2 = 0;
             // Names 1 to 10 on the first row, 11 to 20 on the second.
             for (const char* field : {"歌手", "歌词"})
                 row1 += p.Get(("按钮" + std::string(field)).c_str())->y() == p.Get("按钮歌手")->y();
             for (const char* field : {"年代", "轨道"})
                 row2 += p.Get(("按钮" + std::string(field)).c_str())->y() > p.Get("按钮歌手")->y();
             EXPECT_EQ(row1 + row2, 4) << "two rows of ten, 歌手 … 歌词 then 年代 … 轨道";
             EXPECT_EQ(p.Get("按钮年代")->x(), p.Get("按钮歌手")->x());
             EXPECT_EQ(p.Get("按钮专辑")->width(), 42);
         },
         [](const Probe& p) {
             p.Click("单选框v2");
             p.Click("选择框补充");
             p.Type("编辑框组合表达式", kOdd);
             p.Click("按钮专辑");
         },
         {"编辑框组合表达式"}},
        {ColumnId::TimeRename,
         "真|*|假|*|假|*|1|*|<年>-<月>-<日> <时>-<分>-<秒>",
         {"选择框单值模式", "选择框零处理"},
         [](const Probe& p) {
             EXPECT_EQ(p.Get<QComboBox>("组合框对象")->currentText(), QStringLiteral("创建时间"));
             EXPECT_EQ(p.Get("按钮星期")->width(), 42);
             EXPECT_EQ(p.Get("按钮-")->width(), 18);
             EXPECT_EQ(p.Get("按钮简英星元素")->y(), p.Get("按钮年元素")->y());
             EXPECT_GT(p.Get("按钮年元素")->y(), p.Get("按钮年")->y());
         },
         [](const Probe& p) {
             p.Click("选择框转到中文");
             p.Click("选择框零处理");
             p.Choose("组合框对象", 3);
             p.Type("编辑框表达式", kOdd);
             p.Click("按钮年元素");
             p.Click("按钮空格");
             p.Click("按钮年");
         },
         {"编辑框表达式"}},
        {ColumnId::Extract,
         "0|*|<title>|*|</title>|*|真|*|1|*|真|*|真|*|<title>(.*?)</"
         "title>|*|真|*|假|*|真|*|1|*|1|*|0|*||*||*|"
         "0|*|0|*|0|*|0|*|0|*|2|*|5|*|假|*|? 代表提取出的文本，可在其左右添加其他字符或应用元符",
         {"编辑框开始位置", "编辑框位置", "编辑框数目", "编辑框再组合", "按钮元符"},
         {},
         [](const Probe& p) {
             p.Get<QTabWidget>("选择夹")->setCurrentIndex(2);
             p.Type("编辑框表达式", QStringLiteral("a(b|*|c)") + kTrailBar);
             p.Click("选择框多行");
             p.Choose("组合框再截取", 2);
             p.Type("编辑框位置", QStringLiteral("3"));
             p.Click("选择框再组合");
             p.Type("编辑框再组合", kOdd);
         },
         {"编辑框表达式", "编辑框再组合"}},
    };
    return cases;
}

}  // namespace

TEST(NamePanels, FreshPanelsShowTheirDefaultsAndTheirTextsSurviveARestart)
{
    for (const PanelCase& c : Cases()) {
        const char* key = ColumnInfoOf(c.column).stem;
        SCOPED_TRACE(key);
        TempDir dir;
        const auto ini = dir / "z.ini";
        Text edited;
        std::vector<QString> typed;
        {
            PanelSession session(ini);
            ASSERT_TRUE(session.panel->ShowColumn(c.column));
            const Probe p{*session.panel};
            EXPECT_EQ(session.panel->CurrentColumnSettingsText(), Text::FromUtf8(c.freshText));
            const std::set<QString> disabled([&] {
                std::set<QString> names;
                for (const char* n : c.freshDisabled)
                    names.insert(QString::fromUtf8(n));
                return names;
            }());
            for (const QString& name : InputControls(p.panel()))
                EXPECT_EQ(p.panel()->findChild<QWidget*>(name)->isEnabledTo(p.panel()), !disabled.count(name))
                    << name.toStdString();
            if (c.freshMore)
                c.freshMore(p);

            c.edit(p);
            edited = session.panel->CurrentColumnSettingsText();
            EXPECT_NE(edited, Text::FromUtf8(c.freshText));
            for (const char* box : c.typedBoxes)
                typed.push_back(p.TextOf(box));
            session.panel->ShowColumn(ColumnId::Common);  // hiding saves
            EXPECT_EQ(session.Stored("栏目"_t, ColumnInfoOf(c.column).key), edited);
        }
        PanelSession restarted(ini);
        ASSERT_TRUE(restarted.panel->ShowColumn(c.column));
        const Probe p{*restarted.panel};
        EXPECT_EQ(restarted.panel->CurrentColumnSettingsText().bytes(), edited.bytes());
        for (size_t i = 0; i < c.typedBoxes.size(); ++i)
            EXPECT_EQ(p.TextOf(c.typedBoxes[i]), typed[i]) << c.typedBoxes[i];
    }
}

// Each step acts on a control and then states which controls are enabled; a caption may follow
// the step too.
TEST(NamePanels, EnablingRulesFollowTheControlsTheyDependOn)
{
    struct Step {
        std::function<void(const Probe&)> act;
        std::vector<const char*> enabled;
        std::vector<const char*> disabled;
    };
    struct Case {
        ColumnId column;
        std::vector<Step> steps;
    };
    const auto choose = [](const char* combo, int index) {
        return [=](const Probe& p) { p.Choose(combo, index); };
    };
    const auto click = [](const char* name) { return [=](const Probe& p) { p.Click(name); }; };
    const auto page = [](int index) {
        return [=](const Probe& p) { p.Get<QTabWidget>("选择夹")->setCurrentIndex(index); };
    };
    const Case cases[] = {
        {ColumnId::Insert,
         {{click("选择框强制相等"), {"组合框相等类型", "编辑框相等数", "选择框截弃左边"}, {}},
          {click("选择框强制相等"), {}, {"组合框相等类型", "编辑框相等数", "选择框截弃左边"}}}},
        {ColumnId::Clear,
         {{click("选择框预设集"), {"列表框预设集"}, {"编辑框字符集", "编辑框代码集"}},
          {click("选择框字符集"), {"编辑框字符集"}, {}},
          {click("选择框代码集"), {"编辑框代码集"}, {}}}},
        {ColumnId::Convert,
         {{choose("组合框截取", 1), {"编辑框数目"}, {"编辑框位置"}},
          {choose("组合框截取", 2), {"编辑框数目", "编辑框位置"}, {}},
          {choose("组合框截取", 0), {}, {"编辑框数目", "编辑框位置"}},
          {choose("组合框数字", 1), {"选择框到繁体", "选择框到金额", "选择框零处理", "选择框单值模式"}, {}},
          {choose("组合框数字", 2), {}, {"选择框到繁体", "选择框到金额", "选择框零处理", "选择框单值模式"}},
          {choose("组合框拼音", 4), {"选择框首拼模式", "编辑框间隔符"}, {}}}},
        {ColumnId::List,
         {{click("单选框路径"), {"编辑框路径", "按钮路径"}, {"编辑框手动"}},
          {click("单选框手动"), {"编辑框手动"}, {"编辑框路径", "按钮路径"}},
          {click("选择框再组合"), {"编辑框再组合", "按钮元符"}, {}}}},
        {ColumnId::TimeRename,
         {{click("选择框转到中文"), {"选择框单值模式", "选择框零处理"}, {}},
          {click("选择框转到中文"), {}, {"选择框单值模式", "选择框零处理"}}}},
        {ColumnId::Extract,
         {{choose("组合框再截取", 2), {"编辑框位置", "编辑框数目"}, {}},
          {page(3), {}, {"组合框再截取", "编辑框位置", "编辑框数目"}},
          {page(0), {"组合框再截取", "编辑框位置", "编辑框数目"}, {}},
          {choose("组合框再截取", 1), {"编辑框数目"}, {"编辑框位置"}},
          {click("选择框全局"), {}, {"编辑框返回索引"}},
          {click("选择框空则下行"), {}, {"选择框空格空行"}},
          {choose("组合框位置类型", 1), {"编辑框开始位置"}, {}},
          {choose("组合框位置类型", 2), {}, {"编辑框开始位置"}},
          {click("选择框再组合"), {"编辑框再组合", "按钮元符"}, {}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ColumnInfoOf(c.column).stem);
        TempDir dir;
        PanelSession session(dir / "z.ini");
        ASSERT_TRUE(session.panel->ShowColumn(c.column));
        const Probe p{*session.panel};
        for (size_t i = 0; i < c.steps.size(); ++i) {
            c.steps[i].act(p);
            for (const char* name : c.steps[i].enabled)
                EXPECT_TRUE(p.Enabled(name)) << "step " << i << ": " << name;
            for (const char* name : c.steps[i].disabled)
                EXPECT_FALSE(p.Enabled(name)) << "step " << i << ": " << name;
        }
    }
}

TEST(NamePanels, CaptionsAndTicksThatOtherControlsChange)
{
    TempDir dir;
    PanelSession session(dir / "z.ini");
    const Probe p{*session.panel};

    ASSERT_TRUE(session.panel->ShowColumn(ColumnId::Delete));
    p.Click("选择框包括");
    p.Choose("组合框类型", 1);
    EXPECT_EQ(p.TextOf("选择框包括"), QStringLiteral("包括该位置"));
    p.Choose("组合框类型", 0);
    EXPECT_EQ(p.TextOf("选择框包括"), QStringLiteral("包括该文字"));
    EXPECT_TRUE(p.Get<QCheckBox>("选择框包括")->isChecked()) << "the tick stays";

    // 半角字符 and 全角字符 cover their classes; the links change ticks without a preview.
    ASSERT_TRUE(session.panel->ShowColumn(ColumnId::Clear));
    auto* list = p.Get<QListWidget>("列表框预设集");
    ASSERT_EQ(list->count(), 36);
    EXPECT_EQ(list->item(35)->text(), QStringLiteral("形状符"));
    const auto itemEnabled = [list](int i) { return (list->item(i)->flags() & Qt::ItemIsEnabled) != 0; };
    p.Click("选择框预设集");
    list->item(0)->setCheckState(Qt::Checked);
    EXPECT_FALSE(itemEnabled(1) || itemEnabled(4));
    EXPECT_TRUE(itemEnabled(5) && itemEnabled(6));
    list->item(5)->setCheckState(Qt::Checked);
    EXPECT_FALSE(itemEnabled(6) || itemEnabled(35));
    list->item(0)->setCheckState(Qt::Unchecked);
    EXPECT_TRUE(itemEnabled(1) && itemEnabled(4));
    p.Click("超级链接框全选");
    EXPECT_EQ(SplitSettingsText(session.panel->CurrentColumnSettingsText(), 6)[1],
              CheckListField(std::vector<bool>(36, true)));
    p.Click("超级链接框反选");
    EXPECT_EQ(SplitSettingsText(session.panel->CurrentColumnSettingsText(), 6)[1],
              CheckListField(std::vector<bool>(36, false)));
    EXPECT_TRUE(itemEnabled(1) && itemEnabled(35));

    // A list text of three items ticks items 1 and 3.
    std::vector<Text> fields = SplitSettingsText(session.panel->CurrentColumnSettingsText(), 6);
    fields[1] = Text("1,0,1");
    session.panel->ApplyColumnSettingsText(JoinSettingsFields(fields), false);
    EXPECT_EQ(list->item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(list->item(1)->checkState(), Qt::Unchecked);
    EXPECT_EQ(list->item(2)->checkState(), Qt::Checked);
    EXPECT_EQ(list->item(3)->checkState(), Qt::Unchecked);

    // 单值模式 of 时间 is not part of the text: an apply leaves it as the user set it.
    ASSERT_TRUE(session.panel->ShowColumn(ColumnId::TimeRename));
    p.Click("选择框转到中文");
    p.Click("选择框单值模式");
    session.panel->ApplyColumnSettingsText(session.panel->CurrentColumnSettingsText(), false);
    EXPECT_TRUE(p.Get<QCheckBox>("选择框单值模式")->isChecked());
    session.panel->ApplyColumnSettingsText("真|*|假|*|假"_t, false);
    EXPECT_EQ(p.Get<QComboBox>("组合框对象")->currentIndex(), 0);
    EXPECT_EQ(p.TextOf("编辑框表达式"), QString());
}

TEST(NamePanels, TokenButtonsInsertAtTheCaretReplacingTheSelection)
{
    TempDir dir;
    PanelSession session(dir / "z.ini");
    QApplication::setActiveWindow(session.panel.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(session.panel.get()));
    const Probe p{*session.panel};

    ASSERT_TRUE(session.panel->ShowColumn(ColumnId::TagRename));
    auto* tags = p.Get<QLineEdit>("编辑框组合表达式");
    tags->setFocus();
    tags->setCursorPosition(static_cast<int>(tags->text().size()));
    p.Click("按钮专辑");
    EXPECT_EQ(tags->text(), QString::fromUtf8("<歌手> - <歌名><专辑>"));
    tags->setSelection(0, 4);
    p.Click("按钮轨道");
    EXPECT_EQ(tags->text(), QString::fromUtf8("<轨道> - <歌名><专辑>"));
    EXPECT_TRUE(tags->hasFocus());

    ASSERT_TRUE(session.panel->ShowColumn(ColumnId::TimeRename));
    auto* time = p.Get<QLineEdit>("编辑框表达式");
    p.Type("编辑框表达式", QString());
    for (const char* button : {"按钮年元素", "按钮年", "按钮空格", "按钮星期", "按钮-", "按钮简英星元素"})
        p.Click(button);
    EXPECT_EQ(time->text(), QString::fromUtf8("<年>年 星期-<简英星>"));
}

// The records as a run gets them; what the run derives (counters, opened files) is its business.
TEST(NamePanels, PanelsHandTheirRecordAsTheControlsShowIt)
{
    TempDir dir;
    PanelSession session(dir / "z.ini");
    const Probe p{*session.panel};
    const auto settings = [&]() { return session.panel->CurrentPanel()->Settings(); };

    ASSERT_TRUE(session.panel->ShowColumn(ColumnId::Delete));
    p.Choose("组合框类型", 1);
    p.Type("编辑框值", QStringLiteral("4x"));
    p.Choose("组合框方向", 1);
    p.Type("编辑框数目", QStringLiteral("2"));
    const auto del = std::get<DeleteRenameSettings>(settings());
    EXPECT_TRUE(del.forward);
    EXPECT_FALSE(del.byText);
    EXPECT_EQ(del.position, 4);
    EXPECT_TRUE(del.text.empty()) << "a position is no anchor text";
    EXPECT_FALSE(del.deleteLeft);
    EXPECT_EQ(del.count, 2);

    ASSERT_TRUE(session.panel->ShowColumn(ColumnId::Insert));
    p.Choose("组合框顺序", 1);
    p.Type("编辑框位置", QStringLiteral("3"));
    p.Type("编辑框字符串", QStringLiteral("ab"));
    p.Click("选择框强制相等");
    p.Choose("组合框相等类型", 1);
    const auto ins = std::get<InsertRenameSettings>(settings());
    EXPECT_FALSE(ins.forward);
    EXPECT_EQ(ins.position, 3);
    EXPECT_EQ(ins.text, Text("ab"));
    EXPECT_TRUE(ins.forceLength);
    EXPECT_FALSE(ins.byCharacters);

    ASSERT_TRUE(session.panel->ShowColumn(ColumnId::Clear));
    p.Click("选择框代码集");
    p.Type("编辑框代码集", QStringLiteral("65-\n90"));
    const auto clear = std::get<ClearRenameSettings>(settings());
    EXPECT_TRUE(clear.choice.codesOn);
    EXPECT_EQ(clear.choice.codes, Text("65-90"));
    EXPECT_EQ(clear.choice.presetTicked.size(), 36u);

    ASSERT_TRUE(session.panel->ShowColumn(ColumnId::List));
    p.Type("编辑框手动", QStringLiteral("a\nb"));
    const auto list = std::get<ListRenameSettings>(settings());
    EXPECT_TRUE(list.manual);
    EXPECT_FALSE(list.recombine);

    ASSERT_TRUE(session.panel->ShowColumn(ColumnId::TagRename));
    p.Click("单选框v2");
    EXPECT_FALSE(std::get<TagRenameSettings>(settings()).preferId3v1);

    ASSERT_TRUE(session.panel->ShowColumn(ColumnId::TimeRename));
    p.Choose("组合框对象", 2);
    EXPECT_EQ(std::get<TimeRenameSettings>(settings()).timeSource, ItemTime::Modified);

    ASSERT_TRUE(session.panel->ShowColumn(ColumnId::Extract));
    p.Get<QTabWidget>("选择夹")->setCurrentIndex(3);
    p.Choose("组合框位置类型", 2);
    p.Type("编辑框提取数目", QStringLiteral("4"));
    auto extract = std::get<ExtractRenameSettings>(settings());
    EXPECT_EQ(extract.mode, ExtractRenameSettings::Mode::Position);
    EXPECT_EQ(extract.positionMode, CutType::Right);
    EXPECT_EQ(extract.count, 4);
    EXPECT_TRUE(extract.templateText.empty()) << "再组合模板 is not ticked";
    p.Get<QTabWidget>("选择夹")->setCurrentIndex(2);
    p.Click("选择框忽视大小写2");
    p.Click("选择框再组合");
    extract = std::get<ExtractRenameSettings>(settings());
    EXPECT_FALSE(extract.ignoreCase) << "the regex page's own case box";
    EXPECT_EQ(extract.templateText, Text::FromUtf8("? 代表提取出的文本，可在其左右添加其他字符或应用元符"));
}
