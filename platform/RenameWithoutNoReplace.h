#pragma once
// A rename that never replaces, on a file system that does not know RENAME_NOREPLACE (FUSE file
// systems such as bindfs, network shares). Checking that the new name is free and then renaming
// would replace whatever another program (on this machine or another one) makes there meanwhile,
// so the new name is made the rename's own first, by a call that fails on a taken name:
//  - a file or link is linked to its new name, then loses its old one;
//  - a folder, or a file where the file system has no hard links, first gets an empty item of its
//    kind made at the new name (mkdir, or open with O_EXCL), without permissions, so that no other
//    user's program can put anything into it; the rename then replaces that item. A rename onto a
//    folder that something was put into meanwhile fails (the name is then taken); a claimed file
//    is checked to be still the one made and empty just before. A claim left unused is removed
//    while it is still the one made and empty.
// Each step is noted in the work-file journal (platform/rewrite/journal/WorkFileJournal.h) before
// it is taken and its end after it: after a kill the next start takes the old name from a file
// left under both, and removes a claim that is still empty and unchanged
// (platform/rewrite/journal/RenameStepRecovery.h). A step whose note cannot be written is not taken.

#include <string>

namespace platform {

// Renames `from` to `to` as said above: 0, EEXIST where the name is taken (also where another
// program took it during the rename), or the errno of the failure.
int RenameWithoutNoReplace(const std::string& from, const std::string& to);

}  // namespace platform
