#pragma once
// Reads the version resource (VS_VERSION_INFO) of a program or library in the Portable
// Executable format: the fixed file and product versions, the language of the version
// information and the texts of one string table (ProductName, FileVersion, CompanyName, ...).
//
// The reader trusts nothing in the file. Every offset, size and count is checked against the
// bytes that are really there, and these caps bound the work a hostile file can cause:
// - at most 96 sections and 1024 entries of each resource directory are looked at;
// - the version resource is at most 1 MiB, and its blocks are read four levels deep (root,
//   StringFileInfo, string table, string), the depth the format has;
// - a file is never read whole: only the headers, the resource directories on the way and the
//   version resource itself are read from it.
// A file that is not a PE file, has no version resource or holds a malformed one gives nothing;
// a malformed part after a readable one ends the reading there.
//
// Texts are returned as UTF-8.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

using PeVersionNumber = std::array<std::uint16_t, 4>;  // major, minor, build, revision

struct PeVersionInfo {
    std::optional<PeVersionNumber> fileVersion;     // from VS_FIXEDFILEINFO
    std::optional<PeVersionNumber> productVersion;  // from VS_FIXEDFILEINFO
    // The language and code page of the first VarFileInfo translation, else of the string table.
    std::optional<std::uint16_t> languageId;
    std::uint16_t codePage = 0;
    // The string table of that translation (else the first one), in the file's order.
    std::vector<std::pair<std::string, std::string>> strings;

    // The text of a key ("ProductName"); empty when the table has none.
    std::string Value(std::string_view key) const;
};

// "1.2.3.4".
std::string FormatPeVersion(const PeVersionNumber& version);

// The version information of a file's bytes; nothing when it has none.
std::optional<PeVersionInfo> ParsePeVersionInfo(std::string_view bytes);

// The same, read from a file on disk piece by piece.
std::optional<PeVersionInfo> ReadPeVersionInfo(const std::string& path);

}  // namespace platform
