#include "browser/ui/list/FileListKeys.h"

#include "browser/list/FileListModel.h"
#include "browser/ui/list/FileListCommands.h"
#include "browser/ui/list/FileListMenus.h"

#include <QKeyEvent>
#include <QTableView>

namespace {

bool Call(const std::function<void()>& hook)
{
    if (!hook)
        return false;
    hook();
    return true;
}

}  // namespace

FileListKeys::FileListKeys(QTableView* view, FileListCommands& commands, const FileListMenuHooks& hooks)
    : QObject(view), view_(view), commands_(commands), hooks_(hooks)
{
    view->installEventFilter(this);
}

bool FileListKeys::eventFilter(QObject* watched, QEvent* event)
{
    // The name editor gets its own keys: it is a child of the view's viewport.
    if (watched == view_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (HandleKey(key->key(), key->modifiers()))
            return true;
    }
    return QObject::eventFilter(watched, event);
}

bool FileListKeys::HandleKey(int key, Qt::KeyboardModifiers modifiers)
{
    const bool keypad = modifiers.testFlag(Qt::KeypadModifier);
    if (key >= Qt::Key_1 && key <= Qt::Key_9 && !keypad) {
        commands_.RunListAction(key - Qt::Key_0);
        return true;
    }
    if (key == Qt::Key_0 && !keypad) {
        commands_.RunListAction(11);
        return true;
    }
    switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return Call(hooks_.activateCurrentRow);
        case Qt::Key_F2:
            commands_.BeginRenameSelected();
            return true;
        case Qt::Key_Delete:
            commands_.DeleteSelected();
            return true;
        case Qt::Key_F5:
            return Call(hooks_.loadTree);
        case Qt::Key_Space:
            return Call(hooks_.selectByFilter);
        case Qt::Key_F3:
            return Call(hooks_.findNextByFilter);
        case Qt::Key_F4:
            return Call(hooks_.findPreviousByFilter);
        case Qt::Key_Backspace:
            return Call(hooks_.goUpOneLevel);
        case Qt::Key_F1:
            return Call(hooks_.openAbout);
        default:
            break;
    }
    if ((modifiers & ~Qt::KeypadModifier) != Qt::ControlModifier)
        return false;
    switch (key) {
        case Qt::Key_O:
            commands_.OpenSelected();
            return true;
        case Qt::Key_D:
            return Call(hooks_.locateTreeFolder);
        case Qt::Key_X:
            commands_.MoveSelectedTo();
            return true;
        case Qt::Key_C:
            commands_.CopySelectedTo();
            return true;
        case Qt::Key_K:
            commands_.CreateShortcutsOfSelected();
            return true;
        case Qt::Key_Y:
            commands_.RemoveSelectedRows();
            return true;
        case Qt::Key_M:
            commands_.CopyNames();
            return true;
        case Qt::Key_L:
            commands_.CopyFullPaths();
            return true;
        case Qt::Key_G:
            return Call(hooks_.openExportWindow);
        case Qt::Key_H:
            return Call(hooks_.newFile);
        case Qt::Key_J:
            return Call(hooks_.newFolder);
        case Qt::Key_Q:
            commands_.Host().model->ClearRows();
            return true;
        case Qt::Key_A:
            view_->selectAll();
            return true;
        case Qt::Key_V:
            view_->clearSelection();
            return true;
        case Qt::Key_S:
            commands_.InvertSelection();
            return true;
        case Qt::Key_B:
            return Call(hooks_.selectLocalOnly);
        case Qt::Key_F:
            return Call(hooks_.selectRemoteOnly);
        default:
            return false;
    }
}
