#pragma once
// The parts of a path as text: folder, name, main name and extension; comma lists of values.
//
// Local paths on this system use "/", and FTP paths use "/" as well, so both settings of
// `slashSeparator` split at "/". The flag stays so that callers keep saying which kind of path
// they hold. A "\" typed by the user is turned into "/" where the typed text is read, not here:
// "\" is a valid byte of a Linux file name. Separators and dots are found only at character
// boundaries, and the dot only inside the name part.

#include "core/text/Text.h"

#include <cstdint>
#include <string_view>

// The text before the last separator; empty when there is none.
Text PathFolderPart(const Text& path, bool slashSeparator = false);

// The text after the last separator; the whole path when there is none.
Text PathNamePart(const Text& path, bool slashSeparator = false);

// The name part before its last "."; the whole name part when it has no ".".
Text PathMainName(const Text& path, bool slashSeparator = false);

// The name part after its last ".", in its own letter case; empty when it has no ".".
Text ExtensionOf(const Text& path, bool slashSeparator = false);
// The same bytes, as a view into `path`.
std::string_view ExtensionView(const Text& path);

// Sets mainName and extension as PathMainName and ExtensionOf do.
void SplitNameAndExtension(const Text& path, Text& mainName, Text& extension, bool slashSeparator = false);

// True when one element of the comma-separated list equals the item exactly.
bool CommaListContains(const Text& list, const Text& item);

// True when the directory bit (16) of a file attribute value is set.
bool IsDirectoryAttribute(int64_t attributes);
