#pragma once
// The folder buttons of the panels that write into folders: the folder dialog starts at the
// edit box's content; a chosen folder replaces the whole content, a cancel leaves it.

#include "core/text/Text.h"

#include <functional>

class QWidget;

// The dialog: (initial folder, title) -> the chosen folder, or "" when cancelled.
using FolderChooser = std::function<Text(const Text& initialFolder, const Text& title)>;

// Without a chooser the program's folder dialog is used.
void BrowseFolderIntoEditBox(QWidget* editBox, const Text& title, const FolderChooser& choose = {});
