#pragma once
// A new file being written under a hidden temporary name in the folder where it will live, so
// that it appears under its real name only whole: the caller renames it into place when every
// byte is written (for a file that may already exist, through the duplicate prompt). Until then,
// and when it is abandoned, the temporary file is removed and nothing else is touched.

#include <cstdint>
#include <string>
#include <string_view>

class NewFileInFolder {
public:
    // `folder` must exist (real bytes). The file gets the mode a new file gets (0666 less umask).
    explicit NewFileInFolder(const std::string& folder);
    ~NewFileInFolder();
    NewFileInFolder(const NewFileInFolder&) = delete;
    NewFileInFolder& operator=(const NewFileInFolder&) = delete;

    // False when no file could be made, or when a write failed; every later call then fails too.
    bool ok() const { return error_ == 0 && !path_.empty(); }
    // errno of the first failure, 0 while none.
    int error() const { return error_; }
    const std::string& path() const { return path_; }

    bool Append(std::string_view bytes);
    // Bytes appended so far.
    std::uint64_t size() const { return size_; }
    // Drops what was appended after the first `size` bytes (a piece that could not be read whole).
    bool TruncateTo(std::uint64_t size);
    // Flushes and closes the file; it then waits under its temporary name to be renamed.
    bool Finish();
    // The file has been renamed away: it is no longer removed.
    void Release() { path_.clear(); }

private:
    void Fail(int error);

    int fd_ = -1;
    int error_ = 0;
    std::uint64_t size_ = 0;
    std::string path_;
};
