#include "RegexAssistantKit.h"

#include "core/text/TextSplit.h"
#include "core/ui/FileDialogs.h"
#include "core/ui/InfoInputDialog.h"
#include "platform/ShellOpen.h"
#include "support/Concatenated.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>

namespace {

QString N(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

}  // namespace

TEST(RegexAssistantWindow, FirstOpenWritesTheLibraryAndListsTheClassicExpressions)
{
    RegexAssistantKit kit;
    const std::string library = ReadFileBytes(kit.dir / "自定义正则.txt");
    EXPECT_EQ(SplitText(Text::FromBytes(library), Text("\r\n")).size(), 20u);
    auto* classics = kit.Child<QComboBox>("组合框经典正则");
    ASSERT_EQ(classics->count(), 1 + 16 + 37);
    EXPECT_EQ(classics->currentIndex(), 0);
    EXPECT_EQ(classics->itemText(0), N("【自定义正则】"));
    EXPECT_EQ(classics->itemText(17), N("【网页】"));
    EXPECT_TRUE(kit.window->windowTitle().startsWith(N("Zelk·正则表达式助手(Tolvane) v1.6.3.1")));
    // On the extract page "替换全部" is off limits; on the help page the option bar is hidden.
    EXPECT_FALSE(kit.Child<QCheckBox>("选择框替换全部")->isEnabled());
    kit.ShowPage(2);
    EXPECT_FALSE(kit.Child<QWidget>("框4")->isVisible());
    kit.window->grab().save(QStringLiteral("/tmp/regex_assistant_syntax.png"));
    kit.ShowPage(1);
    EXPECT_TRUE(kit.Child<QWidget>("框4")->isVisible());
    kit.window->grab().save(QStringLiteral("/tmp/regex_assistant_replace.png"));
    EXPECT_TRUE(kit.Child<QCheckBox>("选择框替换全部")->isEnabled());
    kit.ShowPage(0);
    kit.window->grab().save(QStringLiteral("/tmp/regex_assistant.png"));
}

TEST(RegexAssistantWindow, ExtractFillsTheResultsAsTheExpressionsSay)
{
    RegexAssistantKit kit;
    QLabel* counts = kit.Label("标签3");
    kit.Type("编辑框提取文本", QStringLiteral("ab"));
    kit.Type("编辑框提取表达式", QStringLiteral("a<#zk#><#zk#>b|||"));
    kit.Press("标签提取");
    EXPECT_EQ(kit.ResultRows(), (QStringList{QStringLiteral("1|a"), QStringLiteral("1|b")}));
    EXPECT_EQ(counts->text(), N("提取结果 - 提取数量:2,子文本数量:0"));

    kit.Type("编辑框提取表达式", QStringLiteral("z"));
    kit.Press("标签提取");
    EXPECT_TRUE(kit.ResultRows().isEmpty());
    EXPECT_EQ(counts->text(), N("提取结果 - 完全没有匹配项目"));
    EXPECT_TRUE(counts->styleSheet().contains(QStringLiteral("red")));

    kit.Type("编辑框提取表达式", QStringLiteral("x*"));
    kit.Press("标签提取");
    EXPECT_TRUE(kit.ResultRows().isEmpty());

    // Two groups, then one: the fourth column stays, empty in the later rows.
    kit.Type("编辑框提取文本", QStringLiteral("12 b"));
    kit.Type("编辑框提取表达式", QStringLiteral("(\\d)(\\d)<#zk#>(b)"));
    kit.Press("标签提取");
    auto* list = kit.Child<QTreeWidget>("提取结果");
    ASSERT_EQ(list->columnCount(), 4);
    EXPECT_EQ(list->headerItem()->text(3), N("子文本 (2)"));
    EXPECT_EQ(kit.ResultRows(), (QStringList{QStringLiteral("1|12|1|2"), QStringLiteral("1|b|b|")}));
    EXPECT_EQ(counts->text(), N("提取结果 - 提取数量:2,子文本数量:1"));

    // An emptied expression box runs nothing: the last results stay.
    kit.Press("标签22");
    kit.Press("标签提取");
    EXPECT_EQ(kit.ResultRows().size(), 2);
    kit.Type("编辑框提取表达式", QStringLiteral("x"));
    kit.Press("标签提取");
    EXPECT_EQ(list->columnCount(), 2);  // every test starts with 序号 and 提取文本 only
}

TEST(RegexAssistantWindow, CopiesTheResultsInTheFormatTheUserEntered)
{
    RegexAssistantKit kit;
    kit.Type("编辑框提取文本", QStringLiteral("12 34"));
    kit.Type("编辑框提取表达式", QStringLiteral("(\\d)(\\d)"));
    kit.Press("标签提取");
    WhenModalOpens([](QWidget* dialog) {
        auto* text = dialog->findChild<QPlainTextEdit*>(N("编辑框正文"));
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->toPlainText(), QStringLiteral("#0"));
        text->setPlainText(QStringLiteral("##:#1"));
        dialog->findChild<QPushButton*>(N("按钮确定"))->click();
    });
    kit.Press("标签19");
    kit.Press("标签13");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("1:1\r\n2:3"));
    EXPECT_EQ(kit.Label("标签13")->text(), N("已复制"));
    EXPECT_TRUE(WaitFor([&] { return kit.Label("标签13")->text() == N("复制"); }, 3000));
}

