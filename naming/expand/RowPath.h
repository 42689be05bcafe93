#pragma once
// The path of the row a rule or an expansion works on: its text, which rules read and compute
// names from, and the real bytes by which the file is opened. The two differ for a local name
// that is not valid UTF-8; for FTP paths only the text counts.

#include "core/text/Text.h"

#include <string>

struct RowPath {
    Text text;
    std::string fs;  // a local item's real bytes; empty: those of the text

    // A path whose text gives its bytes back (typed, or from the settings).
    RowPath(const Text& path) : text(path) {}
    RowPath(Text path, std::string real) : text(std::move(path)), fs(std::move(real)) {}

    std::string FsPath() const { return fs.empty() ? text.ToFsName() : fs; }
};
