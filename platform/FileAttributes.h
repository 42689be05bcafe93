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
// The same for an item known to have no user extended attribute (so no user.DOSATTRIB): its mode
// and name tell them all.
int FileAttributesWithoutStoredWord(uint32_t mode, std::string_view name);

// What SetFileAttributes may change of an item, as it was before: its permission bits and its
// user.DOSATTRIB value (none when it had none).
struct AttributeState {
    uint32_t mode = 0;
    std::optional<std::string> dosAttrib;
};

// Reads the state of the item at `path` (a final symbolic link is followed); 0 or an errno value.
int ReadAttributeState(const std::string& path, AttributeState& state);

// Gives the item exactly the attributes among read-only, hidden, system and archive that
// `attributes` holds. Read-only takes every write bit away; clearing it gives the owner the write
// bit back. Hidden, system and archive go into user.DOSATTRIB (other bits a value there holds
// stay); an item that needs none of them and has no value is left without one, so that a file
// system without extended attributes fails only when one is really asked for. A name that starts
// with "." reads as hidden whatever is set here. Returns 0 or the errno value of the failure.
// A read-only item is made writable for the owner while its extended attribute is written (an
// ordinary user may change it only then), and the mode is set last; a failure leaves the mode.
int SetFileAttributes(const std::string& path, int attributes);

// Puts back a state that ReadAttributeState read (undo); 0 or an errno value.
int RestoreAttributeState(const std::string& path, const AttributeState& state);

// The DOS attribute word of a user.DOSATTRIB value: the "0x.." text of every Samba version, or
// the binary record that follows an empty text. Nothing when the value is neither.
std::optional<uint32_t> ParseDosAttrib(std::string_view value);

}  // namespace platform