TEST(RegexAssistantWindow, SyntaxButtonsAndClassicExpressionsGoIntoTheLastFocusedBox)
{
    RegexAssistantKit kit;
    QToolButton* caret = nullptr;
    for (QToolButton* button : kit.window->findChildren<QToolButton*>())
        if (button->text() == QStringLiteral(" ^ ") && button->isVisible())
            caret = button;
    ASSERT_NE(caret, nullptr);
    QTest::mouseClick(caret, Qt::LeftButton);  // no expression box had the focus yet
    EXPECT_TRUE(kit.Box("编辑框提取表达式")->toPlainText().isEmpty());

    kit.Type("编辑框提取表达式", QStringLiteral("a"));
    QTest::mouseClick(caret, Qt::LeftButton);
    EXPECT_EQ(kit.Box("编辑框提取表达式")->toPlainText(), QStringLiteral("a^"));

    auto* classics = kit.Child<QComboBox>("组合框经典正则");
    const int email = classics->findText(N("匹配Email地址"));
    ASSERT_GT(email, 0);
    classics->setCurrentIndex(email);
    emit classics->activated(email);
    EXPECT_EQ(kit.Box("编辑框提取表达式")->toPlainText(),
              QStringLiteral("a^\\w+([-+.]\\w+)*@\\w+([-.]\\w+)*\\.\\w+([-.]\\w+)*"));
}

TEST(RegexAssistantWindow, ReplaceChainsTheExpressionsAndHonoursReplaceAll)
{
    RegexAssistantKit kit;
    kit.ShowPage(1);
    kit.Type("编辑框替换文本", QStringLiteral("aaa"));
    kit.Type("编辑框匹配表达式", QStringLiteral("a<#zk#>b"));
    kit.Type("编辑框替换表达式", QStringLiteral("b<#zk#>c"));
    kit.Press("标签替换");
    EXPECT_EQ(kit.Box("编辑框替换结果")->toPlainText(), QStringLiteral("caa"));
    QTest::mouseClick(kit.Child<QCheckBox>("选择框替换全部"), Qt::LeftButton);
    kit.Press("标签替换");
    EXPECT_EQ(kit.Box("编辑框替换结果")->toPlainText(), QStringLiteral("ccc"));
    // With 自动执行 on, typing runs the test by itself.
    QTest::mouseClick(kit.Child<QCheckBox>("选择框自动执行"), Qt::LeftButton);
    kit.Type("编辑框替换文本", QStringLiteral("ab"));
    EXPECT_EQ(kit.Box("编辑框替换结果")->toPlainText(), QStringLiteral("cc"));
}

