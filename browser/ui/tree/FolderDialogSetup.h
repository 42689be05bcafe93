#pragma once
// The program's folder dialogs start where its directory tree starts: 桌面, the home folder
// (我的文档) and 我的电脑 ("/"), with the tree's captions, paths and pictures; they remember the
// hidden switch in the program's settings and word failures as the runs do.

class ConfigStore;

void InstallProgramFolderDialogs(ConfigStore& settings);
// Back to the bare dialog (the exit routine, before the store goes).
void UninstallProgramFolderDialogs();
