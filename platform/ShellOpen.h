#pragma once
// Opening documents and showing items in the file manager.
//
// Every program is started with an argument list, never through a shell, so a name with quotes,
// semicolons or blanks reaches the program as one argument and nothing in it runs. Documents open
// with `xdg-open`; a local item whose path is not UTF-8 (a name in GBK), which xdg-open cannot
// type, opens in the program xdg-open's own tools choose for its type (platform/DesktopEntryOpen.h),
// so that both kinds of name open in the same program with the same reasons for a failure; "locate" asks
// the file manager over D-Bus (org.freedesktop.FileManager1 ShowItems) to show the item selected
// and, when no file manager answers, opens its folder. The show-mode and new-window choices of the
// callers have no counterpart here: the desktop decides how the window appears.
//
// Paths are the file system's bytes, UTF-8 or not. Safe to call from worker threads.

#include <functional>
#include <string>
#include <vector>

namespace platform {

struct ProgramStart {
    std::string program;  // a path, or a name looked up in PATH
    std::vector<std::string> arguments;
    bool wait = false;  // wait until the program has ended
    // When set, the program's end is watched (its error output still reaches ours): a failure
    // status calls this once, on a thread of its own, with the reason the program wrote and its
    // exit status (-1 when a signal ended it).
    std::function<void(const std::string& reason, int exitStatus)> failed = {};
};

// The two ways out to the desktop. Tests replace them to see what would run.
struct DesktopLaunchers {
    // Starts a program; returns whether it could be started.
    std::function<bool(const ProgramStart&)> startProgram;
    // Asks the file manager to show the item selected; returns whether it accepted.
    std::function<bool(const std::string& path)> showItem;
};

// Replaces the launchers (an empty function restores the real one of its kind) and returns the
// ones that were in place.
DesktopLaunchers SetDesktopLaunchers(DesktopLaunchers launchers);

// Where the desktop's opener reports that an item could not be opened (no program for its type,
// the item gone, the opener missing): called on any thread with the item and the reason, in
// Chinese for those common cases (OpenFailureReason), else in the opener's own words. An empty
// function removes the reporter; the failure then only reaches the error output.
using DesktopFailureReporter = std::function<void(const std::string& item, const std::string& reason)>;
void SetDesktopFailureReporter(DesktopFailureReporter reporter);

// Starts a program with its argument list through the launcher in place; whether it started.
bool StartProgram(const ProgramStart& start);

// Shows the item in the file manager or opens it:
// - openItself with a path ending in ".exe" (any letter case): runs the path itself;
// - openItself otherwise: opens the path (a folder in the file manager, a file in its program);
// - else: shows the item selected in its folder.
// Returns whether the program could be started. With wait the call returns when the program
// ends.
struct ExplorerRequest {
    bool openItself = false;
    bool wait = false;
};
bool OpenInExplorer(const std::string& path, const ExplorerRequest& request = {});

// Opens a document, folder, address or program. Parameters go to a program that is an executable
// file, split into arguments the way a command line is read (quotes group, no shell); for any
// other item they are ignored, as its opener takes just the item. An item the desktop cannot open
// (or no opener at all) goes to the failure reporter.
void ShellOpen(const std::string& file, const std::string& parameters = std::string());

// Why the opener (xdg-open, and the desktop's tool it calls) could not open `item`, from what is
// known of the item and from the opener's exit status and last words: the item is gone, may not
// be read, no program opens its type, or the program it started was ended by a signal (the shell's
// "Terminated" and the like, platform/SignalEndReason.h); any other failure keeps the opener's
// words.
std::string OpenFailureReason(const std::string& item, const std::string& openerSays, int exitStatus);

// The file URI that ShowItems receives for a path (percent-encoded).
std::string FileUriForPath(const std::string& path);

}  // namespace platform
