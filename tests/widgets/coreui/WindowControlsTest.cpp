#include "core/config/ConfigStore.h"
#include "core/ui/ColorPicker.h"
#include "core/ui/ControlItems.h"
#include "core/ui/ControlSettings.h"
#include "core/ui/EditBoxText.h"
#include "core/ui/FileDialogs.h"
#include "core/ui/WindowControls.h"
#include "core/ui/WindowGeometry.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include <filesystem>

namespace {

QString N(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

template <typename T>
T* Add(QWidget* parent, const char* name)
{
    auto* control = new T(parent);
    control->setObjectName(N(name));
    return control;
}

// A window with one control of every kind, plus controls that must be left alone.
struct EveryKindWindow {
    QWidget window;
    QGroupBox* group = Add<QGroupBox>(&window, "分组框1");
    QPushButton* button = Add<QPushButton>(&window, "按钮复制");
    QLineEdit* line = Add<QLineEdit>(&window, "编辑框名称");
    QPlainTextEdit* bytes = Add<QPlainTextEdit>(&window, "编辑框替换文本");
    QPlainTextEdit* noSave = Add<QPlainTextEdit>(&window, "编辑框临时");
    QCheckBox* check = Add<QCheckBox>(group, "选择框区分大小写");
    QRadioButton* radio = Add<QRadioButton>(group, "单选框全部");
    QComboBox* fixedCombo = Add<QComboBox>(&window, "组合框模式");
    QComboBox* editCombo = Add<QComboBox>(&window, "组合框历史");
    QListWidget* list = Add<QListWidget>(&window, "列表框结果");
    QListWidget* checkList = Add<QListWidget>(&window, "选择列表框1");
    ColorPicker* color = Add<ColorPicker>(&window, "颜色选择器字色");
    QTreeWidget* tree = Add<QTreeWidget>(&window, "树型框分组");
    CommonFileDialog* dialog = new CommonFileDialog(&window, N("通用对话框1"));
    QLineEdit* other = Add<QLineEdit>(&window, "标签不是控件类");

    EveryKindWindow()
    {
        SetControlTag(bytes, "字节集方式"_t);
        SetControlTag(noSave, "禁止保存"_t);
        fixedCombo->addItems({N("一"), N("二"), N("三")});
        editCombo->setEditable(true);
        editCombo->addItem(N("甲"), 7);
        editCombo->addItem(N("乙"), -2);
        Fill(1);
    }

    // A distinct state for each variant.
    void Fill(int variant)
    {
        const QString v = QString::number(variant);
        SetControlTag(button, Text::FromQString(N("标记") + v));
        line->setText(N("名称") + v);
        bytes->setPlainText(N("替换\n文本") + v);
        noSave->setPlainText(N("临时") + v);
        check->setChecked(variant % 2);
        radio->setChecked(variant % 2);
        fixedCombo->setCurrentIndex(variant % 3);
        editCombo->setEditText(N("历史") + v);
        Text items = Text::FromQString(N("行") + v + N("{G}") + v + N("{H}第二{G}-5"));
        ListBoxItemsText(list, items, true);
        Text ticks =
            Text::FromQString(N("项{G}1{G}") + (variant % 2 ? N("真") : N("假")) + N("{H}另{G}2{G}真"));
        CheckListItemsText(checkList, ticks, true);
        color->setColor(QColor(10 * variant, 20, 30));
        Text treeItems = Text::FromQString(
            N("-1{G}根") + v + N("{G}1{G}2{G}3{G}真{G}3{G}真{H}0{G}叶{G}0{G}0{G}9{G}假{G}0{G}假"));
        TreeItemsText(tree, treeItems, true);
        dialog->fileName = Text::FromQString(N("/home/u/图片") + v + N(".png"));
        other->setText(v);
    }

    // Every persisted state as one comparable text.
    Text State()
    {
        Text s = ControlTag(button) + Text("|") + EditBoxText(line) + Text("|") + EditBoxText(bytes) +
                 Text("|") +
                 Text::FromBytes(std::to_string(check->isChecked()) + std::to_string(radio->isChecked()) +
                                 std::to_string(fixedCombo->currentIndex())) +
                 Text("|") + EditBoxText(editCombo) + Text("|");
        Text items;
        ListBoxItemsText(list, items, false);
        s += items + Text("|");
        items = Text();
        CheckListItemsText(checkList, items, false);
        s += items + Text("|") + Text::FromBytes(std::to_string(ColorToNumber(color->color()))) + Text("|");
        items = Text();
        TreeItemsText(tree, items, false);
        return s + items + Text("|") + dialog->fileName;
    }
};

class WindowControlsTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(store.Open(Text::FromFsName((dir / "test.ini").string()), 0)); }
    std::string IniText() { return ReadFileBytes(dir / "test.ini"); }

    TempDir dir;
    ConfigStore store;
};

