#pragma once
// The send-to entry: a desktop entry in the user's applications folder through which a file
// manager's "Open With" starts the program with the selected files and folders, which fill the
// list. It names no file type, so it never becomes the default opener of one.

#include <QString>

// The entry's file in the user's applications folder ($XDG_DATA_HOME/applications).
QString SendToEntryPath();

// The entry's text for the program at `programPath`; empty when the path cannot be written as
// an Exec line (a line break in it). It names the program twice: to run (Exec) and to check that
// it is still there (TryExec), and it keeps out of the menus (NoDisplay).
QString SendToEntryText(const QString& programPath);

// The program that the entry at `entryPath` names (its TryExec); empty when there is no entry or
// it names none.
QString SendToEntryProgram(const QString& entryPath);

// Writes the entry for `programPath` when `wanted`, only where its text would change; else removes
// it when it names this program, a program that is gone or none (another copy's entry stays).
// The result is whether the entry names this program afterwards: false when it was wanted but
// could not be written, true when it was not wanted but could not be removed, so the caller's
// check follows what is really there.
bool UpdateSendToEntry(bool wanted, const QString& programPath, const QString& entryPath = SendToEntryPath());
