#pragma once
// The files of one folder that a batch run takes: wildcard patterns separated by "|", each
// listed on its own, so a file that two patterns match is listed twice. Sub-folders are not
// searched. Paths are file-system names (bytes), never display text.

#include "core/text/Text.h"

#include <string>
#include <vector>

// Whether a name matches a wildcard pattern the way the assistant's filter reads it: "*.*" takes
// every name, letter case is ignored, "*" and "?" as usual.
bool MatchesFilePattern(const std::string& pattern, const std::string& name);

// The files (or, with wantFolders, the folders) of `folder` that the patterns take, in pattern
// order and, per pattern, in name order. An empty pattern text means "*.*".
std::vector<std::string> ListFilesByPatterns(const std::string& folder, const Text& patterns,
                                             bool wantFolders = false);
