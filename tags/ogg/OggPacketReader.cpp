#include "tags/ogg/OggPacketReader.h"

namespace tags::ogg {

bool OggPacketReader::CheckPage(const Page& page, bool continuingPacket) const
{
    const PageHeader& header = page.header;
    const bool continued = (header.type & kContinuedPacket) != 0;
    const bool first = (header.type & kFirstPage) != 0;
    if (firstPage_ ? header.sequence != header_.sequence + 1 || continued != continuingPacket || first
                   : !first || continued)
        return false;
    return ChecksumMatches(page);
}

bool OggPacketReader::LoadNextPage(bool continuingPacket)
{
    std::optional<PageHeader> header;
    std::uint64_t pageSize = 0;
    if (mode_ == Mode::Checked) {
        auto page = ReadPage(file_, offset_);
        if (!page || !CheckPage(*page, continuingPacket))
            return false;
        header = page->header;
        pageSize = page->bytes.size();
        checkedPage_ = std::move(page->bytes);
    } else {
        header = ParsePageHeader(window_.Read(offset_, kFixedHeaderSize + kMaxLacingValues));
        if (!header)
            return false;
        pageSize = header->headerSize() + header->bodySize();
    }
    if (firstPage_ && header->serial != firstPage_->serial)
        return false;
    if (!firstPage_) {
        firstPage_ = header;
        firstPageSize_ = pageSize;
    }
    bodyStart_ = offset_ + header->headerSize();
    offset_ += pageSize;
    ++pagesRead_;
    header_ = std::move(*header);
    segment_ = 0;
    bodyOffset_ = 0;
    return true;
}

std::string_view OggPacketReader::BodyBytes(std::size_t from, std::size_t length)
{
    if (mode_ == Mode::Checked)
        return std::string_view(checkedPage_).substr(header_.headerSize() + from, length);
    return window_.Read(bodyStart_ + from, length);
}

std::optional<std::string> OggPacketReader::NextPacket()
{
    if (failed_)
        return std::nullopt;
    std::string packet;
    bool continuing = false;
    for (;;) {
        if (pagesRead_ == 0 || segment_ >= header_.lacing.size()) {
            // Each page read moves forward, so the walk ends with the file.
            if (!LoadNextPage(continuing)) {
                failed_ = true;
                return std::nullopt;
            }
            continue;
        }
        // The packet's segments on this page: up to its end or the page's end.
        std::size_t length = 0;
        bool ends = false;
        while (!ends && segment_ < header_.lacing.size()) {
            const auto value = static_cast<unsigned char>(header_.lacing[segment_++]);
            length += value;
            ends = value < 255;
        }
        const std::string_view bytes = BodyBytes(bodyOffset_, length);
        if (bytes.size() != length || packet.size() + length > kMaxPacketSize) {
            failed_ = true;  // the file ends inside the page, or the packet is beyond belief
            return std::nullopt;
        }
        packet.append(bytes);
        bodyOffset_ += length;
        continuing = true;
        if (ends)
            return packet;
    }
}

}  // namespace tags::ogg
