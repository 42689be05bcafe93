#include "core/ui/EditBoxText.h"
#include "core/ui/InfoDialogLayout.h"
#include "core/ui/InfoInputDialog.h"

#include "support/TempDir.h"
#include "support/widgets/ModalHelpers.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QDir>
#include <QFrame>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>

namespace {

template <typename T>
T* Control(QWidget* dialog, const char* utf8Name)
{
    T* control = dialog->findChild<T*>(QString::fromUtf8(utf8Name));
    EXPECT_NE(control, nullptr) << utf8Name;
    return control;
}

QPlainTextEdit* Body(QWidget* dialog)
{
    return Control<QPlainTextEdit>(dialog, "编辑框正文");
}

// Whether the rectangle of the grabbed window holds pixels of two clearly different colours,
// which is how drawn text shows.
bool HasDrawnText(const QImage& shot, const QRect& area)
{
    const QRgb background = shot.pixel(area.center().x(), area.bottom() - 1);
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qAbs(qGray(shot.pixel(x, y)) - qGray(background)) > 80)
                return true;
    return false;
}

TEST(InfoInputDialog, InputModeScreenshotAndCloseCheck)
{
    ScriptedUiHost host;
    host.answers = {kButtonNo, kButtonYes};
    Text result("untouched");
    bool stillOpenAfterNo = false;
    QString shownAfterNo;
    WhenModalOpens([&](QWidget* dialog) {
        EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8("输入："));
        auto* heading = Control<QPlainTextEdit>(dialog, "编辑框提示");
        EXPECT_EQ(heading->toPlainText(), QString::fromUtf8("请输入数据："));
        EXPECT_TRUE(Control<QPushButton>(dialog, "按钮确定")->isVisible());
        EXPECT_TRUE(Control<QFrame>(dialog, "外形框")->isVisible());
        EXPECT_FALSE(Control<QPushButton>(dialog, "按钮文件")->isVisible());
        EXPECT_EQ(dialog->focusWidget(), Body(dialog));

        const QImage shot = dialog->grab().toImage();
        const QString saveTo = qEnvironmentVariable("ZB_SCREENSHOT_DIR", QDir::tempPath());
        shot.save(saveTo + QStringLiteral("/info-input-dialog.png"));
        EXPECT_TRUE(HasDrawnText(shot, heading->geometry())) << "the heading is not drawn";

        Body(dialog)->appendPlainText(QStringLiteral("edited"));
        dialog->close();  // asks; No keeps the dialog and the edit
        stillOpenAfterNo = dialog->isVisible();
        shownAfterNo = Body(dialog)->toPlainText();
        dialog->close();  // asks again; Yes closes
    });
    EXPECT_FALSE(ShowInfoInputDialog("line 1\r\nline 2"_t, Text(), Text(), nullptr, &result));
    EXPECT_TRUE(stillOpenAfterNo);
    EXPECT_EQ(shownAfterNo, QStringLiteral("line 1\nline 2\nedited"));
    ASSERT_EQ(host.asked.size(), 2u);
    EXPECT_EQ(host.asked[0].text, "内容已被改动，是否要放弃？"_t);
    EXPECT_EQ(host.asked[0].buttons, kButtonsYesNo);
    EXPECT_EQ(result, Text("untouched"));
}

TEST(InfoInputDialog, OkReturnsTheTextWithCrLf)
{
    ScriptedUiHost host;
    Text result;
    WhenModalOpens([&](QWidget* dialog) {
        EXPECT_EQ(Body(dialog)->toPlainText(), QStringLiteral("a\nb"));
        Body(dialog)->appendPlainText(QStringLiteral("c"));
        Control<QPushButton>(dialog, "按钮确定")->click();
    });
    EXPECT_TRUE(ShowInfoInputDialog("a\r\nb"_t, "标题"_t, "窗口"_t, nullptr, &result));
    EXPECT_EQ(result, Text("a\r\nb\r\nc"));
    EXPECT_TRUE(host.asked.empty());
}

TEST(InfoInputDialog, UnchangedTextClosesWithoutAQuestion)
{
    ScriptedUiHost host;
    Text result("kept");
    WhenModalOpens([&](QWidget* dialog) { dialog->close(); });
    // A body with bare LF still counts as unchanged: the comparison is on what the box shows.
    EXPECT_FALSE(ShowInfoInputDialog("x\ny\r\nz"_t, std::nullopt, Text(), nullptr, &result));
    EXPECT_TRUE(host.asked.empty());
    EXPECT_EQ(result, Text("kept"));
}

