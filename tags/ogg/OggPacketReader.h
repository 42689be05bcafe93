#pragma once
// The packets at the start of an Ogg file, put together across pages. Only the stream of the
// first page is followed. The lenient mode, used for reading tags, reads only the bytes of the
// packets asked for. In the checked mode, used before a rewrite, every page must be whole and
// carry a right checksum, the next sequence number and a continuation flag that matches the
// packet before it; otherwise the reader stops, as it does at a page of another stream.
//
// Bounds: a packet is put together from the pages the file holds, and at most kMaxPacketSize
// bytes of it: a longer one ends the reading as damage does. A page is at most 27 + 255 + 255 x
// 255 bytes by its format.

#include "tags/io/FileWindow.h"
#include "tags/ogg/OggPage.h"

#include <optional>
#include <string>

namespace tags::ogg {

inline constexpr std::uint64_t kMaxPacketSize = kMaxLoadedTagBytes;

class OggPacketReader {
public:
    enum class Mode { Lenient, Checked };
    OggPacketReader(const BoundedFile& file, Mode mode) : file_(file), window_(file), mode_(mode) {}

    bool StartsWithCapturePattern() { return window_.Read(0, kCapturePattern.size()) == kCapturePattern; }

    // The next whole packet; nothing at the end of the stream or where the pages are damaged.
    std::optional<std::string> NextPacket();

    // The first page, once a packet has been asked for.
    const std::optional<PageHeader>& firstPage() const { return firstPage_; }
    std::uint64_t firstPageSize() const { return firstPageSize_; }
    // The window the pages were read through, for further reads of the same file.
    FileWindow& window() { return window_; }
    // Pages read so far, and the file offset after the last of them.
    int pagesRead() const { return pagesRead_; }
    std::uint64_t pagesEnd() const { return offset_; }
    // Whether the last page read holds segments after the last packet returned.
    bool pageHasMoreSegments() const { return segment_ < header_.lacing.size(); }

private:
    bool LoadNextPage(bool continuingPacket);
    bool CheckPage(const Page& page, bool continuingPacket) const;
    std::string_view BodyBytes(std::size_t from, std::size_t length);

    const BoundedFile& file_;
    FileWindow window_;
    Mode mode_;
    std::optional<PageHeader> firstPage_;
    std::uint64_t firstPageSize_ = 0;
    PageHeader header_;
    std::string checkedPage_;      // the whole page, in the checked mode
    std::uint64_t bodyStart_ = 0;  // where the page's body starts in the file
    std::size_t segment_ = 0;      // next lacing value of the page
    std::size_t bodyOffset_ = 0;   // where that segment's bytes start in the body
    std::uint64_t offset_ = 0;
    int pagesRead_ = 0;
    bool failed_ = false;
};

}  // namespace tags::ogg
