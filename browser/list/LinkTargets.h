#pragma once
// What a row's file points to or is titled: the address of an Internet shortcut (.url), the
// target of a shell shortcut (.lnk) and the title of a web page. Each reads the local file by
// its real bytes; a missing or unreadable file, or one without the value, gives the empty Text.

#include "core/text/Text.h"

#include <string>
#include <string_view>

// The value of key URL in section [InternetShortcut], read as an ini file (names compared
// without regard to letter case); the extension plays no part.
Text UrlShortcutTarget(const std::string& fsPath);
// The same for the file's bytes.
Text UrlShortcutAddress(std::string_view bytes);

// The target of the shell shortcut at the path, with ".lnk" appended when the path does not end
// in it (any letter case).
Text LnkTargetPath(const std::string& fsPath);
// The bytes of that target on disk: a shortcut holds its target as text, in which a target named
// in GBK is written as the list shows it; empty for none.
std::string LnkTargetFsPath(const std::string& fsPath);

// The text between the first <title> and the following </title> (any letter case) of the file,
// decoded with encoding detection.
Text HtmlFileTitle(const std::string& fsPath);
