// The sequence generator and the character code converter through their boxes and buttons.

#include "ToolTestKit.h"

#include "tools/ui/CharCodeConverterWindow.h"
#include "tools/ui/SequenceGeneratorWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QRadioButton>

#include <gtest/gtest.h>

TEST(SequenceGeneratorWindow, TheDefaultsAndAChangedFormSurviveReopening)
{
    ToolStore settings;
    QPointer<SequenceGeneratorWindow> window = new SequenceGeneratorWindow(settings.store);
    window->show();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("序列文本生成器"));
    QTest::mouseClick(Find<QPushButton>(window, "按钮生成"), Qt::LeftButton);
    const QStringList lines = PlainText(window, "编辑框结果").split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 20);
    EXPECT_EQ(lines.first(), QStringLiteral("001"));
    EXPECT_EQ(lines[9], QStringLiteral("0010"));
    EXPECT_EQ(lines.last(), QStringLiteral("0020"));
    QTest::mouseClick(Find<QPushButton>(window, "按钮复制"), Qt::LeftButton);
    EXPECT_EQ(QApplication::clipboard()->text(), lines.join(QLatin1Char('\n')));

    // Letters, a template and a separator typed by the user.
    TypeInto(Find<QLineEdit>(window, "编辑框终止值"), QStringLiteral("3"));
    TypeInto(Find<QLineEdit>(window, "编辑框间隔符"), QStringLiteral(","));
    TypeInto(Find<QLineEdit>(window, "编辑框扩展组合"), QStringLiteral("第<序列>集"));
    QTest::mouseClick(Find<QCheckBox>(window, "选择框扩展组合"), Qt::LeftButton);
    QTest::mouseClick(Find<QCheckBox>(window, "选择框转为大写"), Qt::LeftButton);
    QTest::mouseClick(Find<QRadioButton>(window, "单选框字母"), Qt::LeftButton);
    QTest::mouseClick(Find<QPushButton>(window, "按钮生成"), Qt::LeftButton);
    EXPECT_EQ(PlainText(window, "编辑框结果"), QStringLiteral("第A集,第B集,第C集"));

    // A step of 0 ends.
    TypeInto(Find<QLineEdit>(window, "编辑框间隔值"), QStringLiteral("0"));
    QTest::mouseClick(Find<QPushButton>(window, "按钮生成"), Qt::LeftButton);
    EXPECT_EQ(PlainText(window, "编辑框结果"), QStringLiteral("第A集"));

    QTest::mouseClick(Find<QPushButton>(window, "按钮关闭序列"), Qt::LeftButton);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(window.isNull());
    EXPECT_EQ(settings.Stored("字符串转换器.递进序列", "扩展组合文本"), "第<序列>集"_t);
    EXPECT_EQ(settings.Stored("字符串转换器.递进序列", "单选框数字"), "假"_t);

    SequenceGeneratorWindow reopened(settings.store);
    EXPECT_EQ(Find<QLineEdit>(&reopened, "编辑框间隔值")->text(), QStringLiteral("0"));
    EXPECT_EQ(Find<QLineEdit>(&reopened, "编辑框间隔符")->text(), QStringLiteral(","));
    EXPECT_TRUE(Find<QRadioButton>(&reopened, "单选框字母")->isChecked());
    EXPECT_FALSE(Find<QRadioButton>(&reopened, "单选框数字")->isChecked());
    EXPECT_TRUE(Find<QCheckBox>(&reopened, "选择框扩展组合")->isChecked());
    EXPECT_TRUE(Find<QCheckBox>(&reopened, "选择框转为大写")->isChecked());
    EXPECT_FALSE(Find<QCheckBox>(&reopened, "选择框校准队形")->isChecked());
}

TEST(CharCodeConverterWindow, LinksConvertBothWaysAndUseTheClipboard)
{
    CharCodeConverterWindow window;
    window.show();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("字符代码转换器"));
    TypeInto(Find<QPlainTextEdit>(&window, "编辑框字符集"), QStringLiteral("中A"));
    QTest::mouseClick(Find<QPushButton>(&window, "超级链接框到代码集"), Qt::LeftButton);
    EXPECT_EQ(PlainText(&window, "编辑框代码集"), QStringLiteral("214208,65"));
    TypeInto(Find<QPlainTextEdit>(&window, "编辑框代码集"), QStringLiteral("176161-176163"));
    QTest::mouseClick(Find<QPushButton>(&window, "超级链接框到字符集"), Qt::LeftButton);
    EXPECT_EQ(PlainText(&window, "编辑框字符集"), QStringLiteral("啊阿埃"));
    QTest::mouseClick(Find<QPushButton>(&window, "超级链接框复制1"), Qt::LeftButton);
    QTest::mouseClick(Find<QPushButton>(&window, "超级链接框粘贴2"), Qt::LeftButton);
    EXPECT_EQ(PlainText(&window, "编辑框代码集"), QStringLiteral("啊阿埃"));
}
