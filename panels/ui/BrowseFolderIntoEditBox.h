#pragma once
// The folder buttons of the panels that write into folders: the folder dialog starts at the
// folder part of the edit box's content; a chosen folder replaces the whole content, a cancel
// leaves it.

#include "core/text/Text.h"

#include <functional>

class QWidget;

// The dialog: (initial folder, title) -> the chosen folder, or "" when cancelled.
using FolderChooser = std::function<Text(const Text& initialFolder, const Text& title)>;

// The folder a box's content opens the dialog on: the text before its first placeholder, read
// as a run reads a path ("\" as "/", "~" as the home folder), cut back to the nearest existing
// folder; the home folder when nothing of it is an existing absolute folder. A template such as
// "[父目录段]\[主名]" is no folder, and the dialog must not offer it as the chosen name.
Text FolderPartOfTemplate(const Text& boxText);

// Without a chooser the program's folder dialog is used.
void BrowseFolderIntoEditBox(QWidget* editBox, const Text& title, const FolderChooser& choose = {});
