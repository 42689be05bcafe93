#include "core/ui/EditBoxText.h"
#include "core/ui/FileDialogs.h"
#include "core/ui/InfoInputDialog.h"

#include "support/FifoWatchdog.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <QPlainTextEdit>

namespace {

TEST(ImportFiles, PathsAndContentsAreJoinedByLineBreaks)
{
    TempDir dir;
    WriteFileBytes(dir / "a.txt", "first\r\nline");
    WriteFileBytes(dir / "b.txt", std::string("zero\0after", 10));
    const std::vector<std::string> files{(dir / "a.txt").string(), (dir / "b.txt").string(),
                                         (dir / "missing.txt").string()};

    QPlainTextEdit edit;
    AppendFilesToEditBox(false, &edit, {files[0], files[1]});
    EXPECT_EQ(EditBoxText(&edit), Text::FromUtf8(files[0] + "\r\n" + files[1]));

    edit.setPlainText(QStringLiteral("kept"));
    AppendFilesToEditBox(true, &edit, files);
    // An unreadable file adds an empty piece, its line break included.
    EXPECT_EQ(EditBoxText(&edit), Text("kept\r\nfirst\r\nline\r\nzero\r\n"));
}

// The contents of a FIFO or a device are never waited for: they add an empty piece, as an
// unreadable file does (the watchdog releases a reader that waits, and the test fails).
TEST(ImportFiles, AFifoOrDeviceAddsNothingAndNeverBlocks)
{
    TempDir dir;
    FifoWatchdog fifo((dir / "pipe.txt").string());
    ASSERT_TRUE(fifo.Made());
    WriteFileBytes(dir / "a.txt", "first");
    QPlainTextEdit edit;
    AppendFilesToEditBox(true, &edit, {fifo.Path(), "/dev/null", (dir / "a.txt").string()});
    EXPECT_FALSE(fifo.Fired()) << "a reader waited on the FIFO";
    EXPECT_EQ(EditBoxText(&edit), Text("\r\n\r\nfirst"));
}

TEST(ImportFiles, AsksWithTheTitleAndFilterOfItsKind)
{
    TempDir dir;
    WriteFileBytes(dir / "c.txt", "content");
    QStringList titles;
    QString filterSeen;
    const OpenFilesChooser saved =
        SetOpenFilesChooser([&](QWidget*, const QString& title, const QString& filter) {
            titles << title;
            filterSeen = filter;
            return titles.size() == 1 ? std::vector<std::string>{(dir / "c.txt").string()}
                                      : std::vector<std::string>();
        });
    QPlainTextEdit edit;
    ImportFilesIntoEditBox(true, &edit);
    ImportFilesIntoEditBox(false, &edit);  // cancelled: nothing added
    SetOpenFilesChooser(saved);

    EXPECT_EQ(titles, (QStringList{QString::fromUtf8("选择多个文件，将导入其文件内容"),
                                   QString::fromUtf8("选择多个文件，将导入其文件路径")}));
    EXPECT_EQ(filterSeen, QString::fromUtf8("文本文件 (*.txt *.text *.ini *.htm *.html);;全部文件 (*)"));
    EXPECT_EQ(edit.toPlainText(), QStringLiteral("content"));
}

TEST(EditBoxText, LineBreaksConvertAtTheWidget)
{
    QPlainTextEdit edit;
    SetEditBoxText(&edit, "一\r\n二\r\n"_t);
    EXPECT_EQ(edit.toPlainText(), QString::fromUtf8("一\n二\n"));
    EXPECT_EQ(EditBoxText(&edit), "一\r\n二\r\n"_t);
    // A no-break space stays what it is.
    edit.setPlainText(QString(QChar(0x00A0)));
    EXPECT_EQ(EditBoxText(&edit), Text::FromQString(QString(QChar(0x00A0))));
}

}  // namespace
