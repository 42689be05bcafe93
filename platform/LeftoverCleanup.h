#pragma once
// At start: what earlier processes of the program left when they were killed during a rewrite
// (platform/WorkFileJournal.h). For each journal whose process has ended, an in-place rewrite that
// did not complete gives its target the old bytes back, an item renamed aside whose replacement
// never took its name goes back to it, then the working files of that process in
// the folders its journal names are removed, and the journal with them. Files of a process that
// still runs, other names and other folders are never touched.

namespace platform {

struct LeftoverCleanup {
    int journals = 0;  // journals of ended processes handled
    int removed = 0;   // working files removed
    int restored = 0;  // files given their old bytes back
};

LeftoverCleanup RemoveLeftoversOfEndedProcesses();

}  // namespace platform
