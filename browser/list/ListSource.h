#pragma once
// One source of a list load: the path as shown (Text) and, for local items, its real bytes on
// the file system, which may not survive the conversion to Text.

#include "core/text/Text.h"

#include <string>

struct ListSource {
    Text path;           // local ("/..." ) or FTP ("ftp:..." in any letter case)
    std::string fsPath;  // the real bytes of a local path; empty: path.ToFsName()

    ListSource() = default;
    explicit ListSource(Text shown, std::string real = {}) : path(std::move(shown)), fsPath(std::move(real))
    {
    }

    std::string FsPath() const { return fsPath.empty() ? path.ToFsName() : fsPath; }
};