TEST(InfoInputDialog, InformationMode)
{
    ScriptedUiHost host;
    for (const std::optional<Text>& heading : {std::optional<Text>(Text()), std::optional<Text>()}) {
        WhenModalOpens([&](QWidget* dialog) {
            EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8("信息："));
            auto* shownHeading = Control<QPlainTextEdit>(dialog, "编辑框提示");
            EXPECT_EQ(shownHeading->toPlainText(),
                      heading ? QString::fromUtf8("以下为信息详情：") : QString());
            if (!heading) {
                EXPECT_EQ(shownHeading->height(), 0);
            }
            EXPECT_FALSE(Control<QPushButton>(dialog, "按钮确定")->isVisible());
            EXPECT_FALSE(Control<QFrame>(dialog, "外形框")->isVisible());
            auto* cancel = Control<QPushButton>(dialog, "按钮取消");
            EXPECT_EQ(cancel->text(), QString::fromUtf8("关闭"));
            EXPECT_TRUE(cancel->isDefault());
            EXPECT_TRUE(Body(dialog)->isReadOnly());
            // Information mode never asks, even after the text changed.
            Body(dialog)->setPlainText(QStringLiteral("changed"));
            dialog->close();
        });
        EXPECT_FALSE(ShowInfoInputDialog("failures"_t, heading));
    }
    EXPECT_TRUE(host.asked.empty());
}

TEST(InfoInputDialog, SecondRequestWhileOpenIsRefused)
{
    bool nested = true;
    WhenModalOpens([&](QWidget* dialog) {
        Text inner;
        nested = ShowInfoInputDialog("inner"_t, Text(), Text(), nullptr, &inner);
        Control<QPushButton>(dialog, "按钮取消")->click();
    });
    Text result;
    EXPECT_FALSE(ShowInfoInputDialog("outer"_t, Text(), Text(), nullptr, &result));
    EXPECT_FALSE(nested);
}

TEST(InfoInputDialog, RequestedSizeGivesTheTextArea)
{
    QSize bodySize;
    QRect cancel;
    QSize client;
    WhenModalOpens([&](QWidget* dialog) {
        bodySize = Body(dialog)->size();
        cancel = Control<QPushButton>(dialog, "按钮取消")->geometry();
        client = dialog->size();
        dialog->close();
    });
    ShowInfoInputDialog("x"_t, std::nullopt, Text(), nullptr, nullptr,
                        {.width = 400, .height = 200, .margin = 7});
    EXPECT_EQ(bodySize.width(), 400);
    EXPECT_EQ(client.width(), 414);
    EXPECT_EQ(cancel.right(), client.width() - 7 - 1);
}

TEST(InfoInputDialog, ToolButtons)
{
    ScriptedUiHost host;
    Text result;
    WhenModalOpens([&](QWidget* dialog) {
        QPlainTextEdit* body = Body(dialog);
        Control<QPushButton>(dialog, "按钮清空")->click();
        EXPECT_EQ(body->toPlainText(), QString());
        Control<QPushButton>(dialog, "按钮恢复")->click();
        EXPECT_EQ(body->toPlainText(), QStringLiteral("start\nvalue"));
        QGuiApplication::clipboard()->setText(QString::fromUtf8("剪贴\r\n板"));
        Control<QPushButton>(dialog, "按钮粘贴")->click();
        EXPECT_EQ(body->toPlainText(), QString::fromUtf8("剪贴\n板"));
        EXPECT_TRUE(Control<QPushButton>(dialog, "按钮文件")->isVisible());
        EXPECT_TRUE(Control<QPushButton>(dialog, "按钮文件名")->isVisible());
        Control<QPushButton>(dialog, "按钮确定")->click();
    });
    EXPECT_TRUE(
        ShowInfoInputDialog("start\r\nvalue"_t, Text(), Text(), nullptr, &result, {.fileButtons = 3}));
    EXPECT_EQ(result, "剪贴\r\n板"_t);

    WhenModalOpens([&](QWidget* dialog) {
        Control<QPushButton>(dialog, "按钮恢复")->click();
        Control<QPushButton>(dialog, "按钮取消")->click();
    });
    EXPECT_FALSE(ShowInfoInputDialog(Text(), Text(), Text(), nullptr, &result, {.fileButtons = 2}));
    ASSERT_EQ(host.asked.size(), 1u);
    EXPECT_EQ(host.asked[0].text, "启动值为空！"_t);
}

