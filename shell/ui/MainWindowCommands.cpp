// The main window's commands: the toolbar 工具条 and its drop-down arrows, the about window, the
// help prompt and the notes of the menus.
// Buttons that run one of the file list's commands call the slots of the list's handlers.

#include "browser/list/FileListModel.h"
#include "browser/ui/list/FileListCommands.h"
#include "browser/ui/list/FileListMenus.h"
#include "browser/ui/list/SelectRowsByRule.h"
#include "core/config/ConfigStore.h"
#include "core/services/Messages.h"
#include "platform/ShellOpen.h"
#include "shell/ui/AboutWindow.h"
#include "shell/ui/MainWindow.h"
#include "ui_MainWindow.h"

#include <QMenu>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>

namespace {

QToolButton* ToolbarButton(QToolBar* bar, QAction* action)
{
    return qobject_cast<QToolButton*>(bar->widgetForAction(action));
}

}  // namespace

void MainWindow::WireCommands()
{
    connect(ui->按钮打开, &QAction::triggered, this, &MainWindow::OnMenuOpenItems);
    connect(ui->按钮删除, &QAction::triggered, this, &MainWindow::OnMenuDeleteItems);
    connect(ui->按钮移动, &QAction::triggered, this, &MainWindow::OnMenuMoveTo);
    connect(ui->按钮复制, &QAction::triggered, this, &MainWindow::OnMenuCopyTo);
    connect(ui->按钮选定, &QAction::triggered, this, &MainWindow::OnMenuInvertSelection);
    connect(ui->按钮剪贴, &QAction::triggered, this, &MainWindow::OnMenuCopyPaths);
    connect(ui->按钮移除, &QAction::triggered, this, &MainWindow::OnMenuRemoveItems);
    connect(ui->按钮关于, &QAction::triggered, this, [this] { OpenAboutWindow(this); });
    connect(ui->关于, &QAction::triggered, this, [this] { OpenAboutWindow(this); });
    connect(ui->按钮求助, &QAction::triggered, this, &MainWindow::AskForHelp);
    connect(ui->什么意思, &QAction::triggered, this, [] {
        ShowMessage(
            "在右击文件时，会出现对应的用于查看内容的菜单项目，如【阅读文本】、【浏览图像】和【播放媒体】，"
            "执行菜单命令，就会弹出内置查看窗口进行对应查看（在查看窗口可视的情况下，直接选择要查看的文件也可切换查看）"_t);
    });

    // The arrows of 打开, 选定, 剪贴 and 移除 run a command or pop up a menu of the list instead
    // of a menu of their own: the arrow's menu only stands for the arrow and closes at once.
    const std::pair<QAction*, void (MainWindow::*)()> arrows[] = {
        {ui->按钮打开, &MainWindow::OnMenuLocateInExplorer},
        {ui->按钮选定, &MainWindow::PopupSelectionMenu},
        {ui->按钮剪贴, &MainWindow::PopupCopyMoreMenu},
        {ui->按钮移除, &MainWindow::OnMenuClearList},
    };
    for (const auto& [action, command] : arrows) {
        QToolButton* button = ToolbarButton(ui->工具条, action);
        if (!button)
            continue;
        auto* arrow = new QMenu(button);
        arrow->setObjectName(action->objectName() + QStringLiteral("箭头"));
        connect(arrow, &QMenu::aboutToShow, this, [this, arrow, command = command] {
            QMetaObject::invokeMethod(arrow, &QMenu::close, Qt::QueuedConnection);
            QMetaObject::invokeMethod(this, command, Qt::QueuedConnection);
        });
        button->setMenu(arrow);
        button->setPopupMode(QToolButton::MenuButtonPopup);
    }
}

void MainWindow::AskForHelp()
{
    // A contact page is set by whoever distributes the program; none is built in. Without one the
    // button offers the help that ships with the program.
    const Text page = store_.ReadValue("帮助"_t, "求助页面"_t);
    if (!page.empty()) {
        if (ShowMessage("将打开求助页面：\r\n"_t + page, kButtonsYesNo | kIconInformation, "求助"_t) ==
            kButtonYes)
            platform::ShellOpen(page.ToUtf8());
        return;
    }
    if (ShowMessage(HelpOfferText(), kButtonsYesNo | kIconInformation, "求助"_t) == kButtonYes)
        ui->正则入门教程->trigger();
}

Text MainWindow::HelpOfferText()
{
    return "本程序没有在线求助。能帮上忙的有：\r\n"
           "1、几乎所有控件，鼠标移到上面都有提示\r\n"
           "2、菜单【帮助】里的两篇正则表达式教程（入门和进阶）\r\n\r\n"
           "现在打开正则表达式入门教程吗？"_t;
}

void MainWindow::OnMenuInvertSelection()
{
    SelectListRows(SelectionRule::Invert);
}

// The toolbar's list buttons run the list's own commands; their arrows pop up its menus.
void MainWindow::OnMenuOpenItems()
{
    listCommands_->OpenSelected();
}
void MainWindow::OnMenuLocateInExplorer()
{
    listCommands_->LocateSelected();
}
void MainWindow::OnMenuDeleteItems()
{
    listCommands_->DeleteSelected();
}
void MainWindow::OnMenuMoveTo()
{
    listCommands_->MoveSelectedTo();
}
void MainWindow::OnMenuCopyTo()
{
    listCommands_->CopySelectedTo();
}
void MainWindow::OnMenuCopyPaths()
{
    listCommands_->CopyFullPaths();
}
void MainWindow::OnMenuRemoveItems()
{
    listCommands_->RemoveSelectedRows();
}
void MainWindow::OnMenuClearList()
{
    listCommands_->ClearList();
}

void MainWindow::PopupSelectionMenu()
{
    QMenu* select = listMenus_->UnselectedMenu()->findChild<QMenu*>(QStringLiteral("选择操作"));
    if (QToolButton* button = ToolbarButton(ui->工具条, ui->按钮选定); button && select)
        select->popup(button->mapToGlobal(QPoint(0, button->height())));
}

void MainWindow::PopupCopyMoreMenu()
{
    listMenus_->PrepareSelectedMenu();
    QMenu* more = listMenus_->SelectedMenu()->findChild<QMenu*>(QStringLiteral("复制更多"));
    if (QToolButton* button = ToolbarButton(ui->工具条, ui->按钮剪贴); button && more)
        more->popup(button->mapToGlobal(QPoint(0, button->height())));
}
