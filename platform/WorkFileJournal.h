#pragma once
// The hidden working files the program makes beside a user's files: new content on its way into
// a file (".zb-rewrite-"), and old items or old bytes kept aside for undo and for rewrites made in
// place (".zb-kept-"). Their names carry this process's tag (its pid and start time), and each
// folder they are made in is noted in a small journal under the XDG state folder
// ($XDG_STATE_HOME/zelkbrenvik/work-files, else ~/.local/state/...), so that a later start can find
// and remove what a killed process left (platform/LeftoverCleanup.h), and nothing else.
//
// A rewrite made in place (a file with several hard links) notes its kept copy with its target
// before the first byte is written, and notes when the write is complete: a start after a kill in
// between gives the target its old bytes back from the copy.

#include <string>

namespace platform {

enum class WorkFileKind { Rewrite, Kept };

// "<pid>.<start time>": what tells this process from an earlier one with the same pid.
std::string ProcessTag();

// The name prefix of a working file of the kind made by the process with `tag`.
std::string WorkFilePrefix(WorkFileKind kind, const std::string& tag);

// Creates a new empty working file (mode 0600, O_EXCL) in `folder`, noting the folder first.
// Returns its descriptor (close-on-exec, read and write) and sets `path`; -1 with errno set when it
// cannot be made.
int CreateWorkFile(const std::string& folder, WorkFileKind kind, std::string& path);

// A fresh working name in `folder` that nothing has yet (for a rename or link into it), the folder
// noted first.
std::string NewWorkFileName(const std::string& folder, WorkFileKind kind);

// An item is about to be renamed aside from `original` to `kept` (to be replaced): a start after a
// kill before its replacement took the name puts it back there.
void NoteKeptAside(const std::string& kept, const std::string& original);

// An in-place rewrite of `target` begins: `kept` holds its old bytes. And its end.
void NoteInPlaceRewrite(const std::string& kept, const std::string& target);
void NoteInPlaceDone(const std::string& kept);

// The folder of the journals (not created).
std::string WorkFileJournalFolder();

// The escaped form of a path in a journal line, and back (false for a damaged field).
std::string EscapeJournalField(const std::string& path);
bool UnescapeJournalField(const std::string& field, std::string& path);

}  // namespace platform
