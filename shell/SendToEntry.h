#pragma once
// The send-to entry: a desktop entry in the user's applications folder through which a file
// manager's "Open With" starts the program with the selected files and folders, which fill the
// list. It names no file type, so it never becomes the default opener of one.
//
// A desktop entry is UTF-8 text, so its Exec line cannot name a program whose path is in GBK
// bytes (a copy unpacked into a folder named on Chinese Windows). Such a program is named by a
// link of the program's own in the user's data folder, whose path is UTF-8; where that path is not
// UTF-8 either (a home named in GBK), no entry can name the program and none is written.

#include <QString>

#include <string>

// The entry's file in the user's applications folder ($XDG_DATA_HOME/applications), by its bytes;
// empty without a data folder (no home), where no entry is written.
std::string SendToEntryPath();

// The link that names a program whose path cannot stand in the entry whose file is `entryPath`:
// zelkbrenvik/send-to/zelkbrenvik in the data folder that holds its applications folder.
std::string SendToLinkPath(const std::string& entryPath);

// The entry's text for the program named `programName` (UTF-8); empty when the path cannot be
// written as an Exec line (a line break in it). It names the program twice: to run (Exec) and to
// check that it is still there (TryExec), and it keeps out of the menus (NoDisplay).
QString SendToEntryText(const QString& programName);

// The program that the entry at `entryPath` names (its TryExec, which may be the link above);
// empty when there is no entry or it names none.
std::string SendToEntryProgram(const std::string& entryPath);

// Writes the entry for the program at `programPath` (its bytes) when `wanted`, only where its text
// would change; else removes it when it names this program, a program that is gone or none
// (another copy's entry stays). The result is whether the entry names this program afterwards:
// false when it was wanted but could not be written, true when it was not wanted but could not be
// removed, so the caller's check follows what is really there.
bool UpdateSendToEntry(bool wanted, const std::string& programPath,
                       const std::string& entryPath = SendToEntryPath());
