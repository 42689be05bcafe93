// The text reader as the user meets it: rows of the file list shown in it, its pages, its boxes
// and buttons, the code pages it decodes, and a huge file that never holds up the window.

#include "PreviewKit.h"

#include "browser/list/FileListModel.h"
#include "core/text/CharCount.h"
#include "core/ui/EditBoxText.h"
#include "shell/preview/TextHead.h"
#include "shell/ui/preview/ItemPreview.h"
#include "shell/ui/preview/TextReaderWindow.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTextDocument>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace {

// The bytes this thread has read through read() and its kind since it started, as the kernel
// counts them; -1 where the kernel keeps no such count.
std::int64_t BytesReadByThisThread()
{
    std::ifstream io("/proc/thread-self/io");
    std::string key;
    std::int64_t value = 0;
    while (io >> key >> value)
        if (key == "rchar:")
            return value;
    return -1;
}

template <typename T>
T* Part(QWidget* window, const char* name)
{
    T* found = window->findChild<T*>(QString::fromUtf8(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

// The reader opened on the current row as the popup item 查看内容 opens it.
TextReaderWindow* OpenReader(PreviewSession& session, int row)
{
    session.ClickRow(row);
    session.window->Preview().ShowItemPreview(true);
    TextReaderWindow* reader = session.window->Preview().TextReader();
    EXPECT_NE(reader, nullptr);
    if (reader) {
        EXPECT_TRUE(WaitUntil([reader] { return reader->Loaded(); }));
    }
    return reader;
}

Text ShownPage(TextReaderWindow* reader)
{
    return FromEditText(Part<QPlainTextEdit>(reader, "编辑框正文")->toPlainText());
}

QString PageBox(TextReaderWindow* reader)
{
    return Part<QLineEdit>(reader, "编辑框页数")->text();
}

// Replaces the page number as the user does: a click selects it, typed digits replace it.
void TypePageNumber(TextReaderWindow* reader, const char* digits)
{
    QLineEdit* box = Part<QLineEdit>(reader, "编辑框页数");
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
    QTest::keyClicks(box, QString::fromLatin1(digits));
}

std::string Repeat(const std::string& unit, int count)
{
    std::string out;
    for (int i = 0; i < count; ++i)
        out += unit;
    return out;
}

}  // namespace

TEST(TextReader, PagesOfABomFileAndTheirNavigation)
{
    TempDir files;
    // 12,000 characters: "中" and "a" alternate.
    WriteFileBytes(files / "x.txt", "\xEF\xBB\xBF" + Repeat("中a", 6000));
    PreviewSession session({files / "x.txt"});
    TextReaderWindow* reader = OpenReader(session, 0);
    ASSERT_NE(reader, nullptr);
    EXPECT_TRUE(reader->isVisible());
    EXPECT_EQ(reader->windowTitle(), QStringLiteral("文本阅览器 - x.txt(UTF-8 签名) - 12000 个字符"));
    EXPECT_EQ(PageBox(reader), QStringLiteral("1:3"));
    EXPECT_EQ(CountTextCharacters(ShownPage(reader)), 5000);

    QToolButton* next = Part<QToolButton>(reader, "图形按钮下页");
    QToolButton* previous = Part<QToolButton>(reader, "图形按钮上页");
    QTest::mouseClick(next, Qt::LeftButton);
    QTest::mouseClick(next, Qt::LeftButton);
    EXPECT_EQ(PageBox(reader), QStringLiteral("3:3"));
    EXPECT_EQ(CountTextCharacters(ShownPage(reader)), 2000);
    QTest::mouseClick(next, Qt::LeftButton);
    EXPECT_EQ(PageBox(reader), QStringLiteral("1:3")) << "after the last page comes the first";
    QTest::mouseClick(previous, Qt::LeftButton);
    EXPECT_EQ(PageBox(reader), QStringLiteral("3:3")) << "before the first page comes the last";
    emit previous->customContextMenuRequested({});  // the right click
    EXPECT_EQ(PageBox(reader), QStringLiteral("1:3"));

    // Typed page numbers: a page that does not exist is refused; the total must match.
    QTest::mouseClick(next, Qt::LeftButton);
    TypePageNumber(reader, "7");
    EXPECT_EQ(PageBox(reader), QStringLiteral("2:3"));
    TypePageNumber(reader, "x3");
    EXPECT_EQ(PageBox(reader), QStringLiteral("3:3")) << "letters are dropped";
    EXPECT_EQ(reader->CurrentPage(), 3);

    // A smaller page size paginates again; the shown page stays while it exists.
    Part<QSpinBox>(reader, "编辑框块大小")->setValue(1000);
    EXPECT_EQ(PageBox(reader), QStringLiteral("3:13"));
    Part<QSpinBox>(reader, "编辑框块大小")->setValue(0);
    EXPECT_EQ(PageBox(reader), QStringLiteral("3:3")) << "0 reads as 5000";
}

// GBK bytes that read as UTF-8 too (一 reads "һ", 視訊 "ҕӍ") are shown as they are, as plain
// text with no encoding in the title; a clear UTF-8 text keeps its label.
TEST(TextReader, ATextOfUnclearEncodingIsShownAsPlainText)
{
    TempDir files;
    WriteFileBytes(files / "one.txt", "一"_t.bytes());
    WriteFileBytes(files / "video.txt", "視訊"_t.bytes());
    WriteFileBytes(files / "german.txt", "Höhe der Zeile");
    PreviewSession session({files / "one.txt", files / "video.txt", files / "german.txt"});
    TextReaderWindow* reader = OpenReader(session, 0);
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->windowTitle(), QStringLiteral("文本阅览器 - one.txt - 1 个字符"));
    EXPECT_EQ(ShownPage(reader), "一"_t);
    reader = OpenReader(session, 1);
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->windowTitle(), QStringLiteral("文本阅览器 - video.txt - 2 个字符"));
    EXPECT_EQ(ShownPage(reader), "視訊"_t);
    if (const char* shot = std::getenv("ZB_TEXT_READER_SHOT")) {
        reader->resize(960, 640);
        reader->grab().save(QString::fromUtf8(shot));
    }
    reader = OpenReader(session, 2);
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->windowTitle(), QStringLiteral("文本阅览器 - german.txt(UTF-8) - 15 个字符"));
}

