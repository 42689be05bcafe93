#pragma once
// Where the program finds itself and keeps its writable files.
//
// The ini file and the program's other writable files live in the program folder when that
// folder is writable (a portable copy); otherwise in $XDG_CONFIG_HOME/zelkbrenvik (or
// ~/.config/zelkbrenvik), created with mode 0700.

#include "core/text/Text.h"

#include <string>

// The folder that holds the executable, without a trailing separator (UTF-8 path).
std::string ProgramFolder();

// The folder for the program's writable files, created when it is missing (UTF-8 path).
// `programFolder` is for tests; empty means the real one.
std::string WritableDataFolder(const std::string& programFolder = std::string());

// The name of the ini file.
Text IniFileName();

// The full path of the ini file in the writable data folder.
Text IniFilePath();
