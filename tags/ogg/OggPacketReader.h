#pragma once
// The packets at the start of an Ogg file, put together across pages. Only the stream of the
// first page is followed. In the checked mode, used before a rewrite, every page must carry a
// right checksum, the next sequence number and a continuation flag that matches the packet
// before it; otherwise the reader stops, as it does at a page of another stream.

#include "tags/ogg/OggPage.h"

#include <optional>
#include <string>

namespace tags::ogg {

class OggPacketReader {
public:
    enum class Mode { Lenient, Checked };
    OggPacketReader(const BoundedFile& file, Mode mode) : file_(file), mode_(mode) {}

    // The next whole packet; nothing at the end of the stream or where the pages are damaged.
    std::optional<std::string> NextPacket();

    // The first page, once a packet has been asked for.
    const std::optional<PageHeader>& firstPage() const { return firstPage_; }
    std::uint64_t firstPageSize() const { return firstPageSize_; }
    // Pages read so far, and the file offset after the last of them.
    int pagesRead() const { return pagesRead_; }
    std::uint64_t pagesEnd() const { return offset_; }
    // Whether the last page read holds segments after the last packet returned.
    bool pageHasMoreSegments() const { return segment_ < page_.header.lacing.size(); }
    bool failed() const { return failed_; }

private:
    bool LoadNextPage(bool continuingPacket);

    const BoundedFile& file_;
    Mode mode_;
    std::optional<PageHeader> firstPage_;
    std::uint64_t firstPageSize_ = 0;
    Page page_;
    std::size_t segment_ = 0;     // next lacing value of the page
    std::size_t bodyOffset_ = 0;  // where that segment's bytes start in the body
    std::uint64_t offset_ = 0;
    int pagesRead_ = 0;
    bool failed_ = false;
};

}  // namespace tags::ogg
