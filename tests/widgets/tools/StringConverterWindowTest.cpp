// The string converter through its menus and boxes.

#include "ToolTestKit.h"

#include "tools/ui/StringConverterWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QTabBar>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace {

struct ConverterSession {
    ConverterSession() : window(new StringConverterWindow(settings.store))
    {
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
    }
    ~ConverterSession() { delete window.data(); }

    // Types the source on tab 0, chooses the item and reads the result box.
    QString Run(const QString& source, const char* item)
    {
        Find<QTabWidget>(window, "选择夹")->setCurrentIndex(0);
        TypeInto(Find<QPlainTextEdit>(window, "编辑框原文"), source);
        Choose(window, item);
        return PlainText(window, "编辑框结果");
    }

    ToolStore settings;
    QPointer<StringConverterWindow> window;
};

}  // namespace

TEST(StringConverterWindow, ConversionsWriteTheResultAndShowItsTab)
{
    MessageRecorder messages;
    ConverterSession session;
    auto* tabs = Find<QTabWidget>(session.window, "选择夹");
    EXPECT_EQ(session.window->windowTitle(), QStringLiteral("字符串转换器"));
    EXPECT_EQ(tabs->tabText(0), QStringLiteral(" 待处理原文 "));
    struct Case {
        const char* source;
        const char* item;
        const char* result;
    };
    const Case cases[] = {
        {"中A", "字符到十六进制", "D6 D0 41"},
        {"A\n", "字符到十六进制", "41 D A"},
        {"41 D A", "十六进制到字符", "A\n"},
        {"41 0d", "十六进制到字符", "A"},
        {"A", "字符到二进制", "1000001"},
        {"1000001 1000010", "二进制到字符", "AB"},
        {"a b.c/中", "URL编码", "a%20b.c%2F%D6%D0"},
        {"a%20b.c%2F%D6%D0", "URL解码", "a b.c/中"},
        {"中A", "字符到内码", "214208,65"},
        {"176161-176163", "内码到字符", "啊阿埃"},
        {"getFileName", "间隔首字母大写的单词", "get File Name"},
        {"中国", "简体汉字到繁体", "中國"},
        {"ＡＢ１", "全角字符到半角", "AB1"},
        {"abc", "小写字母到大写", "ABC"},
        {"汉字", "汉字到拼音", "HanZi"},
        {"1234567\nabc", "数值千分位", "1,234,567\n0\n"},
        {"localhost", "以主机名查询IP", "127.0.0.1\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(session.Run(QString::fromUtf8(c.source), c.item), QString::fromUtf8(c.result)) << c.item;
        EXPECT_EQ(tabs->currentIndex(), 1) << c.item;
    }
    EXPECT_TRUE(messages.messages.empty());
}

TEST(StringConverterWindow, CountsAreShownAsMessages)
{
    MessageRecorder messages;
    ConverterSession session;
    session.Run(QString(), "字节数");
    session.Run(QStringLiteral("a\nb"), "行数");
    session.Run(QStringLiteral("中A b c"), "字数");
    session.Run(QStringLiteral("中A b c"), "空格数");
    EXPECT_EQ(messages.messages, (std::vector<Text>{Text("0(0 B)"), Text("2"), Text("6"), Text("2")}));
    EXPECT_EQ(PlainText(session.window, "编辑框结果"), QString());  // counting leaves the result alone
}

TEST(StringConverterWindow, TheCountPanelCountsAndKeepsItsSettingsAcrossOpenings)
{
    MessageRecorder messages;
    ToolStore settings;
    {
        QPointer<StringConverterWindow> window = new StringConverterWindow(settings.store);
        window->show();
        auto* panel = Find<QGroupBox>(window, "分组框字符串数目");
        EXPECT_FALSE(panel->isVisible());
        TypeInto(Find<QPlainTextEdit>(window, "编辑框原文"), QStringLiteral("aXa xa\nXA"));
        Choose(window, "某符数");
        ASSERT_TRUE(panel->isVisible());
        TypeInto(Find<QLineEdit>(window, "编辑框欲查询字符"), QStringLiteral("xa"));
        QTest::mouseClick(Find<QPushButton>(window, "按钮查询次数"), Qt::LeftButton);
        QTest::mouseClick(Find<QCheckBox>(window, "选择框忽略大小写"), Qt::LeftButton);
        QTest::mouseClick(Find<QPushButton>(window, "按钮查询次数"), Qt::LeftButton);
        QTest::mouseClick(Find<QPushButton>(window, "按钮关闭数目"), Qt::LeftButton);
        EXPECT_FALSE(panel->isVisible());
        window->close();  // destroys it, which saves
        QTest::qWait(0);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(window.isNull());
    }
    EXPECT_EQ(messages.messages, (std::vector<Text>{Text("1"), Text("3")}));
    EXPECT_EQ(settings.Stored("字符串转换器.查询字符次数", "欲查询字符"), Text("xa"));
    StringConverterWindow reopened(settings.store);
    EXPECT_EQ(Find<QLineEdit>(&reopened, "编辑框欲查询字符")->text(), QStringLiteral("xa"));
    EXPECT_TRUE(Find<QCheckBox>(&reopened, "选择框忽略大小写")->isChecked());
    EXPECT_FALSE(Find<QGroupBox>(&reopened, "分组框字符串数目")->isVisible());
}

TEST(StringConverterWindow, RightClickOnTheTabsPastesAndCopies)
{
    ConverterSession session;
    auto* tabs = Find<QTabWidget>(session.window, "选择夹");
    QApplication::clipboard()->setText(QStringLiteral("from the clipboard"));
    tabs->setCurrentIndex(1);
    QTabBar* bar = tabs->tabBar();
    QTest::mouseClick(bar, Qt::RightButton, {}, bar->tabRect(0).center());
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_EQ(PlainText(session.window, "编辑框原文"), QStringLiteral("from the clipboard"));
    Choose(session.window, "小写字母到大写");
    QTest::mouseClick(bar, Qt::RightButton, {}, bar->tabRect(1).center());
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("FROM THE CLIPBOARD"));
}
