#pragma once
// Opening the journal folder (platform/rewrite/journal/WorkFileJournal.h) only through folders no other user
// can change: another user who can write to a folder on the way can move the journals below it away, or put
// folders of their own in their place. Checked as a secure shell checks the folders of a key: every folder
// from the state folder down belongs to the user or to root and is writable by no one else (a group that
// holds the user alone counts as no one else); the last one, where the journals are, is the user's own and
// private (0700).

#include "platform/rewrite/journal/WorkFileJournal.h"

#include <sys/types.h>

#include <string>
#include <vector>

namespace platform {

// What the system says of a group and of the user, for GroupHoldsOnlyUser.
struct GroupFacts {
    uid_t user = 0;
    std::string userName;
    gid_t userPrimaryGroup = 0;
    std::vector<uid_t> accountsWithItAsPrimary;  // every account whose primary group it is
    std::vector<std::string> listedMembers;      // the group's own list of members
};

// Whether the group `gid` holds the user alone: the user is in it (as primary group or listed), no
// other account has it as its primary group and it lists no one else. With a umask of 002 a user's
// folders are writable by such a group (each user has one of their own), which lets no one else in.
bool GroupHoldsOnlyUser(gid_t gid, const GroupFacts& facts);

// Opens `top`/`below`... one folder at a time, each below the descriptor of the one above it (so
// that what was checked is what is opened), creating a missing one (0700) when `create`. Returns
// the descriptor of the last one; -1 with `problem` set and `folderAtFault` naming the folder that
// failed when one is missing, not a folder (or a symbolic link below `top`), not owned as said
// above, or writable by others. Nothing is created below a folder that failed.
int OpenPrivateFolderChain(const std::string& top, const std::vector<std::string>& below, bool create,
                           JournalFolderProblem& problem, std::string& folderAtFault);

}  // namespace platform
