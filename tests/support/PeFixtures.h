#pragma once
// Programs in the Portable Executable format made at test time by the MinGW binutils (windres
// compiles a resource script, ld links it into a PE32+ image), and what python3-pefile reads
// back from such a file.

#include <filesystem>
#include <optional>
#include <string>

// Builds `name` (an .exe) in `folder` from the resource script; nothing when the tools are
// missing or refuse the script.
std::optional<std::filesystem::path> BuildPeFromResourceScript(const std::filesystem::path& folder,
                                                               const std::string& name,
                                                               const std::string& script);

// The version information that pefile reads, one "key=value" line each (UTF-8), in this order:
// "file=a.b.c.d", "product=a.b.c.d", "translation=llll cccc", then "string:<table>:<key>=<value>"
// for every string of every table. Empty when pefile is missing; "none" when it finds no
// version information.
std::string PefileVersionReport(const std::filesystem::path& file);