TEST_F(WindowControlsTest, EveryKindSavesAndRestoresExactly)
{
    EveryKindWindow w;
    const Text saved = w.State();
    PersistWindowControls(store, &w.window, {.section = "正则调试器"_t});
    w.Fill(2);
    ASSERT_NE(w.State(), saved);
    w.noSave->setPlainText(N("changed"));
    w.other->setText(N("changed"));

    PersistWindowControls(store, &w.window, {.restore = true, .section = "正则调试器"_t});
    EXPECT_EQ(w.State().ToUtf8(), saved.ToUtf8());
    EXPECT_EQ(w.noSave->toPlainText(), N("changed"));  // tag 禁止保存: neither saved nor restored
    EXPECT_EQ(w.other->text(), N("changed"));          // no kind word in its name

    // The byte-mode edit box lives in inibin, not in the ini text.
    const std::filesystem::path byteFile = dir / "inibin" / "正则调试器-编辑框替换文本.ibn";
    ASSERT_TRUE(std::filesystem::exists(byteFile));
    EXPECT_EQ(Text::FromBytes(ReadFileBytes(byteFile)), "替换\r\n文本1"_t);
    const Text ini = Text::FromBytes(IniText());
    EXPECT_EQ(ini.find("编辑框替换文本"_t), Text::npos);
    EXPECT_EQ(ini.find("编辑框临时"_t), Text::npos);
    EXPECT_NE(ini.find("选择列表框1=项{G}1{G}真{H}另{G}2{G}真"_t), Text::npos) << ini.ToUtf8();
    EXPECT_NE(ini.find("按钮复制.标记=标记1"_t), Text::npos);
    EXPECT_NE(ini.find("组合框历史.内容=历史1"_t), Text::npos);
    EXPECT_NE(ini.find("组合框模式=1"_t), Text::npos);
    EXPECT_NE(ini.find("通用对话框1=/home/u/图片1.png"_t), Text::npos);
    EXPECT_TRUE(std::filesystem::exists(dir / "inibin" / "正则调试器-树型框分组.列表.ibn"));
}

TEST_F(WindowControlsTest, ExportThenImportRestoresAndCombosTakeTwoValues)
{
    EveryKindWindow w;
    const Text saved = w.State();
    const Text exported =
        PersistWindowControls(store, &w.window, {.withComboItems = true, .listText = Text()});
    // Values in the byte order of the names (GB18030 sorts these by pinyin); each combo box is
    // followed by its items.
    EXPECT_EQ(exported,
              "标记1┊*┊名称1┊*┊替换\r\n文本1┊*┊真┊*┊行1{G}1{H}第二{G}-5┊*┊"
              "-1{G}根1{G}1{G}2{G}3{G}真{G}3{G}真{H}0{G}叶{G}0{G}0{G}9{G}假{G}0{G}假┊*┊"
              "/home/u/图片1.png┊*┊真┊*┊项{G}1{G}真{H}另{G}2{G}真┊*┊1971210┊*┊"
              "历史1┊*┊甲{G}7{H}乙{G}-2┊*┊1┊*┊一{G}0{H}二{G}0{H}三{G}0┊*┊"_t)
        << exported.ToUtf8();

    w.Fill(2);
    w.fixedCombo->clear();
    PersistWindowControls(store, &w.window, {.withComboItems = true, .listText = exported});
    EXPECT_EQ(w.State().ToUtf8(), saved.ToUtf8());
    EXPECT_EQ(w.fixedCombo->count(), 3);
    EXPECT_EQ(w.fixedCombo->currentIndex(), 1);     // the selection survives the rebuilt items
    EXPECT_EQ(Text::FromBytes(IniText()), Text());  // list mode touches no settings
}

TEST_F(WindowControlsTest, ImportStopsWhereTheValuesEnd)
{
    QWidget window;
    auto* a = Add<QLineEdit>(&window, "编辑框A");
    auto* b = Add<QLineEdit>(&window, "编辑框B");
    auto* c = Add<QLineEdit>(&window, "编辑框C");
    c->setText(N("c"));
    PersistWindowControls(store, &window, {.listText = "x┊*┊y┊*┊"_t});
    EXPECT_EQ(a->text(), N("x"));
    EXPECT_EQ(b->text(), N("y"));
    EXPECT_EQ(c->text(), N("c"));
    EXPECT_EQ(PersistWindowControls(store, &window, {.listText = "┊*┊"_t}), Text());
}

