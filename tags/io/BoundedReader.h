#pragma once
// Bounded access to outside files. Every length a tag declares is checked against the bytes that are
// really there: a truncated or hostile file never reads out of range, never makes us allocate more
// than the file holds, and never makes a walk loop.

#include "core/text/Text.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tags {

// A regular file opened for reading. Reads past its end come back short, never padded.
class BoundedFile {
public:
    explicit BoundedFile(const Text& path);
    ~BoundedFile();
    BoundedFile(const BoundedFile&) = delete;
    BoundedFile& operator=(const BoundedFile&) = delete;

    bool isOpen() const { return fd_ >= 0; }
    std::uint64_t size() const { return size_; }

    // Up to `length` bytes from `offset`; fewer (or none) where the file ends earlier.
    std::string ReadAt(std::uint64_t offset, std::uint64_t length) const;
    // The last `length` bytes, or the whole file when it is shorter.
    std::string ReadTail(std::uint64_t length) const;

private:
    int fd_ = -1;
    std::uint64_t size_ = 0;
};

// A cursor over bytes already in memory. A read that needs more bytes than remain fails and
// leaves the position where it was.
class BoundedReader {
public:
    explicit BoundedReader(std::string_view bytes) : bytes_(bytes) {}

    std::size_t position() const { return pos_; }
    std::size_t remaining() const { return bytes_.size() - pos_; }
    bool atEnd() const { return pos_ >= bytes_.size(); }

    bool Skip(std::size_t count);
    std::optional<std::uint8_t> U8();
    std::optional<std::uint32_t> U16Be();
    std::optional<std::uint32_t> U24Be();
    std::optional<std::uint32_t> U32Be();
    std::optional<std::string_view> Bytes(std::size_t count);
    // Everything from the position to the end; the cursor moves to the end.
    std::string_view Rest();

private:
    std::optional<std::uint32_t> BigEndian(std::size_t width);

    std::string_view bytes_;
    std::size_t pos_ = 0;
};

}  // namespace tags
