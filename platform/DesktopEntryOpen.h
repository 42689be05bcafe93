#pragma once
// Opening a local item whose name is not UTF-8 (a name in GBK) in the program xdg-open would give
// it. xdg-open finds an item's type with a tool that dies on such a name, so the choice is made
// here with the same tools and rules: the type from `xdg-mime query filetype` (asked about a
// stand-in of our own that keeps the item's ASCII extension and first bytes), the program from `xdg-mime
// query default`, and its desktop entry run as xdg-open runs one (the field codes replaced by the item's
// bytes, a terminal program in x-terminal-emulator or $TERMINAL when there is no terminal at hand). The
// program gets the real bytes as its argument, never through a shell.

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// A desktop entry's command for an item, as xdg-open builds it from the entry's text: Exec split
// into words, %f %F %u %U replaced by the item, %c by the entry's Name, %i by "--icon" and its
// Icon, other field codes dropped, the item appended when no field code named it. A Terminal
// entry starts in `terminal` (the emulator's words, "-e" included) when `needsTerminal` (no
// terminal is at hand). Empty when the entry has no Exec.
std::vector<std::string> DesktopEntryCommand(const std::string& entryText, const std::string& item,
                                             const std::vector<std::string>& terminal, bool needsTerminal);

// The file of a desktop entry id in the XDG data folders ($XDG_DATA_HOME, $XDG_DATA_DIRS), as
// xdg-open looks for it: "<dir>/applications/<id>", the id's first "-" read as a folder, then the
// folders below; empty when none is found.
std::string FindDesktopEntry(const std::string& id);

// What the road came to: the command to start, or why there is none (the item's reason in the
// words OpenFailureReason gives).
struct DesktopEntryChoice {
    std::vector<std::string> command;
    std::string problem;
};

// Chooses the program for a local item (its bytes) as above. Runs xdg-mime twice: not for the
// UI thread's hot path, though quick.
DesktopEntryChoice ChooseDesktopEntryProgram(const std::string& item);

// The output of a program run with an argument list (no shell), or nothing when it could not be
// run or ended with a failure status.
std::optional<std::string> ProgramOutput(const std::vector<std::string>& command);

}  // namespace platform
