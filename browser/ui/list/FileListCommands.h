#pragma once
// The commands of the file list 列表框 that its popup menus and keys start: copying row texts
// to the clipboard, removing rows, handing the rows to a program, the item operations (open,
// locate, delete, move, copy, shortcuts) and the in-place rename. The main window creates one
// for its list and may call the slots from its own menus and toolbar.
//
// Every command that reads or changes rows claims the run (ListCommandClaim) and is refused
// while a load or a batch run holds it.

#include "browser/list/ListItemOperations.h"
#include "browser/ui/list/ListNameEditor.h"
#include "core/text/Text.h"

#include <QObject>

#include <functional>
#include <vector>

class DuplicatePrompt;
class FileListModel;
class FtpBackend;
class QTableView;
class RunState;

// The directory tree's current node as the new-item commands need it.
struct TreeFolder {
    Text path;           // its path (an FTP folder's "ftp:" form); empty: no node, or no folder
    std::string fsPath;  // a local folder's real bytes
};

// What the commands need of the window around the list.
struct FileListCommandHost {
    QTableView* view = nullptr;
    FileListModel* model = nullptr;
    FtpBackend* ftp = nullptr;
    DuplicatePrompt* prompt = nullptr;
    std::function<TreeFolder()> treeFolder;
    // Creates a remote folder in the tree's current FTP folder (the tree's remote-folder command)
    // and gives its FTP path, empty when none was made; none: new items in an FTP folder are not
    // offered.
    std::function<Text()> createRemoteFolder;
    // A template with its placeholders expanded for one item (path as shown, and its real bytes),
    // as the batch columns expand them; none: templates are taken as they are.
    std::function<Text(const Text& templateText, const Text& path, const std::string& fsPath)>
        expandPlaceholders;
    RunState* run = nullptr;  // the program's run state, which every command claims (required)
};

class FileListCommands : public QObject {
    Q_OBJECT
public:
    explicit FileListCommands(FileListCommandHost host, QObject* parent = nullptr);

    const FileListCommandHost& Host() const { return host_; }
    // The rows of an in-place rename that BeginRenameSelected started (empty otherwise).
    const std::vector<int>& InlineRenameItems() const { return inlineRenameItems_; }
    // LabelEditing: an in-place edit of a name is open.
    bool LabelEditing() const { return editor_.IsOpen(); }

public slots:
    // List actions: 0 removes the selected rows, 1 to 14 copy a text of them to the clipboard
    // (1-9 a column, 10 full paths, 11 the shown columns, 12 .url targets, 13 .lnk targets,
    // 14 page titles), 15 hands their paths to a program the user chooses.
    void RunListAction(int action);
    void RemoveSelectedRows() { RunListAction(0); }
    // 清空列表: every row goes (refused while a task holds the run).
    void ClearList();
    void CopyNames() { RunListAction(1); }
    void CopyFullPaths() { RunListAction(10); }
    void SendListToProgram() { RunListAction(15); }

    // Item operations on the selected rows (ItemOperation).
    void RunItemOperation(int operation);
    void OpenSelected() { RunItemOperation(static_cast<int>(ItemOperation::Open)); }
    void LocateSelected() { RunItemOperation(static_cast<int>(ItemOperation::Locate)); }
    void DeleteSelected() { RunItemOperation(static_cast<int>(ItemOperation::Delete)); }
    void MoveSelectedTo() { RunItemOperation(static_cast<int>(ItemOperation::Move)); }
    void CopySelectedTo() { RunItemOperation(static_cast<int>(ItemOperation::Copy)); }
    void CreateShortcutsOfSelected() { RunItemOperation(static_cast<int>(ItemOperation::Shortcut)); }

    // 反向选定: every row's selection turned over.
    void InvertSelection();

    // 重命名 (F2): opens the in-place edit of the current row's name; with several rows selected
    // they are all renamed by number when the edit ends.
    void BeginRenameSelected();
    // Opens the in-place edit of one row's name (a new file or folder): that row alone is
    // renamed when it ends.
    void EditRowName(int row);
    // 新建文件, 新建文件夹: an empty item with a free numbered name in the tree's current folder,
    // its row added and its name open for editing.
    void NewFile() { CreateNewFileOrFolder(false); }
    void NewFolder() { CreateNewFileOrFolder(true); }
    void CreateNewFileOrFolder(bool isFolder);
    // 修改网页标题 of the current row.
    void EditWebPageTitle();

    // The end of the in-place edit of `row` with the edited text (empty: cancelled).
    void FinishInlineRename(int row, const Text& edited);

private:
    std::vector<int> SelectedRows() const;

    FileListCommandHost host_;
    std::vector<int> inlineRenameItems_;
    ListNameEditor editor_;
};
