// The tools menu opens each tool window as a window of its own.

#include "MainWindowSession.h"
#include "support/widgets/ChooseFunctionItem.h"

#include <QAction>
#include <QApplication>

#include <gtest/gtest.h>

namespace {

QWidget* TopLevelTitled(const QString& title)
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && widget->windowTitle() == title)
            return widget;
    return nullptr;
}

}  // namespace

TEST(ToolMenus, EachItemOpensItsWindowAndClosingDestroysIt)
{
    MainWindowSession session;
    const std::pair<const char*, const char*> items[] = {
        {"字符串转换器", "字符串转换器"},
        {"序列文本生成器", "序列文本生成器"},
        {"列表替换合并器", "列表替换合并器"},
        {"文件地址拆分器", "文件地址拆分器"},
        {"打印", "打印预览设置"},
    };
    for (const auto& [item, caption] : items) {
        const QString title = QString::fromUtf8(caption);
        session.window->Action(item)->trigger();
        QPointer<QWidget> tool = TopLevelTitled(title);
        ASSERT_NE(tool, nullptr) << item;
        EXPECT_FALSE(tool->isModal());
        tool->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(tool.isNull()) << item;
    }
}

TEST(ToolMenus, TheFunctionPanelOpensTheUndoRecordViewer)
{
    MainWindowSession session;
    ChooseTreeItem(*session.window, 3);
    ASSERT_NE(session.window->Panel(), nullptr);
    session.window->Panel()->findChild<QAction*>(QStringLiteral("查看撤销记录"))->trigger();
    QPointer<QWidget> viewer = TopLevelTitled(QStringLiteral("撤销记录查看器"));
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->parentWidget(), session.window.get());
    viewer->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(viewer.isNull());
}
