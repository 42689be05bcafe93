// The tools menu opens each tool window as a window of its own.

#include "MainWindowSession.h"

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
    const char* const items[] = {"字符串转换器", "序列文本生成器", "列表替换合并器", "文件地址拆分器"};
    for (const char* item : items) {
        const QString title = QString::fromUtf8(item);
        session.window->Action(item)->trigger();
        QPointer<QWidget> tool = TopLevelTitled(title);
        ASSERT_NE(tool, nullptr) << item;
        EXPECT_FALSE(tool->isModal());
        tool->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(tool.isNull()) << item;
    }
}