TEST(TextReader, ShrinkingBelowOneGivesNineAndSettingsSurviveAClose)
{
    TempDir files;
    WriteFileBytes(files / "a.txt", "abc");
    PreviewSession session({files / "a.txt"});
    TextReaderWindow* reader = OpenReader(session, 0);
    ASSERT_NE(reader, nullptr);
    QLineEdit* fontBox = Part<QLineEdit>(reader, "编辑框字号");
    EXPECT_EQ(fontBox->text(), QStringLiteral("11:3"));
    // A click left of ":" selects the size; typed digits replace it.
    QTest::mouseClick(fontBox, Qt::LeftButton, {}, QPoint(3, fontBox->height() / 2));
    QTest::keyClicks(fontBox, QStringLiteral("2"));
    EXPECT_EQ(fontBox->text(), QStringLiteral("2:3"));
    EXPECT_EQ(Part<QPlainTextEdit>(reader, "编辑框正文")->font().pointSize(), 2);
    QTest::mouseClick(Part<QToolButton>(reader, "图形按钮缩小"), Qt::LeftButton);
    EXPECT_EQ(fontBox->text(), QStringLiteral("9:3"));
    Part<QSpinBox>(reader, "编辑框块大小")->setValue(700);
    Part<QComboBox>(reader, "组合框滚动条")->setCurrentIndex(3);

    reader->close();
    EXPECT_FALSE(reader->isVisible()) << "closing hides";
    EXPECT_EQ(session.window->Preview().TextReader(), reader) << "the window stays for the next preview";
    EXPECT_EQ(session.IniValue("文本查看器"_t, "块大小"_t), Text("700"));
    EXPECT_EQ(session.IniValue("文本查看器"_t, "字号"_t), Text("9"));
    EXPECT_EQ(session.IniValue("文本查看器"_t, "滚动条"_t), Text("3"));

    session.RestartWithFiles();
    TextReaderWindow* again = OpenReader(session, 0);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(Part<QSpinBox>(again, "编辑框块大小")->value(), 700);
    EXPECT_EQ(Part<QLineEdit>(again, "编辑框字号")->text(), QStringLiteral("9:3"));
    EXPECT_EQ(Part<QComboBox>(again, "组合框滚动条")->currentIndex(), 3);
}

