#include "tools/regex/FolderPatterns.h"

#include "core/text/TextSplit.h"
#include "platform/FileOps.h"

#include <fnmatch.h>
#include <algorithm>

bool MatchesFilePattern(const std::string& pattern, const std::string& name)
{
    if (pattern == "*.*" || pattern == "*")
        return true;
    return ::fnmatch(pattern.c_str(), name.c_str(), FNM_CASEFOLD | FNM_PERIOD) == 0;
}

std::vector<std::string> ListFilesByPatterns(const std::string& folder, const Text& patterns,
                                             bool wantFolders)
{
    std::vector<std::string> paths;
    platform::FolderListing listing;
    if (platform::ListFolder(folder, listing) != 0)
        return paths;
    std::vector<std::string>& names = wantFolders ? listing.folders : listing.files;
    std::sort(names.begin(), names.end());
    const std::string prefix = folder.ends_with('/') ? folder : folder + "/";
    std::vector<Text> pieces = SplitText(patterns, Text("|"));
    if (pieces.empty())
        pieces.push_back(Text("*.*"));
    for (const Text& piece : pieces) {
        const std::string pattern = (piece.empty() ? Text("*.*") : piece).ToFsName();
        for (const std::string& name : names)
            if (MatchesFilePattern(pattern, name))
                paths.push_back(prefix + name);
    }
    return paths;
}
