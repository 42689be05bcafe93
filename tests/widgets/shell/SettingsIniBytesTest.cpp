// The ini file the main window writes, byte for byte, against main-window.ini, which an earlier
// build of the program wrote for the state that SetVariedState gives the window (from an ini that
// held only two virtual folders and two FTP sites). Every later build must write the same bytes
// for the same state and read the state back into the same controls, and starts and closes that
// change nothing must give the file back as it was, every time. Paths under the test's own folder
// are stored as %DIR%.
//
// To write the fixtures again (only when the ini is meant to change):
//   ZB_REMAKE_INI_FIXTURE=1 test_widgets_shell --gtest_filter='SettingsIni.*'

#include "MainWindowSession.h"

#include "browser/list/ListLoader.h"
#include "core/config/ConfigStore.h"
#include "panels/ui/ColumnPanel.h"
#include "shell/ui/controllers/BatchAreaController.h"
#include "support/IniFixtures.h"
#include "support/SourceTree.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

fs::path FixtureFile(const char* name = "main-window.ini")
{
    return FixturePath(fs::path("shell/settings") / name);
}

fs::path IniOf(const MainWindowSession& session)
{
    return session.dir / "z.ini";
}

// What an older start left in the ini before this state was set: two virtual folders and two FTP
// sites without passwords (sites are made in the tree's editor, which its own tests cover).
void WriteEarlierSections(MainWindowSession& session)
{
    fs::remove(IniOf(session));
    fs::remove_all(session.dir / "inibin");
    fs::create_directories(session.dir / "音乐");
    fs::create_directories(session.dir / "photos");
    ConfigStore store;
    store.Open(Text::FromFsName(IniOf(session).string()), 0);
    store.SetSection("虚拟夹"_t);
    store.SetNumber("项目数"_t, 2);
    store.SetText("路径 1"_t, Text::FromFsName((session.dir / "音乐").string()));
    store.SetText("名称 1"_t, "我的音乐"_t);
    store.SetText("路径 2"_t, Text::FromFsName((session.dir / "photos").string()));
    store.SetText("名称 2"_t, "照片"_t);
    store.SetSection("远程夹"_t);
    store.SetNumber("项目数"_t, 2);
    store.SetText("用户 1"_t, "anonymous"_t);
    store.SetNumber("端口 1"_t, 21);
    store.SetBool("被动 1"_t, true);
    store.SetText("地址 1"_t, "ftp.example.org"_t);
    store.SetText("名称 1"_t, "镜像站"_t);
    store.SetText("用户 2"_t, "上传"_t);
    store.SetNumber("端口 2"_t, 2121);
    store.SetBool("被动 2"_t, false);
    store.SetText("地址 2"_t, "192.0.2.7"_t);
    store.SetText("名称 2"_t, "内网"_t);
}

// Replaces an edit box's text as the keyboard does.
void Retype(QWidget* edit, const QString& text)
{
    edit->setFocus();
    QTest::keySequence(edit, QKeySequence::SelectAll);
    QTest::keyClick(edit, Qt::Key_Delete);
    TypeText(edit, text);
}

// Chooses the function tree's item as a click does.
void ChooseFunctionItem(MainWindow& window, int index)
{
    QTreeWidgetItemIterator it(window.FunctionTree());
    for (int i = 0; i < index; ++i)
        ++it;
    window.FunctionTree()->setCurrentItem(*it);
}

// The search range window of 功能 > 导入文本文件, set and kept with a right click on 完成.
void SetSearchRange(MainWindow& window, const QString& left, const QString& right)
{
    window.Action("设置文件名搜索范围")->trigger();
    QLineEdit* leftEdit = nullptr;
    ASSERT_TRUE(WaitUntil([&] {
        leftEdit = window.findChild<QLineEdit*>(QStringLiteral("编辑框左"));
        return leftEdit && leftEdit->isVisible();
    }));
    QWidget* rangeWindow = leftEdit->window();
    Retype(leftEdit, left);
    Retype(rangeWindow->findChild<QLineEdit*>(QStringLiteral("编辑框右")), right);
    QPointer<QWidget> closing(rangeWindow);
    QTest::mouseClick(rangeWindow->findChild<QPushButton*>(QStringLiteral("按钮完成")), Qt::RightButton);
    ASSERT_TRUE(WaitUntil([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return closing.isNull();
    }));
}

