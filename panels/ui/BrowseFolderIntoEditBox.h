#pragma once
// The folder buttons of the panels that write into folders: the folder dialog starts at the
// folder part of the edit box's content; a chosen folder replaces the whole content, a cancel
// leaves it.

#include "core/text/Text.h"

#include <functional>
#include <string>

class QWidget;

// The dialog: (initial folder's bytes, title) -> the chosen folder's bytes, or "" when cancelled.
using FolderChooser = std::function<std::string(const std::string& initialFsFolder, const Text& title)>;

// The folder (its bytes) a box's content opens the dialog on: the text before its first
// placeholder, read as a run reads a path ("\" as "/", "~" as the home folder; a name as it
// shows), cut back to the nearest existing folder; the home folder when nothing of it is an
// existing absolute folder. A template such as
// "[父目录段]\[主名]" is no folder, and the dialog must not offer it as the chosen name.
std::string FolderPartOfTemplate(const Text& boxText);

// Without a chooser the program's folder dialog is used.
void BrowseFolderIntoEditBox(QWidget* editBox, const Text& title, const FolderChooser& choose = {});
