#pragma once
// The paths given on the command line; the main window lists them when it is first shown.

#include "core/text/Text.h"

#include <string>
#include <vector>

// Every argument after the program name is a file or folder path (its bytes); relative paths are
// taken from the current folder. Each path is given as it shows: a name in GBK bytes decoded
// (core/files/TypedPathBytes.h finds the bytes again).
std::vector<Text> CommandLinePaths(const std::vector<std::string>& arguments,
                                   const std::string& currentFolder);

// The paths of this run's command line, read when the main window is created.
std::vector<Text>& CommandLineArgs();
