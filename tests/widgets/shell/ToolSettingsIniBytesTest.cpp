// The tool windows' ini sections byte for byte, against files an earlier build wrote: tools.ini
// for a state set through each window's controls, opened from the main window, and
// tools-restarted.ini for a start from that file, each window opened and closed again. Every
// later build must write the same bytes for the same state and show the stored state again.
//
// To write the fixtures again (only when the ini is meant to change):
//   ZB_REMAKE_INI_FIXTURE=1 test_widgets_shell --gtest_filter='ToolSettingsIni.*'

#include "MainWindowSession.h"

#include "browser/ui/filter/ExtendedFilterWindow.h"
#include "browser/ui/list/ExportListWindow.h"
#include "net/ui/LinkExtractorWindow.h"
#include "support/IniFixtures.h"
#include "support/SourceTree.h"
#include "tools/ui/ListMergerWindow.h"
#include "tools/ui/PathSplitterWindow.h"
#include "tools/ui/RegexAssistantWindow.h"
#include "tools/ui/SequenceGeneratorWindow.h"
#include "tools/ui/StringConverterWindow.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// 主界面.尺寸 holds the regex assistant's placement and layout.
const std::vector<std::string> kToolSections = {
    "工具_下载地址提取器",       "正则调试器",     "主界面.尺寸",
    "工具_文件地址拆分器",       "列表替换合并器", "字符串转换器.递进序列",
    "字符串转换器.查询字符次数", "导出窗口",       "扩展过滤器"};

fs::path ToolFixture(const char* name)
{
    return FixturePath(fs::path("shell/settings") / name);
}

template <typename T>
T* Within(const QWidget* window, const char* name)
{
    T* control = window->findChild<T*>(QString::fromUtf8(name));
    if (!control)
        ADD_FAILURE() << "no control " << name;
    return control;
}

// Replaces a box's text by the keyboard.
void TypeOver(QWidget* box, const QString& text)
{
    box->setFocus();
    QTest::keySequence(box, QKeySequence::SelectAll);
    QTest::keyClick(box, Qt::Key_Delete);
    TypeText(box, text);
}

// Replaces a text box's lines by the keyboard, Enter between them.
void TypeLinesOver(QWidget* box, const QStringList& lines)
{
    TypeOver(box, lines.front());
    for (qsizetype i = 1; i < lines.size(); ++i) {
        QTest::keyClick(box, Qt::Key_Return);
        TypeText(box, lines[i]);
    }
}