TEST_F(WindowControlsTest, DigestFollowsTheStateAndSkipsWhatIsExcluded)
{
    EveryKindWindow w;
    const Text first = PersistWindowControls(store, &w.window, {.section = "不选"_t, .digest = true});
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(PersistWindowControls(store, &w.window, {.digest = true}), first);
    w.check->setChecked(!w.check->isChecked());
    const Text changed = PersistWindowControls(store, &w.window, {.digest = true});
    EXPECT_NE(changed, first);
    // Skipped controls do not count: excluded by name, by parent, or outside the allowed parents.
    w.check->setChecked(!w.check->isChecked());
    EXPECT_EQ(PersistWindowControls(store, &w.window, {.digest = true}), first);
    w.noSave->setPlainText(N("no effect"));
    EXPECT_EQ(PersistWindowControls(store, &w.window, {.digest = true}), first);
    const Text withoutGroup =
        PersistWindowControls(store, &w.window, {.excludeParents = {w.group}, .digest = true});
    w.check->setChecked(!w.check->isChecked());
    EXPECT_EQ(PersistWindowControls(store, &w.window, {.excludeParents = {w.group}, .digest = true}),
              withoutGroup);
    EXPECT_EQ(
        PersistWindowControls(store, &w.window, {.excludeNames = {"选择框区分大小写"_t}, .digest = true}),
        PersistWindowControls(store, &w.window, {.excludeNames = {"选择框区分大小写"_t}, .digest = true}));
    // Digest mode selects no section and writes nothing.
    EXPECT_EQ(Text::FromBytes(IniText()), Text());
}

TEST_F(WindowControlsTest, IncludeAndParentFilters)
{
    EveryKindWindow w;
    PersistWindowControls(store, &w.window,
                          {.section = "S"_t,
                           .excludeNames = {"编辑框名称"_t},
                           .includeNames = std::vector<Text>{"编辑框名称"_t, "选择框区分大小写"_t}});
    PersistWindowControls(store, &w.window, {.section = "P"_t, .allowedParents = {w.group}});
    const Text ini = Text::FromBytes(IniText());
    EXPECT_NE(ini.find("[S]\r\n编辑框名称=名称1\r\n选择框区分大小写=真"_t), Text::npos) << ini.ToUtf8();
    EXPECT_NE(ini.find("[P]\r\n单选框全部=真\r\n选择框区分大小写=真"_t), Text::npos) << ini.ToUtf8();
    EXPECT_EQ(ini.find("按钮复制"_t), Text::npos);
    EXPECT_FALSE(ParentNotInList(w.check, {}));
    EXPECT_TRUE(ParentInList(w.check, {w.group}));
}

TEST_F(WindowControlsTest, MissingKeysLeaveControlsAlone)
{
    EveryKindWindow w;
    const Text before = w.State();
    PersistWindowControls(store, &w.window, {.restore = true, .section = "空"_t, .withComboItems = true});
    EXPECT_EQ(w.State().ToUtf8(), before.ToUtf8());
    EXPECT_EQ(w.fixedCombo->count(), 3);
}

TEST_F(WindowControlsTest, MenuCheckUsesTheCaptionAsKey)
{
    QAction item(N("自动预览(&A)"));
    item.setCheckable(true);
    item.setChecked(true);
    store.SetSection("菜单"_t);
    EXPECT_TRUE(SaveMenuCheck(store, &item));
    item.setChecked(false);
    EXPECT_TRUE(LoadMenuCheck(store, &item));
    EXPECT_NE(Text::FromBytes(IniText()).find("自动预览(&A)=真"_t), Text::npos);
}

TEST_F(WindowControlsTest, WindowPlacement)
{
    QWidget window;
    window.setGeometry(40, 50, 300, 200);
    SaveWindowGeometry(store, &window);
    window.showMaximized();
    SaveWindowGeometry(store, &window, "工具"_t);  // maximised: only the state is stored
    store.SetSection("工具.尺寸"_t);
    store.SetNumber("宽度"_t, 333);

    QWidget restored;
    restored.setGeometry(1, 2, 3, 4);
    LoadWindowGeometry(store, &restored);
    EXPECT_EQ(restored.pos(), QPoint(40, 50));
    EXPECT_EQ(restored.size(), QSize(300, 200));
    EXPECT_FALSE(restored.isMaximized());

    QWidget tool;
    tool.setGeometry(5, 6, 70, 80);
    LoadWindowGeometry(store, &tool, "工具"_t);
    EXPECT_TRUE(tool.isMaximized());
    EXPECT_EQ(tool.size(), QSize(70, 80));  // a maximised load leaves size and place alone
    // The placement section stays selected.
    store.SetText("额外"_t, Text("1"));
    const Text ini = Text::FromBytes(IniText());
    EXPECT_NE(ini.find("[主界面.尺寸]\r\n位置=0\r\n左边=40\r\n顶边=50\r\n宽度=300\r\n高度=200"_t), Text::npos)
        << ini.ToUtf8();
    EXPECT_NE(ini.find("[工具.尺寸]\r\n位置=3\r\n宽度=333\r\n额外=1"_t), Text::npos) << ini.ToUtf8();
}

TEST(ControlsDigestHex, Crc32InUpperHex)
{
    EXPECT_EQ(ControlsDigestHex(""), Text());
    EXPECT_EQ(ControlsDigestHex("123456789"), Text("CBF43926"));
    EXPECT_EQ(ControlsDigestHex(std::string("\x00", 1)), Text("D202EF8D"));
    EXPECT_EQ(ControlsDigestHex("a"), Text("E8B7BE43"));
}

}  // namespace
