#include "tags/flac/FlacMetadata.h"

#include "tags/io/FileWindow.h"

namespace tags::flac {

WalkEnd WalkMetadata(const BoundedFile& file, const std::function<bool(std::uint8_t type)>& load,
                     const std::function<bool(Block&&)>& visit)
{
    // Every walk checks its blocks against the file's size, so a small first read serves best.
    FileWindow window(file, FileWindow::kSize);
    if (window.Read(0, kMarker.size()) != kMarker)
        return {};
    std::uint64_t offset = kMarker.size();
    for (;;) {
        const std::string_view header = window.Read(offset, kBlockHeaderSize);
        if (header.size() < kBlockHeaderSize)
            return {true};  // the file ends without a last block
        Block block;
        block.last = (static_cast<unsigned char>(header[0]) & 0x80) != 0;
        block.type = static_cast<unsigned char>(header[0]) & 0x7F;
        block.length = BoundedReader(header.substr(1)).U24Be().value_or(0);
        block.dataOffset = offset + kBlockHeaderSize;
        offset = block.dataOffset + block.length;
        // A length past the file's end is damage (or a walk gone astray inside another block's
        // data): what it claims is never read.
        if (offset > file.size())
            return {true};
        if (load(block.type))
            block.data = std::string(window.Read(block.dataOffset, block.length));
        const bool last = block.last;
        if (!visit(std::move(block)))
            return {true};
        if (last)
            return {true, true, offset};
    }
}

std::string BlockHeader(std::uint8_t type, bool last, std::uint32_t length)
{
    return {static_cast<char>((last ? 0x80 : 0) | (type & 0x7F)), static_cast<char>(length >> 16),
            static_cast<char>(length >> 8), static_cast<char>(length)};
}

}  // namespace tags::flac
