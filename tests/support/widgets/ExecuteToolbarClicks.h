#pragma once
// The buttons of the function panel's execute toolbar 工具条执行, found by their action's name
// (动作预览, 动作执行, 动作撤销, 动作改名, 动作转移, 动作元符, 动作方案) and clicked as a user does.

#include "panels/ui/FunctionPanel.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QTest>
#include <QToolBar>

inline QAction* ToolbarAction(const FunctionPanel& panel, const char* action)
{
    return panel.findChild<QAction*>(QString::fromUtf8(action));
}

inline QWidget* ToolbarButtonWidget(const FunctionPanel& panel, const char* action)
{
    auto* bar = panel.findChild<QToolBar*>(QStringLiteral("工具条执行"));
    QAction* button = ToolbarAction(panel, action);
    return bar && button ? bar->widgetForAction(button) : nullptr;
}

inline void ClickToolbarButton(const FunctionPanel& panel, const char* action)
{
    QWidget* button = ToolbarButtonWidget(panel, action);
    ASSERT_NE(button, nullptr) << action;
    QTest::mouseClick(button, Qt::LeftButton);
}
