#include "browser/ui/list/FileListMenus.h"

#include "browser/list/FileListModel.h"
#include "browser/ui/list/FileListCommands.h"
#include "core/text/PathParts.h"
#include "core/ui/MenuOnScreen.h"

#include <QAction>
#include <QMenu>
#include <QTableView>

namespace {

// An item whose caption may carry a key hint after a tab; its object name is the menu's name,
// "_" and the label ("选定_打开"), so that it never meets the main window's own items.
QAction* AddItem(QMenu* menu, const Text& caption, const QString& shortcutText = QString())
{
    QString text = caption.toQString();
    const QString label = text.section(QLatin1Char('\t'), 0, 0);
    if (!shortcutText.isEmpty())
        text = label + QLatin1Char('\t') + shortcutText;
    auto* action = menu->addAction(text);
    action->setObjectName(menu->objectName() + QLatin1Char('_') + label);
    return action;
}

QAction* AddHookItem(QMenu* menu, const Text& caption, const std::function<void()>& hook,
                     const QString& shortcutText = QString())
{
    QAction* action = AddItem(menu, caption, shortcutText);
    action->setVisible(static_cast<bool>(hook));
    if (hook)
        QObject::connect(action, &QAction::triggered, menu, hook);
    return action;
}

}  // namespace

FileListMenus::FileListMenus(FileListCommands& commands, FileListMenuHooks hooks, QWidget* parent)
    : QObject(parent), commands_(commands), hooks_(std::move(hooks))
{
    selected_ = new QMenu(parent);
    selected_->setObjectName(QStringLiteral("选定"));
    unselected_ = new QMenu(parent);
    unselected_->setObjectName(QStringLiteral("未选定"));
    BuildSelectedMenu();
    BuildUnselectedMenu();
    KeepMenuOnScreen(selected_);
    KeepMenuOnScreen(unselected_);
}

void FileListMenus::BuildSelectedMenu()
{
    QMenu* menu = selected_;
    FileListCommands* commands = &commands_;
    AddHookItem(menu, "查看内容"_t, hooks_.previewCurrentRow);
    connect(AddItem(menu, "打开"_t, QStringLiteral("Ctrl+O")), &QAction::triggered, commands,
            &FileListCommands::OpenSelected);
    connect(AddItem(menu, "文件管理器定位"_t, QStringLiteral("Ctrl+D")), &QAction::triggered, commands,
            &FileListCommands::LocateSelected);
    AddHookItem(menu, "读子列表\t回车"_t, hooks_.readSelectedFolders);
    menu->addSeparator();
    connect(AddItem(menu, "重命名"_t, QStringLiteral("F2")), &QAction::triggered, commands,
            &FileListCommands::BeginRenameSelected);
    connect(AddItem(menu, "删除"_t, QStringLiteral("Del")), &QAction::triggered, commands,
            &FileListCommands::DeleteSelected);
    menu->addSeparator();
    connect(AddItem(menu, "移动到.."_t, QStringLiteral("Ctrl+X")), &QAction::triggered, commands,
            &FileListCommands::MoveSelectedTo);
    connect(AddItem(menu, "复制到.."_t, QStringLiteral("Ctrl+C")), &QAction::triggered, commands,
            &FileListCommands::CopySelectedTo);
    connect(AddItem(menu, "创建快捷方式"_t, QStringLiteral("Ctrl+K")), &QAction::triggered, commands,
            &FileListCommands::CreateShortcutsOfSelected);
    menu->addSeparator();
    connect(AddItem(menu, "移除项目"_t, QStringLiteral("Ctrl+Y")), &QAction::triggered, commands,
            &FileListCommands::RemoveSelectedRows);
    connect(AddItem(menu, "复制名称"_t, QStringLiteral("Ctrl+M")), &QAction::triggered, commands,
            &FileListCommands::CopyNames);
    connect(AddItem(menu, "复制文件路径"_t, QStringLiteral("Ctrl+L")), &QAction::triggered, commands,
            &FileListCommands::CopyFullPaths);

    QMenu* more = menu->addMenu("复制更多"_t.toQString());
    more->setObjectName(QStringLiteral("复制更多"));
    const char* columns[] = {"名称\t1", "预览\t2", "大小\t3", "类型\t4", "属性\t5",
                             "创建\t6", "修改\t7", "访问\t8", "目录\t9"};
    for (int action = 1; action <= 9; ++action)
        connect(AddItem(more, Text::FromUtf8(columns[action - 1])), &QAction::triggered, commands,
                [commands, action] { commands->RunListAction(action); });
    more->addSeparator();
    connect(AddItem(more, "全部\t0"_t), &QAction::triggered, commands,
            [commands] { commands->RunListAction(11); });
    connect(AddItem(more, "路径"_t, QStringLiteral("Ctrl+L")), &QAction::triggered, commands,
            &FileListCommands::CopyFullPaths);
    AddHookItem(more, "高级.."_t, hooks_.openExportWindow, QStringLiteral("Ctrl+G"));
    more->addSeparator();
    const std::pair<Text, int> targets[] = {
        {"Url 文件快捷指向"_t, 12}, {"Lnk 文件快捷指向"_t, 13}, {"网页文件<title>标题"_t, 14}};
    for (const auto& [caption, action] : targets)
        connect(AddItem(more, caption), &QAction::triggered, commands,
                [commands, action] { commands->RunListAction(action); });

    menu->addSeparator();
    QMenu* functions = menu->addMenu("更多功能"_t.toQString());
    functions->setObjectName(QStringLiteral("更多功能"));
    AddHookItem(functions, "修改网页标题"_t, hooks_.editWebPageTitle);
    connect(AddItem(functions, "列表发送到"_t), &QAction::triggered, commands,
            &FileListCommands::SendListToProgram);
}

