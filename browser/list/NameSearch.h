#pragma once
// The search by names: each listed name, with the search range's prefix and suffix around it
// (wildcards * and ?), is looked for in a list of local folders; every match is handed on, and
// the names that matched nothing are collected. Empty names are neither searched nor reported.
// The search ends early when the run state's taskRunning is cleared (the stop button); events are processed
// between entries on the UI thread.

#include "core/text/Text.h"

#include <functional>
#include <string>
#include <vector>

class RunState;

struct NameSearchRange {
    Text prefix = Text("*");  // 导入.左域
    Text suffix = Text("*");  // 导入.右域
};

// The sub-folders of `folder` at any depth: each folder's direct sub-folders together, followed
// by the groups of their descendants, depth first. False when the search was stopped.
bool CollectSubfolders(const RunState& run, const std::string& folder, std::vector<std::string>& folders);

// Looks for each name in the folders (real bytes) and hands every match's real path to `add`.
// Returns the not-found text: each name without a match followed by CR LF.
Text SearchFoldersForNames(const RunState& run, const std::vector<Text>& names,
                           const std::vector<std::string>& folders, const NameSearchRange& range,
                           const std::function<void(const std::string&)>& add);
