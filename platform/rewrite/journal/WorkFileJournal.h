#pragma once
// The hidden working files the program makes beside a user's files: new content on its way into
// a file (".zb-rewrite-"), and old items or old bytes kept aside for undo and for rewrites made in
// place (".zb-kept-"). Their names carry this process's tag (its pid, start time and a random
// part), and each folder they are made in is noted in a small journal under the user's state
// folder ($XDG_STATE_HOME/zelkbrenvik/work-files, else ~/.local/state/..., the home taken from the
// password database when HOME is not set), so that a later start can finish or undo what a killed
// process left (platform/rewrite/journal/LeftoverCleanup.h), and nothing else.
//
// The process holds a lock on its journal (an open file description lock) for its whole life:
// whoever can take that lock knows the process has ended, on this machine or another one sharing
// the home, in any pid namespace. The journal folder is used only while it is the user's own and
// private (0700), reached from the state folder through folders no other user can change; with no
// usable home there is no journal (and no cleanup at start).
//
// Each line says what a working file is for: a rewrite made in place (a file with several hard
// links) notes its kept copy, its target and the file of its new bytes, and the target's state,
// before the first byte is written, and when the write is complete; an item renamed aside notes
// whether a replacement is to take its name or whether it was removed and waits only for undo.

#include <sys/stat.h>
#include <sys/types.h>

#include <optional>
#include <string>

namespace platform {

enum class WorkFileKind { Rewrite, Kept };

// Why an item is renamed aside under a working name.
enum class AsideFor {
    Replacement,  // another item is to take its name (the answer 覆盖)
    Removal,      // it was removed by a run and waits only for undo
};

// "<pid>.<start time>.<random>": what tells this process from every other one.
std::string ProcessTag();

// The name prefix of a working file of the kind made by the process with `tag`.
std::string WorkFilePrefix(WorkFileKind kind, const std::string& tag);

// Whether a name is one of this program's working files (of any process).
bool IsWorkFileName(const std::string& name);

// Notes `folder` as one that holds working files: 0, or the errno of the journal's write (the
// state folder full or over quota, or its journal folder not usable now), after which nothing may
// be made there. Without a home (told at start) there is no journal and nothing to write: 0.
int NoteWorkFolder(const std::string& folder);

// Creates a new empty working file (O_EXCL) in `folder`, noting the folder first, with the
// permissions `mode` less the creation mask: 0600 unless the caller knows the content may be read
// as widely as `mode` says. Returns its descriptor (close-on-exec, read and write) and sets `path`;
// -1 with errno set when it cannot be made or its folder could not be noted (NoteWorkFolder).
int CreateWorkFile(const std::string& folder, WorkFileKind kind, std::string& path, mode_t mode = 0600);

// The process's file-creation mask, read once without changing it (the program never sets it);
// nothing when it cannot be read.
std::optional<mode_t> CreationMask();

// A fresh working name in `folder` that nothing has yet (for a rename or link into it), the folder
// noted first; empty, with errno set, when the folder could not be noted.
std::string NewWorkFileName(const std::string& folder, WorkFileKind kind);

// Each note below returns 0 once its line is in the journal (or when there is no journal), else
// the errno of the write; what the line announces must then not be done.

// An item is about to be renamed aside from `original` to `kept`, for `purpose`.
int NoteKeptAside(const std::string& kept, const std::string& original, AsideFor purpose);

// An in-place rewrite of `target` begins: `kept` holds its old bytes and `newFile` the complete
// new ones, which the write copies from its start on. Then the target's state (inode, size, times)
// before its first byte is written, read from `targetFd`, and the end of the write.
int NoteInPlaceRewrite(const std::string& kept, const std::string& target, const std::string& newFile);
int NoteInPlaceState(const std::string& kept, int targetFd);
int NoteInPlaceDone(const std::string& kept);

// A rename on a file system that does not know RENAME_NOREPLACE goes in steps that a kill can
// split (platform/RenameWithoutNoReplace.h); each step is noted before it is taken and its end
// after it, so that the next start finishes or takes back only a step that was under way
// (platform/rewrite/journal/RenameStepRecovery.h). Steps are numbered within the process.
unsigned long long NewRenameStep();
// `from`, the file or link `item` describes, is about to be linked to `to`, then to lose its old name.
int NoteLinkStep(unsigned long long step, const std::string& from, const std::string& to,
                 const struct stat& item);
// An empty folder (or file) is about to be made at `to` to hold the name for a rename (noted with
// the time, as the file system stamps items); then what was made, as read at once; then the step's
// end, whatever came of it.
int NoteClaimStep(unsigned long long step, const std::string& to, bool folder);
int NoteClaimMade(unsigned long long step, const struct stat& claim);
int NoteRenameStepEnd(unsigned long long step);

// Remembers a copy of a file's old bytes that a failed rewrite left under a visible name beside the
// file (platform/rewrite/journal/KeptCopyRecords.h): every later start names it until the user moves or
// removes it.
void RememberVisibleCopy(const std::string& copy, const std::string& file);

// Makes this process's journal now rather than at its first working file (the start does, so that
// a journal that cannot be made is told at once); true when the process has one.
bool StartWorkFileJournal();

// A normal exit: the journal goes (what it named is gone or handed on by then).
void EndWorkFileJournal();

// The folder of the journals (not created); empty when the user has no usable home.
std::string WorkFileJournalFolder();

// Why the journal folder cannot be used.
enum class JournalFolderProblem { None, NoHome, Unusable, NotOwn, NotPrivate };

// Opens the journal folder (creating it, 0700, when `create`) for reading its entries relative to
// the descriptor; -1 with `problem` set when it or a folder on the way from the state folder is
// missing, not a folder, not the user's own or open to others
// (platform/rewrite/journal/PrivateFolderChain.h), and `folderAtFault` (when given) naming that folder.
int OpenJournalFolder(bool create, JournalFolderProblem& problem, std::string* folderAtFault = nullptr);

// The escaped form of a path in a journal line, and back (false for a damaged field).
std::string EscapeJournalField(const std::string& path);
bool UnescapeJournalField(const std::string& field, std::string& path);

}  // namespace platform