void ClickOn(QAbstractButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

// The tool window a menu item of the main window opens.
template <typename Window>
Window* OpenTool(MainWindow& main, const char* item)
{
    main.Action(item)->trigger();
    Window* tool = nullptr;
    WaitUntil([&] {
        tool = main.findChild<Window*>();
        return tool && tool->isVisible();
    });
    if (!tool)
        ADD_FAILURE() << "no window from " << item;
    return tool;
}

// The regex assistant fits its framed window to the screen a moment after it shows (the frame
// comes later): what it saves is the size after that fit, whenever the window is closed.
void WaitForTheFramedFit(QWidget* window)
{
    WaitUntil([window] {
        return window->frameGeometry().width() <= window->screen()->availableGeometry().width();
    });
}

// 功能 > 导出... in the menu bar.
ExportListWindow* OpenExport(MainWindow& main)
{
    if (!OpenMenuBarMenu(main, "功能") ||
        !ClickMenuItem(main.findChild<QMenu*>(QStringLiteral("功能")), main.Action("导出")))
        return nullptr;
    ExportListWindow* exporter = nullptr;
    WaitUntil([&] {
        exporter = main.findChild<ExportListWindow*>();
        return exporter && exporter->isVisible();
    });
    return exporter;
}

// The extended filter opens when the filter box's engine is set to it.
ExtendedFilterWindow* OpenExtendedFilter(MainWindow& main)
{
    auto* engine = Child<QComboBox>(main, "组合框过滤");
    engine->setCurrentIndex(5);
    emit engine->activated(5);
    ExtendedFilterWindow* filter = nullptr;
    WaitUntil([&] {
        filter = main.findChild<ExtendedFilterWindow*>();
        return filter && filter->isVisible();
    });
    return filter;
}

void CloseTool(QWidget* tool)
{
    tool->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A state that differs from a fresh window's in most keys of every tool section.
void SetVariedToolState(MainWindow& main)
{
    if (auto* links = OpenTool<LinkExtractorWindow>(main, "下载地址提取器")) {
        auto* rules = Within<QComboBox>(links, "组合框名称");
        rules->setCurrentIndex(1);
        emit rules->activated(1);
        ClickOn(Within<QCheckBox>(links, "选择框忽视大小写"));
        TypeOver(Within<QLineEdit>(links, "编辑框索引"), QStringLiteral("2"));
        TypeLinesOver(Within<QPlainTextEdit>(links, "编辑框来源"),
                      {QStringLiteral("<a href=\"甲.mp3\">"), QStringLiteral("第二行")});
        CloseTool(links);
    }
    if (auto* regex = OpenTool<RegexAssistantWindow>(main, "正则调试器")) {
        WaitForTheFramedFit(regex);
        Within<QTabWidget>(regex, "选择夹")->setCurrentIndex(2);
        CloseTool(regex);
    }
    if (auto* splitter = OpenTool<PathSplitterWindow>(main, "文件地址拆分器")) {
        TypeOver(Within<QLineEdit>(splitter, "编辑框地址符"), QStringLiteral(" => "));
        TypeLinesOver(Within<QPlainTextEdit>(splitter, "编辑框项目符"),
                      {QStringLiteral(";"), QStringLiteral("；")});
        CloseTool(splitter);
    }
    if (auto* merger = OpenTool<ListMergerWindow>(main, "列表替换合并器")) {
        TypeOver(Within<QLineEdit>(merger, "编辑框模板"), QStringLiteral("ren * *"));
        QTest::mouseClick(Within<QPushButton>(merger, "按钮加"), Qt::LeftButton);
        QTest::mouseClick(Within<QPushButton>(merger, "按钮加"), Qt::LeftButton);
        Within<QListWidget>(merger, "列表框组")->setCurrentRow(1);
        TypeLinesOver(Within<QPlainTextEdit>(merger, "编辑框列表"),
                      {QStringLiteral("一.txt"), QStringLiteral("二.txt")});
        CloseTool(merger);
    }
    if (auto* sequence = OpenTool<SequenceGeneratorWindow>(main, "序列文本生成器")) {
        TypeOver(Within<QLineEdit>(sequence, "编辑框起始值"), QStringLiteral("5"));
        TypeOver(Within<QLineEdit>(sequence, "编辑框零位数"), QStringLiteral("3"));
        ClickOn(Within<QRadioButton>(sequence, "单选框字母"));
        ClickOn(Within<QCheckBox>(sequence, "选择框转为大写"));
        CloseTool(sequence);
    }
    if (auto* converter = OpenTool<StringConverterWindow>(main, "字符串转换器")) {
        TypeOver(Within<QLineEdit>(converter, "编辑框欲查询字符"), QStringLiteral("的"));
        Within<QCheckBox>(converter, "选择框忽略大小写")->click();
        CloseTool(converter);
    }
    if (auto* exporter = OpenExport(main)) {
        ClickOn(Within<QRadioButton>(exporter, "单选框未选定"));
        ClickOn(Within<QRadioButton>(exporter, "单选框自定义"));
        TypeOver(Within<QLineEdit>(exporter, "编辑框表达式"), QStringLiteral("copy %s 备份"));
        ClickOn(Within<QRadioButton>(exporter, "单选框完整路径"));
        ClickOn(Within<QCheckBox>(exporter, "选择框bat"));
        ClickOn(Within<QCheckBox>(exporter, "选择框相对路径"));
        CloseTool(exporter);
    } else {
        ADD_FAILURE() << "no export window";
    }
    if (auto* filter = OpenExtendedFilter(main)) {
        ClickOn(Within<QCheckBox>(filter, "选择框尺寸"));
        Within<QComboBox>(filter, "组合框尺寸方向")->setCurrentIndex(2);
        Within<QComboBox>(filter, "组合框尺寸单位")->setCurrentIndex(0);
        TypeOver(Within<QLineEdit>(filter, "编辑框尺寸"), QStringLiteral("1000"));
        ClickOn(Within<QCheckBox>(filter, "选择框日期"));
        Within<QDateEdit>(filter, "日期框日期数据1")->setDate(QDate(2020, 2, 29));
        Within<QDateEdit>(filter, "日期框日期数据2")->setDate(QDate(2021, 1, 1));  // not today's
        ClickOn(Within<QCheckBox>(filter, "选择框主名"));
        ClickOn(Within<QCheckBox>(filter, "选择框取反主名"));
        ClickOn(Within<QCheckBox>(filter, "选择框字数"));
        TypeOver(Within<QLineEdit>(filter, "编辑框通过下限"), QStringLiteral("2"));
        CloseTool(filter);
    } else {
        ADD_FAILURE() << "no extended filter";
    }
}

class ToolSettingsIni : public ::testing::Test {
protected:
    void TearDown() override { session.Exit(); }

    // The tool sections of the ini the session left, against the fixture; empty when equal.
    std::string CompareWithFixture(const fs::path& fixtureFile)
    {
        const std::string saved =
            IniSections(IniWithDirToken(session.dir / "z.ini", session.dir.path()), kToolSections);
        const std::string fixture = IniFixtureBytes(fixtureFile, saved);
        if (fixture.empty())
            return "no fixture " + fixtureFile.string();
        return saved == fixture ? std::string()
                                : fixtureFile.string() + ", " + FirstIniDifference(saved, fixture);
    }

    MainWindowSession session;
};

}  // namespace

TEST_F(ToolSettingsIni, TheStateSetThroughEachToolWindowWritesTheFixtureBytes)
{
    ASSERT_TRUE(ShowActive(*session.window));
    SetVariedToolState(*session.window);
    session.Exit();
    const std::string difference = CompareWithFixture(ToolFixture("tools.ini"));
    EXPECT_TRUE(difference.empty()) << difference;
}

TEST_F(ToolSettingsIni, TheFixtureLoadsIntoEachToolWindowAndAReopenWritesTheSameBytes)
{
    session.Exit();
    const std::string fixture = ReadFileBytes(ToolFixture("tools.ini"));
    ASSERT_FALSE(fixture.empty());
    WriteIniFromFixture(session.dir / "z.ini", fixture, session.dir.path());
    session.Restart();
    MainWindow& main = *session.window;
    ASSERT_TRUE(ShowActive(main));

    if (auto* links = OpenTool<LinkExtractorWindow>(main, "下载地址提取器")) {
        EXPECT_FALSE(Within<QCheckBox>(links, "选择框忽视大小写")->isChecked()) << "the rule's own is on";
        EXPECT_EQ(Within<QLineEdit>(links, "编辑框索引")->text(), QStringLiteral("2"));
        EXPECT_EQ(Within<QPlainTextEdit>(links, "编辑框来源")->toPlainText(),
                  QStringLiteral("<a href=\"甲.mp3\">\n第二行"));
        CloseTool(links);
    }
    if (auto* regex = OpenTool<RegexAssistantWindow>(main, "正则调试器")) {
        WaitForTheFramedFit(regex);
        EXPECT_EQ(Within<QTabWidget>(regex, "选择夹")->currentIndex(), 2);
        CloseTool(regex);
    }
    if (auto* splitter = OpenTool<PathSplitterWindow>(main, "文件地址拆分器")) {
        EXPECT_EQ(Within<QLineEdit>(splitter, "编辑框地址符")->text(), QStringLiteral(" => "));
        EXPECT_EQ(Within<QPlainTextEdit>(splitter, "编辑框项目符")->toPlainText(), QStringLiteral(";\n；"));
        CloseTool(splitter);
    }
    if (auto* merger = OpenTool<ListMergerWindow>(main, "列表替换合并器")) {
        EXPECT_EQ(Within<QLineEdit>(merger, "编辑框模板")->text(), QStringLiteral("ren * *"));
        EXPECT_EQ(Within<QListWidget>(merger, "列表框组")->count(), 2);
        CloseTool(merger);
    }
    if (auto* sequence = OpenTool<SequenceGeneratorWindow>(main, "序列文本生成器")) {
        EXPECT_EQ(Within<QLineEdit>(sequence, "编辑框起始值")->text(), QStringLiteral("5"));
        EXPECT_TRUE(Within<QRadioButton>(sequence, "单选框字母")->isChecked());
        EXPECT_TRUE(Within<QCheckBox>(sequence, "选择框转为大写")->isChecked());
        CloseTool(sequence);
    }
    if (auto* converter = OpenTool<StringConverterWindow>(main, "字符串转换器")) {
        EXPECT_EQ(Within<QLineEdit>(converter, "编辑框欲查询字符")->text(), QStringLiteral("的"));
        CloseTool(converter);
    }
    if (auto* exporter = OpenExport(main)) {
        EXPECT_TRUE(Within<QRadioButton>(exporter, "单选框未选定")->isChecked());
        EXPECT_EQ(Within<QLineEdit>(exporter, "编辑框表达式")->text(), QStringLiteral("copy %s 备份"));
        EXPECT_TRUE(Within<QRadioButton>(exporter, "单选框完整路径")->isChecked());
        EXPECT_TRUE(Within<QCheckBox>(exporter, "选择框bat")->isChecked());
        EXPECT_TRUE(Within<QCheckBox>(exporter, "选择框相对路径")->isChecked());
        CloseTool(exporter);
    } else {
        ADD_FAILURE() << "no export window";
    }
    if (auto* filter = OpenExtendedFilter(main)) {
        EXPECT_TRUE(Within<QCheckBox>(filter, "选择框尺寸")->isChecked());
        EXPECT_EQ(Within<QComboBox>(filter, "组合框尺寸方向")->currentIndex(), 2);
        EXPECT_EQ(Within<QDateEdit>(filter, "日期框日期数据1")->date(), QDate(2020, 2, 29));
        EXPECT_EQ(Within<QDateEdit>(filter, "日期框日期数据2")->date(), QDate(2021, 1, 1));
        EXPECT_TRUE(Within<QCheckBox>(filter, "选择框取反主名")->isChecked());
        EXPECT_EQ(Within<QLineEdit>(filter, "编辑框通过下限")->text(), QStringLiteral("2"));
        CloseTool(filter);
    } else {
        ADD_FAILURE() << "no extended filter";
    }

    session.Exit();
    const std::string difference = CompareWithFixture(ToolFixture("tools-restarted.ini"));
    EXPECT_TRUE(difference.empty()) << difference;
}
