#pragma once
// At start: what earlier processes of the program left when they were killed
// (platform/rewrite/journal/WorkFileJournal.h). A journal is acted on only when its lock can be taken (its
// process has ended, wherever it ran), when it is the user's own file in the user's own private journal
// folder and writable by nobody else; then each of its lines is done once, as the process would
// have done it at a normal exit, or undone when the step was unfinished:
//  - an in-place rewrite that did not complete gives its target the old bytes back, but only while
//    what the target holds is provably that process's own doing (platform/rewrite/journal/InPlaceRecovery.h);
//    otherwise the copy of the old bytes moves to a visible name beside the file, is named in the
//    result, and is named again at every start until the user has moved or removed it;
//  - a rename made in steps where the file system does not know RENAME_NOREPLACE is finished, or
//    the empty item that held its new name removed (platform/rewrite/journal/RenameStepRecovery.h);
//  - an item renamed aside for a replacement that never took its name goes back to it;
//  - the working files of that process in the folders its journal names are removed (copies kept
//    for undo, items a run removed), and the journal with them, so that nothing is retried; a
//    working file that cannot be removed is named, and its journal stays for the next start.
// A journal in a state folder that is read-only now is still read and acted on; it stays, and what
// it asks for is found done at the next start.
// A line is trusted only for a working file of that journal's own process, in the folder of the
// file it names; files are opened without following a link. Files of a process that still runs,
// other names and other folders are never touched.

#include "platform/rewrite/journal/WorkFileJournal.h"

#include <string>
#include <vector>

namespace platform {

// A copy of a file's old bytes that was kept, and why.
enum class KeptWhy {
    ChangedByOther,  // the file was changed by someone else after the kill
    NotRestored,     // the old bytes could not be put back (error), or what the file holds not told
    Earlier,         // kept at an earlier start, still there
};
struct KeptLeftover {
    std::string copy;
    std::string file;
    KeptWhy why = KeptWhy::ChangedByOther;
    int error = 0;
};

// A journal that was left alone, and why.
enum class JournalDistrust { NotRegular, NotOwn, OpenToOthers, UntrustedLines };
struct DistrustedJournal {
    std::string path;
    JournalDistrust why;
};

struct LeftoverCleanup {
    std::string journalFolder;  // empty when the user has no usable home
    JournalFolderProblem folderProblem = JournalFolderProblem::None;
    std::string folderAtFault;       // the folder on the way to the journals that has the problem
    bool noOwnJournal = false;       // the folder was usable, yet this process's journal could not be made
    int journals = 0;                // journals of ended processes handled
    int removed = 0;                 // working files removed
    int restored = 0;                // files given their old bytes (or their name) back
    std::vector<KeptLeftover> kept;  // this start's, then the earlier ones still there
    std::vector<DistrustedJournal> distrusted;
    // Working files of ended processes that could not be removed (or folders of them that could not
    // be read): their journals stay, and every later start tries again and names them.
    std::vector<std::string> notRemoved;
    int renamesFinished = 0;  // files left under their old and new name that lost the old one
    int claimsRemoved = 0;    // empty items made to hold a new name that were removed
    // Items made to hold a new name that were changed since (or could not be removed): they stay.
    std::vector<std::string> claimsLeft;
};

LeftoverCleanup RemoveLeftoversOfEndedProcesses();

}  // namespace platform
