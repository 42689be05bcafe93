// Message boxes and status texts requested by workers appear on the UI thread.
#include "MainWindowSession.h"
#include "core/services/Messages.h"
#include "core/services/Threads.h"
#include "core/ui/QtTranslations.h"
#include "core/ui/QtUiHost.h"
#include "shell/ui/MainWindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QRegularExpression>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>

namespace {

struct SeenBox {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    bool onUiThread = false;
};

// Waits for the next message box, records it, and presses the button with the given role.
void AnswerNextBox(SeenBox* seen, QMessageBox::StandardButton press)
{
    QTimer::singleShot(20, [seen, press] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            AnswerNextBox(seen, press);
            return;
        }
        seen->title = box->windowTitle();
        seen->text = box->text();
        seen->icon = box->icon();
        for (QAbstractButton* b : box->buttons())
            seen->buttons << b->text();
        seen->onUiThread = QThread::currentThread() == qApp->thread();
        box->button(press)->click();
    });
}

class UiHostTest : public testing::Test {
protected:
    void SetUp() override { InstallUiHost(&host_); }
    void TearDown() override { InstallUiHost(nullptr); }
    QtUiHost host_;
};

}  // namespace

TEST_F(UiHostTest, PlainMessageHasDefaultTitleOkAndInformationIcon)
{
    SeenBox seen;
    AnswerNextBox(&seen, QMessageBox::Ok);
    EXPECT_EQ(ShowMessage("完成"_t), kButtonOk);
    EXPECT_EQ(seen.title, QStringLiteral("Zelk："));
    EXPECT_EQ(seen.text, QStringLiteral("完成"));
    EXPECT_EQ(seen.icon, QMessageBox::Information);
    EXPECT_EQ(seen.buttons.size(), 1);
}

// Qt's own buttons speak Chinese once Qt's translations are installed, as the program does at
// start.
TEST_F(UiHostTest, StandardButtonsSpeakChinese)
{
    ASSERT_TRUE(InstallQtChineseTranslations(*qApp)) << "qt6-translations-l10n is not installed";
    struct Case {
        int buttons;
        QMessageBox::StandardButton press;
        QStringList texts;
    } cases[] = {
        {kButtonOk, QMessageBox::Ok, {QStringLiteral("确定")}},
        {kButtonsYesNo, QMessageBox::No, {QStringLiteral("是"), QStringLiteral("否")}},
    };
    for (const Case& c : cases) {
        SeenBox seen;
        AnswerNextBox(&seen, c.press);
        ShowMessage("完成"_t, c.buttons);
        for (QString& text : seen.buttons)
            text.remove(QRegularExpression(QStringLiteral("\\(&.\\)$")));  // the mnemonic: 否(&N)
        QStringList sorted = seen.buttons;
        sorted.sort();
        QStringList expected = c.texts;
        expected.sort();
        EXPECT_EQ(sorted, expected);
    }
}

TEST_F(UiHostTest, ButtonSetsAnswerWithTheirCodes)
{
    struct Case {
        int buttons;
        QMessageBox::StandardButton press;
        int expected;
    } cases[] = {
        {kButtonsYesNo, QMessageBox::Yes, kButtonYes},
        {kButtonsYesNo, QMessageBox::No, kButtonNo},
        {kButtonsOkCancel, QMessageBox::Ok, kButtonOk},
        {kButtonsOkCancel, QMessageBox::Cancel, kButtonCancel},
    };
    for (const Case& c : cases) {
        SeenBox seen;
        AnswerNextBox(&seen, c.press);
        EXPECT_EQ(ShowMessage("问题"_t, c.buttons, " "_t), c.expected);
        EXPECT_EQ(seen.title, QStringLiteral(" ")) << "a blank title stays a blank title";
        EXPECT_EQ(seen.buttons.size(), 2);
    }
}

TEST_F(UiHostTest, WorkerMessageIsShownOnTheUiThreadAndAnswered)
{
    SeenBox seen;
    AnswerNextBox(&seen, QMessageBox::Yes);
    std::atomic<int> answer{-1};
    const auto handle =
        StartThread([&](std::intptr_t) { answer = ShowMessage("来自工作线程"_t, kButtonsYesNo); });
    ASSERT_NE(handle, 0u);
    ASSERT_TRUE(WaitForWorker(handle, std::chrono::seconds(10)));
    EXPECT_EQ(answer.load(), kButtonYes);
    EXPECT_TRUE(seen.onUiThread);
    EXPECT_EQ(seen.text, QStringLiteral("来自工作线程"));
}

TEST_F(UiHostTest, WorkerStatusReachesPaneTwoWithItsTip)
{
    MainWindowSession session(false);
    MainWindow& window = *session.window;
    host_.SetStatusPane(window.StatusPane(2));
    const Text longText = Text::FromUtf8(std::string(300, 'x')) + "正在处理"_t;
    const auto handle = StartThread([&](std::intptr_t) { ShowStatus(longText); });
    ASSERT_TRUE(WaitForWorker(handle, std::chrono::seconds(10)));
    QCoreApplication::processEvents();
    EXPECT_EQ(window.StatusPane(2)->text(), longText.toQString());
    EXPECT_EQ(window.StatusPane(2)->toolTip(), longText.toQString());
    EXPECT_TRUE(window.StatusPane(0)->text().isEmpty());

    // A text of several lines shows on one line; the tip keeps its lines.
    ShowStatus("第一行\r\n第二行"_t);
    EXPECT_EQ(window.StatusPane(2)->text(), QStringLiteral("第一行 第二行"));
    EXPECT_EQ(window.StatusPane(2)->toolTip(), QStringLiteral("第一行\r\n第二行"));
}

TEST(WaitForFlag, ReturnsAtOnceForASetFlagAndWaitsOtherwise)
{
    const auto start = std::chrono::steady_clock::now();
    WaitForFlag(1000, 1);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(5));

    WaitForFlag(0, 0);
    WaitForFlag(-5, 0);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(5));

    int flag = 0;
    QTimer::singleShot(30, [&] { flag = 1; });
    WaitForFlag(2000, flag);
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(flag, 1) << "events ran while waiting";
    EXPECT_LT(waited, std::chrono::milliseconds(1000));
}
