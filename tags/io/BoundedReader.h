#pragma once
// Bounded access to outside files. Every length a tag declares is checked against the bytes that are
// really there: a truncated or hostile file never reads out of range, never makes us allocate more
// than the file holds, and never makes a walk loop.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tags {

// The most bytes of one tag, or of one structure of it, that a reader loads into memory: 256 MiB,
// what the 28-bit size of an ID3v2 tag can state. A larger claim is refused before anything is
// allocated: a reader passes it over, a writer leaves the file as it is. Each parser's header
// states its own bound.
inline constexpr std::uint64_t kMaxLoadedTagBytes = std::uint64_t{1} << 28;

// A file opened for reading. Reads past its end come back short, never padded. Only regular files
// have content: anything else (a folder, a FIFO, a device) reads as empty.
class BoundedFile {
public:
    explicit BoundedFile(const std::string& fsPath);
    // A regular file of the given size that another owner holds open (a rewrite's old file): read
    // through its descriptor, which stays open.
    BoundedFile(int borrowedFd, std::uint64_t size);
    ~BoundedFile();
    BoundedFile(const BoundedFile&) = delete;
    BoundedFile& operator=(const BoundedFile&) = delete;

    bool isOpen() const { return fd_ >= 0; }
    bool isRegular() const;
    std::uint64_t size() const;

    // Up to `length` bytes from `offset`; fewer (or none) where the file ends earlier. Reads of
    // at most kSmallRead bytes need no size query: a short read tells where the file ends, which
    // saves a system call for the many small reads of tag headers.
    std::string ReadAt(std::uint64_t offset, std::uint64_t length) const;
    // As above, into `buffer`, which holds at least `length` bytes; returns how many were read.
    std::size_t ReadAt(std::uint64_t offset, char* buffer, std::size_t length) const;
    // The last `length` bytes, or the whole file when it is shorter.
    std::string ReadTail(std::uint64_t length) const;
    // The first kHeadSize bytes (fewer in a shorter file), read once: the tag reader and the
    // stream reader of one file share them.
    const std::string& Head() const;

    static constexpr std::uint64_t kSmallRead = 65536;
    // One read takes the ID3v2 header and most whole tags, and the first audio frames after them.
    static constexpr std::uint64_t kHeadSize = 16384;

private:
    std::size_t ReadExactly(std::uint64_t offset, char* buffer, std::size_t length) const;

    void Stat() const;

    int fd_ = -1;
    bool ownsFd_ = true;
    mutable std::optional<std::uint64_t> size_;  // known after a stat or a short read
    mutable std::optional<bool> regular_;
    mutable std::optional<std::string> head_;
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
    // Inline: the tag walks read thousands of these a second.
    std::optional<std::uint8_t> U8() { return Narrow<std::uint8_t>(Number(1, true)); }
    std::optional<std::uint32_t> U16Be() { return Narrow<std::uint32_t>(Number(2, true)); }
    std::optional<std::uint32_t> U24Be() { return Narrow<std::uint32_t>(Number(3, true)); }
    std::optional<std::uint32_t> U32Be() { return Narrow<std::uint32_t>(Number(4, true)); }
    std::optional<std::uint32_t> U16Le() { return Narrow<std::uint32_t>(Number(2, false)); }
    std::optional<std::uint32_t> U32Le() { return Narrow<std::uint32_t>(Number(4, false)); }
    std::optional<std::uint64_t> U64Le() { return Number(8, false); }
    std::optional<std::string_view> Bytes(std::size_t count);
    // Everything from the position to the end; the cursor moves to the end.
    std::string_view Rest();

private:
    std::optional<std::uint64_t> Number(std::size_t width, bool bigEndian)
    {
        if (width > remaining())
            return std::nullopt;
        std::uint64_t value = 0;
        for (std::size_t i = 0; i < width; ++i)
            value = (value << 8) | static_cast<unsigned char>(bytes_[pos_ + (bigEndian ? i : width - 1 - i)]);
        pos_ += width;
        return value;
    }

    template <typename T>
    static std::optional<T> Narrow(std::optional<std::uint64_t> value)
    {
        if (!value)
            return std::nullopt;
        return static_cast<T>(*value);
    }

    std::string_view bytes_;
    std::size_t pos_ = 0;
};

}  // namespace tags
