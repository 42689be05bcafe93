#pragma once
// The next start's answer to a rename made in steps (platform/RenameWithoutNoReplace.h) whose
// process was killed in the middle of one (platform/rewrite/journal/LeftoverCleanup.h). Only a step
// the journal shows begun and not ended is looked at, and only while what it touched is as the
// step left it:
//  - a file linked to its new name and not yet taken from its old one loses its old name, when both
//    names are still the item the journal noted: the rename is finished;
//  - an empty item made to hold a new name goes when it is still the item made, unchanged since
//    (its change time), without permissions and empty; one changed since stays and is named. A kill
//    that came while the item was being made (the call ends before the process does) leaves it
//    unnoted: an empty item without permissions of the user's at that name, made since the step
//    began (its change time), is then taken for the step's.
// A line is trusted only for whole paths in folders the journal noted.

#include <set>
#include <string>
#include <vector>

namespace platform {

struct RenameStepsFinished {
    int renamesFinished = 0;              // files that lost their old name
    int claimsRemoved = 0;                // empty items removed
    std::vector<std::string> claimsLeft;  // items made to hold a name that stay
    int untrusted = 0;                    // lines naming what the journal does not vouch for
};

// Finishes the steps of one ended process's journal (`lines`, in the order written), whose
// noted folders are `folders`.
RenameStepsFinished FinishRenameSteps(const std::string& lines, const std::set<std::string>& folders);

}  // namespace platform
