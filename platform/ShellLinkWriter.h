#pragma once
// Writes shortcut files (.lnk) in the Shell Link Binary File Format, so that shortcuts made here
// open on Windows too and read back with our own reader.
//
// What a Linux target becomes in the file:
// - No item ID list is written; the target lives in the LinkInfo structure as the local base
//   path: the target exactly as given (an absolute Linux path keeps its "/" separators), once in
//   GB18030 (the ANSI field) and once in UTF-16LE (the Unicode field, which readers prefer). The
//   volume is described as a fixed drive without serial number or label.
// - RELATIVE_PATH holds the target relative to the shortcut's folder ("./a.txt", "../b/c"), written
//   only when both are absolute paths.
// - NAME_STRING, WORKING_DIR, COMMAND_LINE_ARGUMENTS and ICON_LOCATION hold the description,
//   working folder, arguments and icon file, each only when given and not empty; all strings are
//   UTF-16LE (the IsUnicode flag).
// - The header carries the target's attributes, times and size when the target exists.
//
// All strings given here are UTF-8.

#include <cstdint>
#include <optional>
#include <string>

namespace platform {

struct ShellLinkFields {
    std::string target;
    // The target's real bytes, by which its attributes, times and size are read for the header,
    // when they are not those of `target` (a target named in GBK); empty: `target`.
    std::string targetFsPath;
    std::optional<std::string> description;
    std::optional<std::string> arguments;
    std::optional<std::string> workingDirectory;
    // "file" or "file,index"; the index goes into the header's icon index.
    std::optional<std::string> iconLocation;
    // "Ctrl+Alt+A", "Shift+F5": modifiers Shift, Ctrl, Alt; keys A-Z, 0-9, F1-F24, NumLock,
    // ScrollLock (letters in any case). Text that names no key gives no hot key.
    std::optional<std::string> hotKey;
    // The header's hot key as read from a shortcut; when given it is written instead of hotKey.
    std::optional<std::uint16_t> hotKeyCode;
    // 1 normal, 3 maximised, 7 minimised without activation; any other value counts as 1.
    std::optional<int> windowStyle;
};

// The hot key field of the header (low byte the key, high byte the modifiers), 0 for none.
std::uint16_t ParseShortcutHotKey(const std::string& text);

// The bytes of a shortcut file for the fields, as it would be written into `linkFolder`.
// Nothing when the target is empty or a string is too long for the format (65535 UTF-16 units).
std::optional<std::string> BuildShellLink(const ShellLinkFields& fields, const std::string& linkFolder);

// Writes the shortcut. A path that does not end in ".lnk" (any letter case) gets ".lnk" appended,
// and `path` receives the completed path. An existing file is replaced through a temporary file
// in the same folder. Returns false, and writes nothing, when the target is empty, the fields
// cannot be encoded or the file cannot be written.
bool WriteShortcutFile(std::string& path, const ShellLinkFields& fields);

}  // namespace platform
