#pragma once
// What the folder dialog (core/ui/FolderDialog.h) needs from the layers above it: the places its
// tree starts with (the directory tree's 桌面, home folder and 我的电脑), where it remembers
// whether hidden items show, and how a failed call reads. The program installs them at its start
// (browser/ui/tree/FolderDialogSetup.h); without them the tree starts at "/", the switch is kept
// for the session and a failure reads as the system words it.

#include "core/text/Text.h"

#include <QIcon>

#include <functional>
#include <string>
#include <vector>

class ConfigStore;

// One entry at the top of the dialog's tree.
struct FolderPlace {
    enum class Kind { Desktop, Home, ListFolder, Computer };
    Kind kind = Kind::Computer;
    Text caption;
    std::string fsPath;  // the folder's bytes
    QIcon icon;          // none: a folder's
};

struct FolderDialogEnvironment {
    std::function<std::vector<FolderPlace>()> places;
    ConfigStore* settings = nullptr;          // the hidden switch's section; none: this session only
    std::function<Text(int error)> reasonOf;  // an errno in the program's words
};

// Installs the environment and returns the one it replaces (a test puts it back).
FolderDialogEnvironment InstallFolderDialogEnvironment(FolderDialogEnvironment environment);

// The places of a dialog opened now, in the order they show; a place whose folder does not exist
// is left out. At least "/".
std::vector<FolderPlace> FolderDialogPlaces();

// The hidden switch, off until the user turns it on.
bool FolderDialogShowsHidden();
void RememberFolderDialogShowsHidden(bool shown);

Text FolderDialogFailureReason(int error);