void FileListMenus::BuildUnselectedMenu()
{
    QMenu* menu = unselected_;
    AddHookItem(menu, "读目录树"_t, hooks_.loadTree, QStringLiteral("F5"));
    AddHookItem(menu, "返回上级\t退格"_t, hooks_.goUpOneLevel);
    menu->addSeparator();
    AddHookItem(menu, "新建文件"_t, hooks_.newFile, QStringLiteral("Ctrl+H"));
    AddHookItem(menu, "新建文件夹"_t, hooks_.newFolder, QStringLiteral("Ctrl+J"));
    menu->addSeparator();
    QMenu* select = menu->addMenu("选择操作"_t.toQString());
    select->setObjectName(QStringLiteral("选择操作"));
    QTableView* view = commands_.Host().view;
    connect(AddItem(select, "全部选定"_t, QStringLiteral("Ctrl+A")), &QAction::triggered, view,
            &QTableView::selectAll);
    connect(AddItem(select, "取消选定"_t, QStringLiteral("Ctrl+V")), &QAction::triggered, view,
            &QTableView::clearSelection);
    connect(AddItem(select, "反向选定"_t, QStringLiteral("Ctrl+S")), &QAction::triggered, &commands_,
            &FileListCommands::InvertSelection);
    AddHookItem(select, "过滤筛选\t空格"_t, hooks_.selectByFilter);
    select->addSeparator();
    AddHookItem(select, "仅选本地"_t, hooks_.selectLocalOnly, QStringLiteral("Ctrl+B"));
    AddHookItem(select, "仅选远程"_t, hooks_.selectRemoteOnly, QStringLiteral("Ctrl+F"));
    select->addSeparator();
    AddHookItem(select, "过滤定位"_t, hooks_.findNextByFilter, QStringLiteral("F3"));
    AddHookItem(select, "向上定位"_t, hooks_.findPreviousByFilter, QStringLiteral("F4"));
    connect(AddItem(menu, "清空列表"_t, QStringLiteral("Ctrl+Q")), &QAction::triggered, &commands_,
            &FileListCommands::ClearList);
}

void FileListMenus::PrepareSelectedMenu()
{
    const FileListModel& model = *commands_.Host().model;
    const int row = commands_.Host().view->currentIndex().row();
    if (row < 0 || row >= model.RowCount())
        return;
    const Text path = RowFullPath(model, row);
    const bool remote = IsFtpPath(model.CellText(row, kColumnFolder));
    for (const char* name : {"选定_移动到..", "选定_复制到..", "选定_创建快捷方式"})
        if (auto* action = selected_->findChild<QAction*>(QString::fromUtf8(name)))
            action->setEnabled(!remote);
    if (auto* view = selected_->findChild<QAction*>(QStringLiteral("选定_查看内容"))) {
        Text extension = ExtensionOf(path, true);
        for (char& c : extension.bytes())
            c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
        const Text caption = hooks_.viewCaption ? hooks_.viewCaption(extension) : Text();
        view->setText(caption.toQString());
        view->setVisible(hooks_.previewCurrentRow && !caption.empty());
    }
}

void FileListMenus::PopUp(const QPoint& viewportPosition)
{
    // A click beside the rows has no row: the menu of the list itself.
    QTableView* view = commands_.Host().view;
    const QPoint global = view->viewport()->mapToGlobal(viewportPosition);
    if (!view->indexAt(viewportPosition).isValid() || !view->currentIndex().isValid()) {
        unselected_->popup(global);
        return;
    }
    PrepareSelectedMenu();
    selected_->popup(global);
}
