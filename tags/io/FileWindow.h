#pragma once
// Reads of a file through one buffered window, for walks over many small structures (FLAC
// metadata blocks, Ogg pages): reads near each other cost one system call, a walk reads only the
// bytes it visits instead of a fixed head, and a small file is read once, whole.

#include "tags/io/BoundedReader.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace tags {

class FileWindow {
public:
    // The first read takes `firstRead` bytes from the start: a small file whole, unless the walk
    // will ask for the size anyway and reads only its first window.
    explicit FileWindow(const BoundedFile& file, std::size_t firstRead = kWholeFile)
        : file_(file), firstRead_(firstRead)
    {
    }

    // Up to `length` bytes from `offset`, fewer where the file ends; valid until the next Read.
    std::string_view Read(std::uint64_t offset, std::size_t length);

    static constexpr std::size_t kSize = 2048;
    static constexpr std::size_t kWholeFile = 8192;

private:
    const BoundedFile& file_;
    std::size_t firstRead_;
    bool started_ = false;
    bool whole_ = false;
    std::uint64_t start_ = 0;
    // Filled by the reads only, never cleared first: clearing costs more than parsing the bytes.
    std::unique_ptr<char[]> window_;
    std::size_t windowSize_ = 0;  // the bytes of window_ read from start_
    std::string large_;           // a read longer than the window
};

}  // namespace tags