// A runaway expression is cut off by the match limit: the window says so within a second and
// handles the next click at once.
TEST(RegexAssistantWindow, ARunawayExpressionReportsTheLimitAndTheWindowStaysResponsive)
{
    RegexAssistantKit kit;
    kit.Type("编辑框提取文本", QString(30, QLatin1Char('a')));
    struct Case {
        const char* pattern;
        const char* counts;
    };
    for (const Case& c :
         {Case{"(a+)+[bc]", "提取结果 - 超出匹配上限"}, Case{"(a+)+b", "提取结果 - 完全没有匹配项目"}}) {
        kit.Type("编辑框提取表达式", QString::fromUtf8(c.pattern));
        QElapsedTimer timer;
        timer.start();
        kit.Press("标签提取");
        EXPECT_TRUE(kit.Label("标签3")->text().startsWith(N(c.counts)))
            << kit.Label("标签3")->text().toStdString();
        kit.Press("标签11");  // the next click is handled at once
        EXPECT_EQ(QGuiApplication::clipboard()->text(), QString(30, QLatin1Char('a')));
        EXPECT_LT(timer.elapsed(), 1000) << c.pattern;
    }
    kit.ShowPage(1);
    kit.Type("编辑框替换文本", QString(30, QLatin1Char('a')));
    kit.Type("编辑框匹配表达式", QStringLiteral("(a+)+[bc]"));
    kit.Press("标签替换");
    EXPECT_TRUE(kit.Label("标签7")->text().startsWith(N("替换结果 - 超出匹配上限")));
}

TEST(RegexAssistantWindow, BatchOverChosenFilesWritesTheResultFolders)
{
    RegexAssistantKit kit;
    WriteFileBytes(kit.dir / "a.txt", "12 34");
    WriteFileBytes(kit.dir / "b.txt",
                   "\xEF\xBB\xBF"
                   "56中");
    WriteFileBytes(kit.dir / "c.txt", Text("78中文"_t).bytes());
    const std::vector<std::string> files = {(kit.dir / "a.txt").string(), (kit.dir / "b.txt").string(),
                                            (kit.dir / "c.txt").string()};
    const OpenFilesChooser saved = SetOpenFilesChooser([&](QWidget*, const QString& title, const QString&) {
        EXPECT_TRUE(title == N("正则批量提取的文件：") || title == N("正则批量替换的文件："));
        return files;
    });
    kit.host.answers = {kButtonNo, kButtonNo};

    kit.Type("编辑框提取表达式", QStringLiteral("(\\d)(\\d)"));
    WhenModalOpens([](QWidget* dialog) {
        dialog->findChild<QPlainTextEdit*>(N("编辑框正文"))->setPlainText(QStringLiteral("#2#1"));
        dialog->findChild<QPushButton*>(N("按钮确定"))->click();
    });
    kit.Press("标签19");
    kit.Press("标签批量提取", Qt::RightButton);
    EXPECT_EQ(ReadFileBytes(kit.dir / "批量提取结果" / "a.txt"), "21\r\n43\r\n");
    EXPECT_EQ(ReadFileBytes(kit.dir / "批量提取结果" / "b.txt"), "65\r\n");
    EXPECT_EQ(kit.Label("标签批量提取")->text(), N("批量提取.."));

    kit.ShowPage(1);
    QTest::mouseClick(kit.Child<QCheckBox>("选择框替换全部"), Qt::LeftButton);
    kit.Type("编辑框匹配表达式", QStringLiteral("(\\d)(\\d)"));
    kit.Type("编辑框替换表达式", QStringLiteral("$2$1"));
    std::filesystem::create_directory(kit.dir / "批量替换结果");
    WriteFileBytes(kit.dir / "批量替换结果" / "a.txt", "old");
    ASSERT_EQ(::chmod((kit.dir / "批量替换结果" / "a.txt").c_str(), 0444), 0);
    kit.Press("标签批量替换", Qt::RightButton);
    SetOpenFilesChooser(saved);

    EXPECT_EQ(ReadFileBytes(kit.dir / "批量替换结果" / "a.txt"), "old");  // unwritable: left alone
    EXPECT_EQ(ReadFileBytes(kit.dir / "批量替换结果" / "b.txt"),
              "\xEF\xBB\xBF"
              "65中");
    EXPECT_EQ(ReadFileBytes(kit.dir / "批量替换结果" / "c.txt"), Text("87中文"_t).bytes());
    ASSERT_EQ(kit.host.asked.size(), 2u);
    EXPECT_TRUE(kit.host.asked[0].text.ToUtf8().starts_with("批量提取完毕！文件输出在这个文件夹 >> \r\n"));
    const std::string report = kit.host.asked[1].text.ToUtf8();
    EXPECT_NE(report.find("以下 1 个文件未能处理"), std::string::npos) << report;
    EXPECT_NE(report.find((kit.dir / "a.txt").string() + "  无法写入"), std::string::npos) << report;
    EXPECT_TRUE(report.ends_with("是否立即打开？"));
    EXPECT_EQ(kit.window->windowTitle(), RegexAssistantWindow::Caption().toQString());
}

