#pragma once
// The special folders shown under 系统夹: the XDG user folders and the other well-known folders
// of a Linux desktop, 23 rows with fixed indexes. Paths come from the environment each time
// (XDG user-dirs, $HOME, $XDG_*), so a test can point them at fixture folders.

#include "core/text/Text.h"

inline constexpr int kSpecialFolderCount = 23;

// Row `index`: its caption (wantCaption) or its path; a path may be empty or not exist. An index
// outside 0..22 gives "超出范围，最小 0，最大 22".
Text SpecialFolder(int index, bool wantCaption = false);

// The desktop folder (row 2) of the root 桌面.
Text DesktopFolderPath();

// The home folder, the folder of the root 我的文档.
Text MyDocumentsPath();