TEST(TextReader, TypingWritesThePageOutAndMovesOnAfterAFullPage)
{
    TempDir files;
    WriteFileBytes(files / "t.txt", "\xEF\xBB\xBF甲乙丙丁戊");
    PreviewSession session({files / "t.txt"});
    TextReaderWindow* reader = OpenReader(session, 0);
    ASSERT_NE(reader, nullptr);
    Part<QSpinBox>(reader, "编辑框块大小")->setValue(3);
    Part<QSpinBox>(reader, "编辑框毫秒")->setValue(1);
    auto* start = Part<QPushButton>(reader, "按钮启动");
    auto* stop = Part<QPushButton>(reader, "按钮停止打字");
    EXPECT_FALSE(stop->isEnabled());

    QTest::mouseClick(start, Qt::LeftButton);
    EXPECT_EQ(start->text(), QStringLiteral("暂停"));
    EXPECT_TRUE(stop->isEnabled());
    ASSERT_TRUE(WaitUntil([reader] { return ShownPage(reader) == "甲乙丙"_t; }));
    // After a pause on the full page, the next page is typed.
    ASSERT_TRUE(WaitUntil([reader] { return PageBox(reader) == QStringLiteral("2:2"); }));
    ASSERT_TRUE(WaitUntil([reader] { return ShownPage(reader) == "丁戊"_t; }));

    QTest::mouseClick(start, Qt::LeftButton);
    EXPECT_EQ(start->text(), QStringLiteral("继续"));
    QTest::mouseClick(stop, Qt::LeftButton);
    EXPECT_EQ(start->text(), QStringLiteral("打字"));
    EXPECT_FALSE(stop->isEnabled());
    EXPECT_EQ(ShownPage(reader), "丁戊"_t) << "the whole page again";
}

TEST(TextReader, TheOpenReaderFollowsTheSelectionButNotARightClick)
{
    TempDir files;
    WriteFileBytes(files / "one.txt", "first");
    WriteFileBytes(files / "two.log", "second");
    WriteFileBytes(files / "three.TXT", "third");
    WriteFileBytes(files / "archive", "no extension");
    PreviewSession session({files / "one.txt", files / "two.log", files / "three.TXT", files / "archive"});

    session.ClickRow(1);
    EXPECT_EQ(session.window->Preview().TextReader(), nullptr) << "a plain selection opens no previewer";
    TextReaderWindow* reader = OpenReader(session, 0);
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(ShownPage(reader), Text("first"));

    session.ClickRow(2);
    ASSERT_TRUE(WaitUntil([reader] { return reader->Loaded(); }));
    EXPECT_EQ(ShownPage(reader), Text("third")) << "the capital extension is lower-cased";
    session.ClickRow(3);
    EXPECT_EQ(ShownPage(reader), Text("third")) << "a file without an extension previews nothing";
    session.ClickRow(1, true);
    ASSERT_TRUE(WaitUntil([reader] { return reader->Loaded(); }));
    EXPECT_EQ(ShownPage(reader), Text("third")) << "a right click previews nothing";
    session.ClickRow(0);
    ASSERT_TRUE(WaitUntil([reader] { return reader->Loaded(); }));
    EXPECT_EQ(ShownPage(reader), Text("first"));

    reader->close();
    session.ClickRow(1);
    EXPECT_FALSE(reader->isVisible()) << "a hidden reader is not opened by a selection";
}

