#pragma once
// File attributes in the bits the program's columns and filters use: 1 read-only, 2 hidden,
// 4 system, 16 directory, 32 archive. Read-only is "no write bit"; hidden, system and archive
// come from the extended attribute user.DOSATTRIB as Samba keeps it, and a name that starts with
// "." also reads as hidden.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

enum FileAttributeBits : int {
    kAttributeReadOnly = 1,
    kAttributeHidden = 2,
    kAttributeSystem = 4,
    kAttributeDirectory = 16,
    kAttributeArchive = 32,
};

// The attributes of the item at `path` whose st_mode is `mode` and whose name is `name`.
int ReadFileAttributes(const std::string& path, uint32_t mode, std::string_view name);

// The DOS attribute word of a user.DOSATTRIB value: the "0x.." text of every Samba version, or
// the binary record that follows an empty text. Nothing when the value is neither.
std::optional<uint32_t> ParseDosAttrib(std::string_view value);

}  // namespace platform
