#include "batch/fileops/MoveOrCopy.h"
#include "batch/ui/DuplicatePromptWindow.h"
#include "support/TempDir.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <fstream>

namespace {

void Write(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string S(const std::filesystem::path& path)
{
    return path.string();
}

// Clicks the named button of the prompt once it is shown, ticking 本次不再询问 first when asked.
void AnswerWhenShown(const QString& button, bool dontAsk)
{
    QTimer::singleShot(0, [button, dontAsk] {
        auto* window = qobject_cast<DuplicatePromptWindow*>(QApplication::activeModalWidget());
        ASSERT_NE(window, nullptr);
        window->findChild<QCheckBox*>(QStringLiteral("选择框不再询问"))->setChecked(dontAsk);
        window->findChild<QPushButton*>(button)->click();
    });
}

}  // namespace

TEST(DuplicatePromptWindow, ShowsBothFilesAndAnswers)
{
    TempDir dir;
    Write(dir / "new.txt", "n");
    Write(dir / "old.txt", "old");
    DuplicatePromptWindow window(S(dir / "new.txt"), S(dir / "old.txt"), nullptr);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("目标文件夹出现重复，请选择处理方式！"));
    const QString details = window.findChild<QLabel*>(QStringLiteral("标签提示"))->text();
    EXPECT_TRUE(details.startsWith(QStringLiteral("已有文件 时间 "))) << details.toStdString();
    EXPECT_TRUE(details.endsWith(QString::fromStdString("路径：" + (dir / "old.txt").string())));
    window.reject();  // the close box
    EXPECT_EQ(window.Reply().answer, kDuplicateSkip);
}

TEST(DuplicatePromptWindow, TheHostAsksForACopyAndKeepsTheAnswer)
{
    TempDir dir;
    QtDuplicatePromptHost host;
    DuplicatePrompt prompt;
    prompt.SetHost(&host);
    Write(dir / "a.txt", "new");
    Write(dir / "b.txt", "old");
    AnswerWhenShown(QStringLiteral("按钮自动更名"), true);
    const TransferOutcome out =
        MoveOrCopyItem(S(dir / "a.txt"), S(dir / "b.txt"), false, false, nullptr, &prompt);
    EXPECT_EQ(out.status, TransferStatus::Done);
    EXPECT_EQ(out.finalPath, S(dir / "b_1.txt"));
    EXPECT_TRUE(prompt.DontAsk());
    EXPECT_EQ(prompt.Answer(), kDuplicateAutoRename);
    // Asking is off now: the next conflict takes the same answer without a window.
    EXPECT_EQ(MoveOrCopyItem(S(dir / "a.txt"), S(dir / "b.txt"), false, false, nullptr, &prompt).finalPath,
              S(dir / "b_2.txt"));
}
