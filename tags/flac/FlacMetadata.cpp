#include "tags/flac/FlacMetadata.h"

#include <algorithm>

namespace tags::flac {

namespace {

// Small reads go through a window of the file, so a long run of short blocks costs one read per
// window instead of one per block.
class Window {
public:
    explicit Window(const BoundedFile& file) : file_(file), bytes_(file.Head()) {}

    // Up to `length` bytes from `offset`; fewer where the file ends.
    std::string Read(std::uint64_t offset, std::size_t length)
    {
        if (length > kSize)
            return file_.ReadAt(offset, length);
        if (offset < start_ || offset + length > start_ + bytes_.size()) {
            start_ = offset;
            bytes_ = file_.ReadAt(offset, kSize);
        }
        return bytes_.substr(std::min<std::size_t>(static_cast<std::size_t>(offset - start_), bytes_.size()),
                             length);
    }

private:
    static constexpr std::size_t kSize = 65536;
    const BoundedFile& file_;
    std::uint64_t start_ = 0;
    std::string bytes_;
};

}  // namespace

WalkEnd WalkMetadata(const BoundedFile& file, const std::function<bool(std::uint8_t type)>& load,
                     const std::function<bool(Block&&)>& visit)
{
    Window window(file);
    std::uint64_t offset = kMarker.size();
    for (;;) {
        const std::string header = window.Read(offset, kBlockHeaderSize);
        if (header.size() < kBlockHeaderSize)
            return {};  // the file ends without a last block
        Block block;
        block.last = (static_cast<unsigned char>(header[0]) & 0x80) != 0;
        block.type = static_cast<unsigned char>(header[0]) & 0x7F;
        block.length = BoundedReader(std::string_view(header).substr(1)).U24Be().value_or(0);
        block.dataOffset = offset + kBlockHeaderSize;
        offset = block.dataOffset + block.length;
        if (load(block.type))
            block.data = window.Read(block.dataOffset, block.length);
        const bool last = block.last;
        const bool inside = offset <= file.size();
        if (!visit(std::move(block)) || !inside)
            return {};
        if (last)
            return {true, offset};
    }
}

std::string BlockHeader(std::uint8_t type, bool last, std::uint32_t length)
{
    return {static_cast<char>((last ? 0x80 : 0) | (type & 0x7F)), static_cast<char>(length >> 16),
            static_cast<char>(length >> 8), static_cast<char>(length)};
}

}  // namespace tags::flac
