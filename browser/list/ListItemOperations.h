#pragma once
// The item operations of the list: open, locate, delete, move to, copy to and make shortcuts in
// a folder, for the items behind the selected rows. A run claims the run like a list load (it is
// refused while another task holds it), shows the stop button, walks the rows from the last to
// the first so that a removed row never moves one still to come, can be stopped between items,
// and ends with its duration and one message naming every row that failed and why.
//
// The ".." row stands for the parent folder and is never acted on. Delete goes to the desktop
// trash only; an item that cannot go there stays where it is. Remote rows can be opened (as
// their address, never run), located and deleted; moving, copying and shortcuts fail for them.
//
// Runs on the UI thread; window events are processed between items.

#include "core/text/Text.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class DuplicatePrompt;
class FileListModel;
class RunState;

enum class ItemOperation { Open = 0, Locate = 1, Delete = 2, Move = 3, Copy = 4, Shortcut = 5 };

// "打开", "定位", "删除", "移动", "复制", "创建快捷方式".
Text ItemOperationName(ItemOperation operation);

struct ItemOperationServices {
    RunState* run = nullptr;  // the program's run state, which the operation claims (required)
    // Deletes a remote item (its path, whether it is a folder); none: remote deletes fail.
    std::function<bool(const Text& ftpPath, bool isFolder)> removeRemote;
    DuplicatePrompt* prompt = nullptr;  // asked before a move or copy replaces an item
    // Asks for the folder of a move, copy or shortcut (title given, the dialog starting at a
    // folder's bytes); the chosen folder's bytes, empty when cancelled.
    std::function<std::string(const Text& title, const std::string& initialFsFolder)> chooseFolder;
    // Switches the list's painting off (false) for the walk and on again (true).
    std::function<void(bool)> setPainting;
};

// Runs the operation on the rows (ascending indexes of the list's selection).
void RunListItemOperation(FileListModel& list, ItemOperation operation, const std::vector<int>& rows,
                          ItemOperationServices& services);

// The folder chosen last for a move, copy or shortcut (its bytes); it starts the next choice.
std::string& LastTargetFolder();