// A row whose file cannot be read says so and why, in the caption and the page, instead of
// showing an empty file of 0 characters; the next readable row is shown as usual.
TEST(TextReader, AFileThatCannotBeReadSaysWhy)
{
    TempDir files;
    WriteFileBytes(files / "gone.txt", "soon gone");
    WriteFileBytes(files / "kept.txt", "kept");
    PreviewSession session({files / "gone.txt", files / "kept.txt"});
    std::filesystem::remove(files / "gone.txt");

    TextReaderWindow* reader = OpenReader(session, 0);
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->windowTitle().toStdString(), "文本阅览器 - gone.txt - 无法读取（文件或文件夹不存在）");
    EXPECT_EQ(ShownPage(reader).ToUtf8(), "无法读取此文件：文件或文件夹不存在");
    session.ClickRow(1);
    ASSERT_TRUE(WaitUntil([reader] { return reader->Loaded(); }));
    EXPECT_EQ(ShownPage(reader), Text("kept"));
    EXPECT_EQ(reader->windowTitle().toStdString(), "文本阅览器 - kept.txt - 4 个字符");
}

// On a first start the reader writes in the desktop's Chinese font, as fontconfig names it.
TEST(TextReader, TheFirstFontIsTheDesktopsChineseFont)
{
    const std::optional<std::string> family =
        ToolOutput({"fc-match", "-f", "%{family[0]}", "sans-serif:lang=zh-cn"});
    if (!family || family->empty())
        GTEST_SKIP() << "fc-match is missing";
    TempDir files;
    WriteFileBytes(files / "a.txt", "中文");
    PreviewSession session({files / "a.txt"});
    TextReaderWindow* reader = OpenReader(session, 0);
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(Part<QComboBox>(reader, "组合框字体")->currentText().toStdString(), *family);
    EXPECT_EQ(Part<QPlainTextEdit>(reader, "编辑框正文")->font().family().toStdString(), *family);
}

TEST(TextReader, CodePagesDecodeAsIconvDoes)
{
    if (!ToolPresent("iconv"))
        GTEST_SKIP() << "iconv is not installed";
    TempDir files;
    struct Case {
        const char* name;
        const char* charset;  // what iconv makes of the file
        const char* source;   // the file's text
        int conversion;       // 组合框转码
    };
    const Case cases[] = {
        {"gbk.txt", "GBK", "中文繁體測試資料", 0},
        {"le.txt", "UTF-16", "繁體中文與简体，한국어 and 日本語の文字", 0},
        {"be.txt", "UTF-16", "繁體中文與简体，한국어 and 日本語の文字", 0},
        {"big5.txt", "BIG5", "中文繁體測試資料", 6},
    };
    std::vector<std::filesystem::path> paths;
    for (const Case& c : cases) {
        const std::string target = std::string(c.name) == "le.txt"   ? "UTF-16LE"
                                   : std::string(c.name) == "be.txt" ? "UTF-16BE"
                                                                     : c.charset;
        WriteFileBytes(files / "utf8.tmp", c.source);
        const auto encoded =
            ToolOutput({"iconv", "-f", "UTF-8", "-t", target, (files / "utf8.tmp").string()});
        ASSERT_TRUE(encoded) << c.name;
        const std::string bom = target == "UTF-16LE" ? "\xFF\xFE" : target == "UTF-16BE" ? "\xFE\xFF" : "";
        WriteFileBytes(files / c.name, bom + *encoded);
        paths.push_back(files / c.name);
    }
    PreviewSession session(paths);
    TextReaderWindow* reader = OpenReader(session, 0);
    ASSERT_NE(reader, nullptr);
    for (int row = 0; row < 4; ++row) {
        const Case& c = cases[row];
        session.ClickRow(row);
        ASSERT_TRUE(WaitUntil([reader] { return reader->Loaded(); }));
        Part<QComboBox>(reader, "组合框转码")->setCurrentIndex(c.conversion);
        const auto expected =
            ToolOutput({"iconv", "-f", c.charset, "-t", "GB18030", paths[static_cast<size_t>(row)].string()});
        ASSERT_TRUE(expected) << c.name;
        EXPECT_EQ(ShownPage(reader).bytes(), *expected) << c.name << ": " << ShownPage(reader).ToUtf8();
    }
    Part<QComboBox>(reader, "组合框转码")->setCurrentIndex(0);
    EXPECT_EQ(reader->windowTitle(), QStringLiteral("文本阅览器 - big5.txt - 8 个字符"))
        << "a BIG5 file is read as it is; 组合框转码 converts the shown page";
    EXPECT_EQ(ShownPage(reader).bytes(), *ToolOutput({"cat", paths[3].string()}));
}