TEST(InfoInputDialog, EditTextInDialogWritesBackOnOk)
{
    QWidget window;
    auto* line = new QLineEdit(QStringLiteral("old"), &window);
    auto* plain = new QPlainTextEdit(QStringLiteral("p\nq"), &window);
    WhenModalOpens([&](QWidget* dialog) {
        EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8("输入"));
        EXPECT_EQ(Control<QPlainTextEdit>(dialog, "编辑框提示")->toPlainText(),
                  QString::fromUtf8("请输入数据："));
        ReplacePlainText(Body(dialog), QStringLiteral("new"));
        Control<QPushButton>(dialog, "按钮确定")->click();
    });
    EditTextInDialog(line, Text());
    EXPECT_EQ(line->text(), QStringLiteral("new"));

    WhenModalOpens([&](QWidget* dialog) {
        EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8("编辑"));
        Body(dialog)->appendPlainText(QStringLiteral("r"));
        Control<QPushButton>(dialog, "按钮确定")->click();
    });
    EditTextInDialog(plain, "说明"_t, "编辑"_t);
    EXPECT_EQ(plain->toPlainText(), QStringLiteral("p\nq\nr"));
}

TEST(InfoDialogLayout, HeadingTextHeight)
{
    const struct {
        Text text;
        int width;
        QSizeF charSize;
        bool keep;
        int height;
    } cases[] = {
        {Text(), 60, {6, 12}, false, 0},
        {Text("abc"), 60, {6, 12}, false, 12},
        {Text("0123456789"), 60, {6, 12}, false, 12},   // exactly one full row
        {Text("0123456789a"), 60, {6, 12}, false, 24},  // one byte more wraps
        {Text("a\r\n"), 60, {6, 12}, false, 24},        // a closing line break adds a line
        {Text("\r\n\r\n"), 60, {6, 12}, false, 36},
        {Text("ab"), 3, {6, 12}, false, 24},       // narrower than a character
        {"水水"_t, 24, {8, 16}, true, 32},         // four bytes, three per row
        {Text("abcdef"), 24, {8, 16}, false, 24},  // the measured size is reset
    };
    for (const auto& c : cases) {
        QSizeF size = c.charSize;
        EXPECT_EQ(HeadingTextHeight(c.text, c.width, size, c.keep), c.height) << c.text.ToUtf8();
        if (!c.keep) {
            EXPECT_EQ(size, QSizeF(6, 12));
        }
    }
}

TEST(InfoDialogLayout, ControlsFollowTheClientArea)
{
    const InfoDialogGeometry g =
        LayOutInfoDialog(QSize(500, 400), 5, 24, QSize(330, 40), QSize(75, 25), QSize(80, 25));
    EXPECT_EQ(g.heading, QRect(5, 5, 490, 24));
    EXPECT_EQ(g.body, QRect(5, 34, 490, 400 - 34 - 40));
    EXPECT_EQ(g.toolFrame, QRect(5, 360, 330, 40));
    EXPECT_EQ(g.cancelButton, QRect(415, 368, 80, 25));
    EXPECT_EQ(g.okButton, QRect(340, 368, 75, 25));
    EXPECT_EQ(InfoDialogClientSize(QSize(503, 393), QSizeF(400, 0), 5, 24, 25), QSize(410, 393));
    EXPECT_EQ(InfoDialogClientSize(QSize(503, 393), QSizeF(0, 100), 5, 24, 25),
              QSize(503, 24 + 10 + 100 + 15 + 25));
}

}  // namespace

// Every line of a heading is shown whole, however it wraps: its last line ends above the box's
// bottom edge.
TEST(InfoInputDialog, EveryLineOfTheHeadingIsShownWhole)
{
    const Text headings[] = {
        "请输入文件名列表，每行一个\r\n扫描打勾的目录并将找到的文件列出来。\r\n设置扫描参数请到菜单栏【功能-导入文本文件-设置搜索范围】："_t,
        "请输入数据："_t,
        Text("one\r\ntwo\r\nthree\r\nfour\r\n"),
        "一段很长的说明文字，没有换行符，只靠文本框自己折行，看看最后一行是否被遮住一半，"
        "再加上一些 ASCII words that wrap at blanks to make the rows differ from the estimate."_t,
    };
    for (const Text& heading : headings) {
        for (const int width : {0, 260, 700}) {
            SCOPED_TRACE(heading.ToUtf8() + " / " + std::to_string(width));
            int spareBelow = -1;
            WhenModalOpens([&](QWidget* dialog) {
                auto* box = Control<QPlainTextEdit>(dialog, "编辑框提示");
                QTextCursor end(box->document());
                end.movePosition(QTextCursor::End);
                spareBelow = box->viewport()->height() - 1 - box->cursorRect(end).bottom();
                dialog->close();
            });
            ShowInfoInputDialog("x"_t, heading, Text(), nullptr, nullptr, {.width = width, .height = 0});
            EXPECT_GE(spareBelow, 0);
        }
    }
}