// A state that differs from a first start's in every section the main window keeps.
void SetVariedState(MainWindow& window)
{
    // The filter: an engine chosen with the keyboard, a new text kept in the history, another
    // text left in the box.
    auto* engine = Child<QComboBox>(window, "组合框过滤");
    engine->setFocus();
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(engine, Qt::Key_Down);
    QLineEdit* filter = Child<QComboBox>(window, "编辑框过滤")->lineEdit();
    Retype(filter, QStringLiteral("*.flac"));
    QTest::keyClick(filter, Qt::Key_Return);
    Retype(filter, QStringLiteral("歌*.mp3"));

    // Menu checks of 显示, 设置, 导入导出及其他, 预览 and 过滤, as their menu items are clicked.
    for (const char* item :
         {"工具栏", "类型列", "修改列", "创建列", "图标16", "打开", "右键发送到", "显示未找到列表",
          "顺序ID3v2先", "顺序Apev2先", "流派中文", "遍历子目录", "忽略大小写", "反向匹配"})
        window.Action(item)->trigger();

    // The 常用 panel's fields, then another column chosen in the function tree.
    ASSERT_TRUE(window.Panel() && window.Panel()->CurrentPanel());
    QWidget* common = window.Panel()->CurrentPanel();
    for (const auto& [box, typed] :
         {std::pair{"编辑框附加内容", "-歌"}, {"编辑框初始", "7"}, {"编辑框间隔", "2"}}) {
        auto* edit = common->findChild<QLineEdit*>(QString::fromUtf8(box));
        ASSERT_TRUE(edit && edit->isEnabled()) << box;
        Retype(edit, QString::fromUtf8(typed));
    }
    for (const char* item : {"全名", "自动预览"}) {
        QAction* action = window.Panel()->findChild<QAction*>(QString::fromUtf8(item));
        ASSERT_NE(action, nullptr) << item;
        action->trigger();
    }
    ChooseFunctionItem(window, 4);

    SetSearchRange(window, QStringLiteral("《"), QStringLiteral("》"));

    // The window's place and size, and the tree pane folded away by its expander.
    window.move(20, 10);
    window.resize(760, 560);
    QTest::mouseClick(Child<QWidget>(window, "伸缩钮左"), Qt::LeftButton);
}

class SettingsIni : public ::testing::Test {
protected:
    void TearDown() override { session.Exit(); }

    // The ini file as the fixture spells it: the session's folder as %DIR%.
    std::string SavedIni() { return IniWithDirToken(IniOf(session), session.dir.path()); }

    // The window keeps the size its settings give it (no test size over it).
    MainWindowSession session{true, true};
};

}  // namespace

TEST_F(SettingsIni, TheSameStateSetThroughTheControlsWritesTheFixtureBytes)
{
    session.Exit();
    WriteEarlierSections(session);
    session.Restart();
    SetVariedState(*session.window);
    if (HasFatalFailure())
        return;
    session.Exit();
    const std::string saved = SavedIni();
    const std::string fixture = IniFixtureBytes(FixtureFile(), saved);
    ASSERT_FALSE(fixture.empty()) << FixtureFile();
    EXPECT_TRUE(saved == fixture) << FixtureFile() << ", " << FirstIniDifference(saved, fixture);
}

TEST_F(SettingsIni, TheFixtureLoadsIntoTheControlsAndEachCloseGivesItsBytesBack)
{
    session.Exit();
    fs::create_directories(session.dir / "音乐");
    fs::create_directories(session.dir / "photos");
    const std::string fixture = ReadFileBytes(FixtureFile());
    ASSERT_FALSE(fixture.empty()) << FixtureFile();
    fs::remove_all(session.dir / "inibin");
    WriteIniFromFixture(IniOf(session), fixture, session.dir.path());
    session.Restart();

    // The state reached the controls.
    MainWindow& window = *session.window;
    EXPECT_FALSE(window.Action("工具栏")->isChecked());
    EXPECT_TRUE(window.Action("类型列")->isChecked());
    EXPECT_FALSE(window.FileList()->isColumnHidden(3));
    EXPECT_TRUE(window.FileList()->isColumnHidden(6)) << "修改列 is off";
    EXPECT_TRUE(window.Action("图标16")->isChecked());
    EXPECT_TRUE(window.Action("打开")->isChecked());
    EXPECT_FALSE(window.Action("读子列表")->isChecked());
    EXPECT_FALSE(window.Action("右键发送到")->isChecked());
    EXPECT_FALSE(window.Action("显示未找到列表")->isChecked());
    EXPECT_TRUE(window.Action("顺序Apev2先")->isChecked());
    EXPECT_TRUE(window.Action("流派中文")->isChecked());
    EXPECT_TRUE(window.Action("遍历子目录")->isChecked());
    EXPECT_TRUE(window.Action("忽略大小写")->isChecked());
    EXPECT_TRUE(window.Action("反向匹配")->isChecked());
    EXPECT_EQ(Child<QComboBox>(window, "组合框过滤")->currentIndex(), 3);
    EXPECT_EQ(Child<QComboBox>(window, "编辑框过滤")->currentText(), QStringLiteral("歌*.mp3"));
    EXPECT_EQ(window.BatchAreaControl().CurrentFunctionItem(), 4);
    EXPECT_EQ(window.geometry(), QRect(20, 10, 760, 560));

    // Start, close, compare, three times: nothing changed, so nothing moves and nothing grows.
    for (int close = 1; close <= 3; ++close) {
        if (close > 1)
            session.Restart();
        session.Exit();
        const std::string saved = SavedIni();
        EXPECT_TRUE(saved == fixture) << "close " << close << ": " << FirstIniDifference(saved, fixture);
    }
}
