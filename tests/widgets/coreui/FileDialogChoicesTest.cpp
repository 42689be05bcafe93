// What the file dialogs hand back and remember: several picked files all named in the box, a
// typed path with ".." taken as the system reads it (and the next dialog opening where the file
// is), and FIFOs, links to them and devices refused with the reason instead of handed to a reader.
#include "core/files/FolderNaming.h"
#include "core/ui/FileDialogs.h"
#include "core/ui/FolderDialog.h"

#include "support/FifoWatchdog.h"
#include "support/TempDir.h"
#include "support/widgets/FileDialogAnswer.h"
#include "support/widgets/ModalHelpers.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

QTreeWidget* Tree(QWidget* dialog)
{
    return dialog->findChild<QTreeWidget*>(QStringLiteral("文件夹树"));
}

QLineEdit* Box(QWidget* dialog)
{
    return dialog->findChild<QLineEdit*>(QStringLiteral("编辑框文件夹"));
}

QString ShownProblem(QWidget* dialog)
{
    auto* problem = dialog->findChild<QLabel*>(QStringLiteral("标签提示"));
    return problem->isVisibleTo(dialog) ? problem->text() : QString();
}

std::string CurrentFsPath(QWidget* dialog)
{
    QTreeWidgetItem* item = Tree(dialog)->currentItem();
    return item ? AsFolderTreeItem(item)->FsPath() : std::string();
}

// Picked with Ctrl held, as a user picks several files: the box names every one, in quotes, and
// 打开 hands back all of them; a folder picked among them is no file and is not named. Names
// typed in quotes are taken as well.
TEST(FileDialogChoices, SeveralPickedFilesAreAllNamedInTheBox)
{
    TempDir dir;
    for (const char* name : {"a.txt", "b 2.txt", "歌曲.txt"})
        WriteFileBytes(dir / name, name);
    fs::create_directory(dir / "sub");
    QStringList shown;
    WhenModalOpens([&](QWidget* modal) {
        QTreeWidget* tree = Tree(modal);
        QTreeWidgetItem* folder = tree->currentItem();
        ASSERT_EQ(folder->childCount(), 4);  // sub, then the files
        for (int i = 0; i < folder->childCount(); ++i) {
            const QRect row = tree->visualItemRect(folder->child(i));
            QTest::mouseClick(tree->viewport(), Qt::LeftButton, i == 0 ? Qt::NoModifier : Qt::ControlModifier,
                              row.center());
            shown << Box(modal)->text();
        }
        QMetaObject::invokeMethod(modal, "accept", Qt::QueuedConnection);
    });
    const std::vector<std::string> chosen =
        ChooseFilesToOpen(nullptr, "打开"_t, "全部文件|*.*"_t, {.folder = dir.path().string()});
    ASSERT_EQ(shown.size(), 4);
    EXPECT_EQ(shown[1], FsPathTextInFolders((dir / "a.txt").string()).toQString()) << "one file: its path";
    EXPECT_EQ(shown[2], QStringLiteral("\"a.txt\" \"b 2.txt\""));
    EXPECT_EQ(shown[3], QStringLiteral("\"a.txt\" \"b 2.txt\" \"歌曲.txt\""));
    EXPECT_EQ(chosen, (std::vector<std::string>{(dir / "a.txt").string(), (dir / "b 2.txt").string(),
                                                (dir / "歌曲.txt").string()}));

    // Names typed in quotes, as they show: those files; a name that is not there says so.
    QString problem;
    WhenModalOpens([&](QWidget* modal) {
        Box(modal)->setText(QStringLiteral("\"歌曲.txt\" \"没有.txt\""));
        QMetaObject::invokeMethod(modal, "accept");
        problem = ShownProblem(modal);
        Box(modal)->setText(QStringLiteral("\"歌曲.txt\"  \"a.txt\""));
        QMetaObject::invokeMethod(modal, "accept", Qt::QueuedConnection);
    });
    EXPECT_EQ(ChooseFilesToOpen(nullptr, "打开"_t, "全部文件|*.*"_t, {.folder = dir.path().string()}),
              (std::vector<std::string>{(dir / "歌曲.txt").string(), (dir / "a.txt").string()}));
    EXPECT_TRUE(problem.startsWith(QStringLiteral("文件不存在："))) << problem.toStdString();
}

