#include "MainWindowSession.h"
#include "platform/ShellOpen.h"
#include "tools/ui/RegexAssistantWindow.h"

#include <QAction>
#include <QApplication>

#include <gtest/gtest.h>

// The tool menu opens the assistant as a window owned by the main window; the help menu writes and opens its
// two pages beside the ini file.
TEST(MainWindowMenus, OpenTheRegexAssistantAndItsHelpPages)
{
    MainWindowSession session;
    Child<QAction>(*session.window, "正则调试器")->trigger();
    RegexAssistantWindow* assistant = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<RegexAssistantWindow*>(widget))
            assistant = found;
    ASSERT_NE(assistant, nullptr);
    EXPECT_TRUE(assistant->isVisible());
    EXPECT_EQ(assistant->parentWidget(), session.window.get()) << "kept above the main window";
    EXPECT_TRUE(assistant->isWindow());
    EXPECT_TRUE(std::filesystem::exists(session.dir / "自定义正则.txt"));
    assistant->close();  // deleted when closed
    EXPECT_TRUE(WaitUntil([] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (qobject_cast<RegexAssistantWindow*>(widget))
                return false;
        return true;
    }));

    std::vector<std::string> opened;
    platform::DesktopLaunchers launchers;
    launchers.startProgram = [&](const platform::ProgramStart& start) {
        opened.push_back(start.arguments.empty() ? start.program : start.arguments.back());
        return true;
    };
    const platform::DesktopLaunchers saved = platform::SetDesktopLaunchers(launchers);
    Child<QAction>(*session.window, "正则入门教程")->trigger();
    Child<QAction>(*session.window, "正则进阶教程")->trigger();
    platform::SetDesktopLaunchers(saved);
    EXPECT_EQ(opened, (std::vector<std::string>{(session.dir / "正则表达式30分钟入门教程.htm").string(),
                                                (session.dir / "揭开正则表达式的神秘面纱.txt").string()}));
}
