#pragma once
// Files as the text services read them: whole files, existence, and an in-memory text read line
// by line (what the readers hand to the file searches and the extraction rules). A path is one
// the user typed or one shown for a real name: a folder or file named in GBK is found by how it
// shows (core/files/TypedPathBytes.h).

#include "core/text/Text.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

// True when a file or folder exists at the path; false for an empty path.
bool PathExists(const Text& path);

// The whole contents of a file, or nothing when it cannot be read or is not a regular file (a
// FIFO or a device is never waited on).
std::optional<std::string> ReadWholeFile(const Text& path);

// A text held in memory and read line by line from a current offset.
class LineFile {
public:
    explicit LineFile(Text contents) : contents_(std::move(contents)) {}

    // The whole file; nothing when it cannot be read.
    static std::unique_ptr<LineFile> Open(const Text& path);

    bool AtEnd() const { return offset_ >= contents_.size(); }
    int64_t Offset() const { return static_cast<int64_t>(offset_); }
    void Seek(int64_t offset);

    // The next line without its line break (LF or CR LF); false at the end of the file.
    bool ReadLine(Text& line);

    const Text& contents() const { return contents_; }

private:
    Text contents_;
    size_t offset_ = 0;
};
