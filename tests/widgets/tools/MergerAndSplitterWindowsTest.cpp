// The list merger and the path splitter through their buttons and boxes.

#include "ToolTestKit.h"

#include "tools/ui/ListMergerWindow.h"
#include "tools/ui/PathSplitterWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QListWidget>

#include <gtest/gtest.h>

namespace {

void Click(const QWidget* window, const char* button)
{
    QTest::mouseClick(Find<QPushButton>(window, button), Qt::LeftButton);
}

QStringList Items(const QWidget* window)
{
    QStringList items;
    auto* list = Find<QListWidget>(window, "列表框组");
    for (int i = 0; i < list->count(); ++i)
        items << list->item(i)->text();
    return items;
}

void CloseAndDestroy(QWidget* window)
{
    QPointer<QWidget> guard = window;
    window->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull());
}

}  // namespace

TEST(ListMergerWindow, GroupsTypedPastedAndReadFromTheListMergeAndComeBack)
{
    MessageRecorder messages;
    ToolStore settings;
    const auto names = [] { return std::vector<Text>{Text("a.txt"), "乙.mp3"_t}; };
    auto* window = new ListMergerWindow(settings.store, names);
    window->show();
    EXPECT_TRUE(PlainText(window, "编辑框列表").startsWith(QStringLiteral("左边是分组")));
    TypeInto(Find<QLineEdit>(window, "编辑框模板"), QStringLiteral("ren * *"));
    Click(window, "按钮加");  // group 1 stays empty
    Click(window, "按钮加");
    Click(window, "按钮读入文件名");
    Click(window, "按钮加");
    QApplication::clipboard()->setText(QStringLiteral("1.txt\r\n2.mp3\r\n3.x"));
    Click(window, "按钮粘贴");
    EXPECT_EQ(Items(window), (QStringList{QStringLiteral("第 1 组 *"), QStringLiteral("第 2 组 *"),
                                          QStringLiteral("第 3 组 *")}));
    // Group 1 is empty, so there are no lines; removing it makes the names group 1.
    Click(window, "按钮合并");
    EXPECT_EQ(PlainText(window, "编辑框结果"), QString());
    Find<QListWidget>(window, "列表框组")->setCurrentRow(0);
    Click(window, "按钮减");
    EXPECT_EQ(Items(window), (QStringList{QStringLiteral("第 1 组 *"), QStringLiteral("第 2 组 *")}));
    EXPECT_EQ(PlainText(window, "编辑框列表"), QStringLiteral("a.txt\n乙.mp3"));
    Click(window, "按钮合并");
    EXPECT_EQ(PlainText(window, "编辑框结果"), QStringLiteral("ren a.txt 1.txt\nren 乙.mp3 2.mp3"));

    // A leading empty group and a group holding the stored form's own marks survive reopening.
    Find<QListWidget>(window, "列表框组")->setCurrentRow(1);
    TypeInto(Find<QPlainTextEdit>(window, "编辑框列表"), QStringLiteral("x|*|y\n|nr|"));
    Click(window, "按钮加");
    Find<QListWidget>(window, "列表框组")->setCurrentRow(0);
    Click(window, "按钮清空内容");
    CloseAndDestroy(window);

    ListMergerWindow reopened(settings.store, names);
    EXPECT_EQ(Find<QLineEdit>(&reopened, "编辑框模板")->text(), QStringLiteral("ren * *"));
    EXPECT_EQ(Items(&reopened).size(), 3);
    auto* list = Find<QListWidget>(&reopened, "列表框组");
    EXPECT_EQ(list->currentRow(), -1);
    const QString expected[] = {QString(), QStringLiteral("x|*|y\n|nr|"), QString()};
    for (int i = 0; i < 3; ++i) {
        list->setCurrentRow(i);
        EXPECT_EQ(PlainText(&reopened, "编辑框列表"), expected[i]) << i;
    }
    EXPECT_TRUE(messages.messages.empty());
}

TEST(ListMergerWindow, RemovingTheLastGroupSelectsTheNewLastAndClearingAsksFirst)
{
    ToolStore settings;
    ListMergerWindow window(settings.store, {});
    window.show();
    for (int i = 0; i < 3; ++i) {
        Click(&window, "按钮加");
        TypeInto(Find<QPlainTextEdit>(&window, "编辑框列表"), QString::number(i + 1));
    }
    Click(&window, "按钮减");
    EXPECT_EQ(Find<QListWidget>(&window, "列表框组")->currentRow(), 1);
    EXPECT_EQ(PlainText(&window, "编辑框列表"), QStringLiteral("2"));
    {
        MessageRecorder cancel(kButtonCancel);
        Click(&window, "按钮清空");
        EXPECT_EQ(cancel.messages, std::vector<Text>{"确定要删除全部分组吗？"_t});
        EXPECT_EQ(Items(&window).size(), 2);
    }
    MessageRecorder ok;
    Click(&window, "按钮清空");
    EXPECT_TRUE(Items(&window).isEmpty());
    EXPECT_EQ(PlainText(&window, "编辑框列表"), QString());
    TypeInto(Find<QLineEdit>(&window, "编辑框模板"), QStringLiteral("*"));
    Click(&window, "按钮合并");
    EXPECT_EQ(PlainText(&window, "编辑框结果"), QString());
}

TEST(PathSplitterWindow, SplitsTheExampleAndKeepsBothSeparatorsAcrossOpenings)
{
    ToolStore settings;
    auto* window = new PathSplitterWindow(settings.store);
    window->show();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("文件地址拆分器"));
    Click(window, "按钮拆分");
    EXPECT_EQ(PlainText(window, "编辑框源地址"), QStringLiteral("/home/用户/照片/2023\n/home/用户/文档\n"));
    EXPECT_EQ(PlainText(window, "编辑框目标地址"),
              QStringLiteral("/media/备份/照片/2023\n/media/备份/文档\n"));
    Click(window, "按钮复制2");
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("/media/备份/照片/2023\n/media/备份/文档\n"));

    TypeInto(Find<QLineEdit>(window, "编辑框地址符"), QStringLiteral("=>"));
    TypeInto(Find<QPlainTextEdit>(window, "编辑框项目符"), QStringLiteral(";\n"));
    QApplication::clipboard()->setText(QStringLiteral("a=>b;\r\n  ;\r\nc;\r\nd=>e=>f"));
    Click(window, "按钮粘贴");
    Click(window, "按钮拆分");
    EXPECT_EQ(PlainText(window, "编辑框源地址"), QStringLiteral("a\nc\nd\n"));
    EXPECT_EQ(PlainText(window, "编辑框目标地址"), QStringLiteral("b\n\ne\n"));
    CloseAndDestroy(window);
    EXPECT_EQ(settings.Stored("工具_文件地址拆分器", "项目间隔符"), Text(";|nr|"));

    PathSplitterWindow reopened(settings.store);
    EXPECT_EQ(Find<QLineEdit>(&reopened, "编辑框地址符")->text(), QStringLiteral("=>"));
    EXPECT_EQ(PlainText(&reopened, "编辑框项目符"), QStringLiteral(";\n"));
}
