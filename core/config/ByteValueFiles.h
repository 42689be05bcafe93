#pragma once
// Byte values live outside the ini text, one file per key:
// <ini folder>/inibin/<section>-<key>.ibn, holding exactly the value's bytes.

#include "core/text/Text.h"

#include <optional>
#include <string>

namespace config {

// The file of a byte value beside the ini (its path's bytes), or nothing when there is no ini path
// yet or a section or key holds "/" or NUL (the name would leave the inibin folder).
std::optional<std::string> ByteValueFsPath(const std::string& iniFsPath, const Text& section,
                                           const Text& key);

// Creates the inibin folder (one level) and replaces the file's content atomically.
bool WriteByteValue(const std::string& fsPath, const std::string& bytes);

// The file's content; nothing for a missing, unreadable or empty file.
std::optional<std::string> ReadByteValue(const std::string& fsPath);

}  // namespace config
