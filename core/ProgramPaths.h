#pragma once
// Where the program finds itself and keeps its writable files.
//
// An installed copy (one that `cmake --install` put in place, which leaves a marker file in the
// data folder of its prefix) keeps the ini file and the program's other writable files in
// $XDG_CONFIG_HOME/zelkbrenvik (or ~/.config/zelkbrenvik), created with mode 0700, wherever it
// was installed: bin/ of a per-user prefix is writable, and the folder on PATH is no place for
// settings. Any other copy (the build folder's, a portable one) keeps them in its program folder
// when that folder is writable, else in the same config folder.

#include "core/text/Text.h"

#include <string>

// The executable's own path (its bytes).
std::string ProgramFile();

// The folder that holds the executable, without a trailing separator (its bytes).
std::string ProgramFolder();

// Whether the program in `programFolder` was installed: the marker of the install step stands
// where the install layout puts it relative to the program folder.
bool IsInstalledCopy(const std::string& programFolder);

// The marker's path relative to the program folder ("../share/zelkbrenvik/installed").
std::string InstallMarkerRelativePath();

// The folder for the program's writable files, created when it is missing (its bytes); empty when
// it would be the config folder and the user has no home: the files are then written nowhere.
// `programFolder` is for tests; empty means the real one.
std::string WritableDataFolder(const std::string& programFolder = std::string());

// The name of the ini file.
Text IniFileName();

// The full path of the ini file in the writable data folder, by its bytes (a program folder or
// home named in GBK stays that folder); empty without a data folder, which the settings take as
// an ini that cannot be written.
// `programFolder` is for tests; empty means the real one.
std::string IniFsPath(const std::string& programFolder = std::string());