// A round of the window's event loop stays short on any machine when it does a bounded amount of
// work: the window's thread reads none of the file (a worker reads and decodes its head) and
// lays out one page at a time. How long a round takes on a busy machine is the benchmark's matter.
TEST(TextReader, AHugeFileNeverHoldsUpTheWindow)
{
    if (BytesReadByThisThread() < 0)
        GTEST_SKIP() << "the kernel keeps no count of the bytes a thread reads (/proc/thread-self/io)";
    TempDir files;
    WriteFileBytes(files / "small.txt", "small");
    {
        // Lines of text, then a sparse rest: two gigabytes that take no room on the disk.
        std::ofstream huge(files / "huge.txt", std::ios::binary);
        for (int line = 0; line < 4000; ++line)
            huge << "a line of the huge file\r\n";
    }
    std::filesystem::resize_file(files / "huge.txt", 2LL * 1024 * 1024 * 1024);
    PreviewSession session({files / "small.txt", files / "huge.txt"});
    TextReaderWindow* reader = OpenReader(session, 0);
    ASSERT_NE(reader, nullptr);
    const QTextDocument* page = Part<QPlainTextEdit>(reader, "编辑框正文")->document();
    const int blockSize = Part<QSpinBox>(reader, "编辑框块大小")->value();

    std::int64_t mostRead = 0;  // bytes the window's thread read in one round
    int mostShown = 0;          // characters the window held after a round
    const auto round = [&](const std::function<void()>& step) {
        const std::int64_t before = BytesReadByThisThread();
        step();
        mostRead = std::max(mostRead, BytesReadByThisThread() - before);
        mostShown = std::max(mostShown, page->characterCount() - 1);
    };
    round([&] { session.ClickRow(1); });
    while (!reader->Loaded())
        round([] { QApplication::processEvents(QEventLoop::AllEvents); });
    round([] { QApplication::processEvents(QEventLoop::AllEvents); });

    // The head the worker reads is 16 MiB; a round reads at most small files of its own (a font).
    EXPECT_LT(mostRead, kTextReaderHeadBytes / 16) << "bytes read in one round on the window's thread";
    // A character outside the basic plane takes two places in the editor.
    EXPECT_LE(mostShown, 2 * blockSize) << "characters laid out at once";
    EXPECT_TRUE(page->toPlainText().startsWith(QStringLiteral("a line of the huge file\n")))
        << "the first page is shown";
    EXPECT_TRUE(reader->windowTitle().startsWith(QStringLiteral("文本阅览器 - huge.txt")))
        << reader->windowTitle().toStdString();
}

// The reader shares its placement with the picture viewer and the regex assistant: opened after
// one of them stored a much smaller size, it is still as large as its row of tools and its
// typing panel need, every control inside it. ZB_SCREENSHOT_DIR=<folder> keeps a picture.
TEST(TextReader, ASmallerSharedSizeStillShowsEveryControl)
{
    TempDir files;
    WriteFileBytes(files / "a.txt", "line\r\n");
    PreviewSession session({files / "a.txt"});
    session.store->SetSection("主界面.尺寸"_t);
    session.store->SetNumber("位置"_t, 0);
    session.store->SetNumber("宽度"_t, 300);
    session.store->SetNumber("高度"_t, 200);
    TextReaderWindow* reader = OpenReader(session, 0);
    ASSERT_NE(reader, nullptr);
    QApplication::processEvents();
    const QRect client = reader->rect();
    for (QWidget* control : reader->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!control->isVisibleTo(reader) || control->objectName().isEmpty())
            continue;
        EXPECT_TRUE(client.contains(control->geometry())) << control->objectName().toStdString();
        EXPECT_GT(control->width(), 0) << control->objectName().toStdString();
    }
    EXPECT_GE(Part<QComboBox>(reader, "组合框字体")->width(), 100);
    EXPECT_GE(Part<QPlainTextEdit>(reader, "编辑框正文")->height(), 60);
    if (const char* folder = std::getenv("ZB_SCREENSHOT_DIR"))
        reader->grab().save(QString::fromLocal8Bit(folder) + QStringLiteral("/text-reader-small.png"));
}
