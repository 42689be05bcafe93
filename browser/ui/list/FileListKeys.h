#pragma once
// The keys of the file list: F2, Delete, the number keys of the main keyboard (1 to 9 copy a
// column, 0 the shown columns, with any modifier), Enter, F1 to F5, Space, Backspace, and the
// Ctrl keys of the popup menus. A Ctrl key acts only when Ctrl alone is held; keys without a
// command (and those whose hook is empty) go on to the view.

#include <QObject>

class FileListCommands;
class QTableView;
struct FileListMenuHooks;

class FileListKeys : public QObject {
    Q_OBJECT
public:
    // Watches the view's key presses; lives as long as the view.
    FileListKeys(QTableView* view, FileListCommands& commands, const FileListMenuHooks& hooks);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool HandleKey(int key, Qt::KeyboardModifiers modifiers);

    QTableView* view_;
    FileListCommands& commands_;
    const FileListMenuHooks& hooks_;
};