TEST(RegexAssistantWindow, SplittersAndTextsAreKeptWhenTheWindowCloses)
{
    RegexAssistantKit kit;
    QWidget* splitter = kit.Child<QWidget>("分隔条_提取2");
    QPlainTextEdit* expressions = kit.Box("编辑框提取表达式");
    QWidget* results = kit.Child<QWidget>("提取结果");
    const int expressionsHeight = expressions->height();
    const int resultsHeight = results->height();
    const int top = splitter->y();
    QTest::mousePress(splitter, Qt::LeftButton, {}, QPoint(10, 2));
    QMouseEvent move(QEvent::MouseMove, QPointF(10, 42), splitter->mapToGlobal(QPointF(10, 42)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(splitter, &move);
    QTest::mouseRelease(splitter, Qt::LeftButton, {}, QPoint(10, 2));  // the bar has followed the mouse
    EXPECT_EQ(splitter->y(), top + 40);
    EXPECT_EQ(expressions->height(), expressionsHeight + 40);
    EXPECT_EQ(results->height(), resultsHeight - 40);

    kit.Type("编辑框提取文本", N("样本\n第二行"));
    kit.Type("编辑框提取表达式", QStringLiteral("\\d+"));
    kit.Close();
    kit.store->SetSection("主界面.尺寸"_t);
    EXPECT_EQ(kit.store->GetNumber("分隔条_提取2"_t, -1), top + 40);
    EXPECT_EQ(kit.store->GetText("复制表达式"_t), Text("#0"));

    kit.Open();
    EXPECT_EQ(kit.Child<QWidget>("分隔条_提取2")->y(), top + 40);
    EXPECT_EQ(kit.Box("编辑框提取文本")->toPlainText(), N("样本\n第二行"));
    EXPECT_EQ(kit.Box("编辑框提取表达式")->toPlainText(), QStringLiteral("\\d+"));
}

// A change while the extraction writes its rows starts it again on the new inputs, so the list
// never mixes the rows of two runs.
TEST(RegexAssistantWindow, AChangeDuringTheExtractionStartsItAgain)
{
    RegexAssistantKit kit;
    // More rows than can be written before events are let run (at most 50 ms apart); the restart
    // comes at the first such moment, so the test stays short.
    QGuiApplication::clipboard()->setText(QString(20000, QLatin1Char('a')));
    kit.Press("标签10");
    kit.Type("编辑框提取表达式", QStringLiteral("a"));
    bool changed = false;
    QTimer::singleShot(0, kit.window, [&] {
        kit.Type("编辑框提取表达式", QStringLiteral("b"));
        changed = true;
    });
    // Ticking 自动执行 runs the extraction; the timer fires while its rows are written.
    QTest::mouseClick(kit.Child<QCheckBox>("选择框自动执行"), Qt::LeftButton);
    ASSERT_TRUE(changed);
    EXPECT_TRUE(kit.ResultRows().isEmpty());
    EXPECT_EQ(kit.Label("标签3")->text(), N("提取结果 - 完全没有匹配项目"));
}

TEST(RegexAssistantWindow, ASecondClickOnTheRunningBatchStopsIt)
{
    RegexAssistantKit kit;
    std::vector<std::string> files;
    // More files than one stretch without letting events run gets through.
    for (int i = 0; i < 2000; ++i) {
        const std::filesystem::path path = kit.dir / Concatenated("f", std::to_string(i), ".txt");
        WriteFileBytes(path, std::string("12"));
        files.push_back(path.string());
    }
    const OpenFilesChooser saved =
        SetOpenFilesChooser([&](QWidget*, const QString&, const QString&) { return files; });
    kit.ShowPage(1);
    kit.Type("编辑框匹配表达式", QStringLiteral("1"));
    QString stoppingCaption;
    QTimer::singleShot(0, kit.window, [&] {
        kit.Press("标签批量替换");
        stoppingCaption = kit.Label("标签批量替换")->text();
    });
    kit.Press("标签批量替换", Qt::RightButton);
    SetOpenFilesChooser(saved);
    EXPECT_EQ(stoppingCaption, N("停止中.."));
    EXPECT_EQ(kit.Label("标签批量替换")->text(), N("批量替换.."));
    const auto written = std::distance(std::filesystem::directory_iterator(kit.dir / "批量替换结果"), {});
    EXPECT_GE(written, 1);
    EXPECT_LT(written, 2000);
    EXPECT_EQ(kit.host.asked.size(), 1u);  // the closing question is still asked
}

TEST(RegexAssistantWindow, TheArticleLinkRewritesItsPageAtEveryClick)
{
    RegexAssistantKit kit;
    int opened = 0;
    platform::DesktopLaunchers launchers;
    launchers.startProgram = [&](const platform::ProgramStart&) { return ++opened > 0; };
    const platform::DesktopLaunchers saved = platform::SetDesktopLaunchers(launchers);
    const std::filesystem::path page = kit.dir / "揭开正则表达式的神秘面纱.txt";
    kit.Press("超级链接框3");
    const std::string written = ReadFileBytes(page);
    WriteFileBytes(page, std::string("edited"));
    kit.Press("超级链接框3");
    platform::SetDesktopLaunchers(saved);
    EXPECT_EQ(ReadFileBytes(page), written);
    EXPECT_EQ(opened, 2);
}

// The placement is shared with the text reader and the picture viewer: opened after one of them
// stored a smaller size (the reader's 850x476, or much less), the assistant still shows every
// control of each page inside the window, each box at least two lines high, the splitters moved
// up for the while; a larger window puts them back where they were. ZB_SCREENSHOT_DIR=<folder>
// keeps a picture of each page.
TEST(RegexAssistantWindow, ASmallerSharedSizeStillShowsEveryControl)
{
    RegexAssistantKit kit;
    kit.Close();
    const int formTop = 320;  // the form's place of the extract page's second splitter
    for (const QSize stored : {QSize(850, 476), QSize(300, 200)}) {
        SCOPED_TRACE(stored.width());
        kit.store->SetSection("主界面.尺寸"_t);
        kit.store->SetNumber("位置"_t, 0);
        kit.store->SetNumber("宽度"_t, stored.width());
        kit.store->SetNumber("高度"_t, stored.height());
        kit.store->SetNumber("分隔条_提取2"_t, formTop);
        kit.Open();
        RegexAssistantWindow* window = kit.window;
        const QRect client = window->rect();
        EXPECT_EQ(window->size(), window->size().expandedTo(window->minimumSize()));
        for (int page = 0; page < 2; ++page) {
            kit.ShowPage(page);
            QApplication::processEvents();
            const char* const controls[2][11] = {
                {"编辑框提取文本", "分隔条_提取1", "标签1", "编辑框提取表达式", "分隔条_提取2", "标签3",
                 "标签提取", "标签批量提取", "提取结果", "标签19", "标签13"},
                {"编辑框替换文本", "分隔条_替换1", "编辑框匹配表达式", "分隔条_替换2", "编辑框替换表达式",
                 "分隔条_替换3", "标签7", "标签替换", "标签批量替换", "编辑框替换结果", "标签18"}};
            for (const char* name : controls[page]) {
                QWidget* control = kit.Child<QWidget>(name);
                ASSERT_NE(control, nullptr) << name;
                const QRect shown(control->mapTo(window, QPoint(0, 0)), control->size());
                EXPECT_TRUE(client.contains(shown))
                    << name << " at " << shown.y() << "+" << shown.height() << " in " << client.height();
                if (QString::fromUtf8(name).startsWith(QStringLiteral("编辑框")) ||
                    control->objectName() == N("提取结果")) {
                    EXPECT_GE(control->height(), 40) << name;
                }
            }
            if (const char* folder = std::getenv("ZB_SCREENSHOT_DIR"))
                window->grab().save(
                    QString::fromLocal8Bit(folder) +
                    QStringLiteral("/regex-assistant-%1-%2.png").arg(stored.width()).arg(page));
        }
        kit.ShowPage(0);
        // Enlarged, the splitter goes back where it was put.
        window->resize(window->width(), 900);
        QApplication::processEvents();
        EXPECT_EQ(kit.Child<QWidget>("分隔条_提取2")->y(), formTop);
        window->resize(window->width(), window->minimumHeight());
        kit.Close();
    }
}
