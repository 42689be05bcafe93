#pragma once
// Why a program ended by a signal, in words a user reads: from the signal's number, or from the
// report a shell prints when a job it waited for was ended by a signal ("Terminated", "Killed").
// An opener script run by /bin/sh leaves that report as its last line of error output when the
// program it started was killed; the user should not meet the shell's English.

#include <optional>
#include <string>

namespace platform {

// "打开它的程序被结束了（终止信号）" and the like; a signal without words of its own is named by
// its number.
std::string SignalEndReason(int signal);

// The signal that a shell's report line names: dash prints the signal's description alone
// ("Terminated", "Killed (core dumped)"), bash prefixes the script, line and process number and
// appends the command. Nothing for any other line.
std::optional<int> SignalInShellReport(const std::string& line);

}  // namespace platform