// A file typed through ".." is the file the system opens, "link/.." leading where the link's
// target lies; the path comes back canonical and the next dialog opens in the file's folder.
TEST(FileDialogChoices, APathTypedWithDotDotOpensTheNextDialogWhereTheFileIs)
{
    TempDir dir;
    fs::create_directories(dir / "sub");
    fs::create_directories(dir / "deep" / "er");
    fs::create_directory_symlink(dir / "deep" / "er", dir / "link");
    WriteFileBytes(dir / "x.txt", "x");
    WriteFileBytes(dir / "deep" / "x.txt", "deep");
    const struct {
        std::string typed;
        std::string file;
    } cases[] = {
        {(dir / "sub").string() + "/../x.txt", (dir / "x.txt").string()},
        {(dir / "sub").string() + "/./.././sub/../x.txt", (dir / "x.txt").string()},
        {(dir / "link").string() + "/../x.txt", (dir / "deep" / "x.txt").string()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        WhenModalOpens([&](QWidget* modal) { AnswerFileDialog(modal, c.typed); });
        EXPECT_EQ(ChooseFileToOpen(nullptr, "打开"_t, "全部文件|*.*"_t, dir.path().string()), c.file);
        std::string opensAt;
        WhenModalOpens([&](QWidget* modal) {
            opensAt = CurrentFsPath(modal);
            static_cast<QDialog*>(modal)->reject();
        });
        ChooseFilesToOpen(nullptr, "打开"_t, "全部文件|*.*"_t);
        EXPECT_EQ(opensAt, fs::path(c.file).parent_path().string());
    }

    // The same through a window's dialog, which shows the path chosen.
    QWidget window;
    auto* common = new CommonFileDialog(&window, QStringLiteral("通用对话框1"));
    WhenModalOpens([&](QWidget* modal) { AnswerFileDialog(modal, (dir / "sub").string() + "/../x.txt"); });
    ASSERT_TRUE(common->Open());
    EXPECT_EQ(common->fsPath, (dir / "x.txt").string());
    EXPECT_EQ(common->fileName, Text::FromFsName((dir / "x.txt").string()));
}

// A FIFO, a link to one and a device are listed as their folder holds them, but typed or picked
// they are refused with the reason, and the dialog stays open: no caller ever opens one and waits
// for a writer. The watchdog releases a reader that did wait, and the test then fails.
TEST(FileDialogChoices, AFifoOrDeviceIsRefusedWithTheReason)
{
    TempDir dir;
    FifoWatchdog fifo((dir / "pipe.txt").string());
    ASSERT_TRUE(fifo.Made());
    fs::create_symlink(dir / "pipe.txt", dir / "link.txt");
    WriteFileBytes(dir / "plain.txt", "plain");
    const struct {
        std::string path;
        QString reason;
    } cases[] = {
        {fifo.Path(), QStringLiteral("（命名管道）")},
        {(dir / "link.txt").string(), QStringLiteral("（命名管道）")},
        {"/dev/null", QStringLiteral("（字符设备）")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        for (int kind = 0; kind < 3; ++kind) {
            QString problem;
            bool stayedOpen = false;
            WhenModalOpens([&](QWidget* modal) {
                AnswerFileDialog(modal, c.path);
                QTimer::singleShot(100, modal, [&, modal] {
                    problem = ShownProblem(modal);
                    stayedOpen = modal->isVisible();
                    static_cast<QDialog*>(modal)->reject();
                });
            });
            const std::string chosen =
                kind == 0   ? ChooseFileToOpen(nullptr, "打开"_t, "全部文件|*.*"_t, dir.path().string())
                : kind == 1 ? ChooseFileToSave(nullptr, "保存"_t, "全部文件|*.*"_t)
                            : [&] {
                                  const auto files = ChooseFilesToOpen(nullptr, "打开"_t, "全部文件|*.*"_t);
                                  return files.empty() ? std::string() : files.front();
                              }();
            EXPECT_EQ(chosen, std::string()) << "kind " << kind;
            EXPECT_TRUE(stayedOpen);
            EXPECT_TRUE(problem.startsWith(QStringLiteral("这不是普通文件："))) << problem.toStdString();
            EXPECT_TRUE(problem.endsWith(c.reason)) << problem.toStdString();
        }
    }

    // Picked in the tree among ordinary files: refused as well, the others stay picked.
    QString problem;
    WhenModalOpens([&](QWidget* modal) {
        QTreeWidgetItem* folder = Tree(modal)->currentItem();
        for (int i = 0; i < folder->childCount(); ++i)
            folder->child(i)->setSelected(true);
        QMetaObject::invokeMethod(modal, "accept");
        problem = ShownProblem(modal);
        static_cast<QDialog*>(modal)->reject();
    });
    EXPECT_TRUE(
        ChooseFilesToOpen(nullptr, "打开"_t, "全部文件|*.*"_t, {.folder = dir.path().string()}).empty());
    EXPECT_TRUE(problem.startsWith(QStringLiteral("这不是普通文件："))) << problem.toStdString();
    EXPECT_FALSE(fifo.Fired()) << "a reader waited on the FIFO";
}

}  // namespace

// ZB_SCREENSHOT_DIR=<folder> keeps pictures, at 960x640, of several files picked and of a FIFO
// refused.
TEST(FileDialogChoices, Screenshots)
{
    const char* folder = std::getenv("ZB_SCREENSHOT_DIR");
    if (!folder)
        GTEST_SKIP() << "ZB_SCREENSHOT_DIR not set";
    TempDir dir;
    for (const char* name : {"报告.txt", "清单.txt", "说明.txt"})
        WriteFileBytes(dir / name, name);
    FifoWatchdog fifo((dir / "管道.txt").string());
    FolderDialog dialog(nullptr, "选择多个文件路径以将其导入："_t, FolderDialog::Choice::Files);
    dialog.SetFileTypes("全部文件|*.*"_t);
    dialog.SelectFsPath(dir.path().string());
    dialog.resize(960, 640);
    dialog.show();
    QTreeWidgetItem* files = Tree(&dialog)->currentItem();
    for (int i = 0; i < files->childCount(); ++i)
        files->child(i)->setSelected(files->child(i)->text(0) != QStringLiteral("管道.txt"));
    QApplication::processEvents();
    dialog.grab().save(QString::fromLocal8Bit(folder) + QStringLiteral("/file-dialog-picked.png"));
    for (int i = 0; i < files->childCount(); ++i)
        files->child(i)->setSelected(files->child(i)->text(0) == QStringLiteral("管道.txt"));
    dialog.accept();
    QApplication::processEvents();
    dialog.grab().save(QString::fromLocal8Bit(folder) + QStringLiteral("/file-dialog-fifo.png"));
    EXPECT_FALSE(fifo.Fired());
}
