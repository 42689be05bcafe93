#pragma once
// Reads shortcut files (.lnk) in the Shell Link Binary File Format. Every offset, size and count
// read from the file is checked against the bytes that are really there: a truncated or hostile
// file gives nothing (or leaves the field it cannot read empty), never a read out of bounds.
//
// The target is the path a shortcut points to, in the form the shell gives with the UNC form
// preferred: a network link's share name joined with the common path suffix, else the local
// base path (its Unicode form when present) followed by the common path suffix. A shortcut
// without LinkInfo (one that only holds an item ID list) has no file-system target here.
//
// All strings are returned as UTF-8; ANSI strings of the file are read as GB18030.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct ShellLinkData {
    std::string target;  // empty when the link has no file-system target
    std::uint32_t linkFlags = 0;
    std::uint32_t fileAttributes = 0;
    std::uint64_t creationTime = 0;  // FILETIME values as stored
    std::uint64_t accessTime = 0;
    std::uint64_t writeTime = 0;
    std::uint32_t fileSize = 0;
    std::int32_t iconIndex = 0;
    std::uint32_t showCommand = 0;
    std::uint16_t hotKey = 0;
    std::optional<std::string> description;
    std::optional<std::string> relativePath;
    std::optional<std::string> workingDirectory;
    std::optional<std::string> arguments;
    std::optional<std::string> iconLocation;
};

// Nothing when the bytes are not a shell link (wrong header size or class id, or the header or
// a structure that the flags announce runs past the end).
std::optional<ShellLinkData> ParseShellLink(std::string_view bytes);

// The bytes of a file when it is a shortcut: its header is read first, so an unrelated file costs
// one small read, and a file larger than 16 MiB (a real shortcut is a few KB) is none. Returns 0
// (bytes empty for a file that is no shortcut) or the errno of a file that cannot be read; only a
// regular file is read (platform/RegularFile.h).
int ReadShellLinkBytes(const std::string& path, std::string& bytes);

// Reads the file through ReadShellLinkBytes and parses it.
std::optional<ShellLinkData> ReadShellLinkFile(const std::string& path);

// The header's hot key as text, modifiers first: "Ctrl+Alt+A", "Shift+F5", "Ctrl+Num 7". Empty
// for no hot key and for a key code without a name. Every text that ParseShortcutHotKey reads
// comes back to the same code through it.
std::string FormatShortcutHotKey(std::uint16_t hotKey);

}  // namespace platform
