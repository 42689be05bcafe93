#include "tags/ogg/OggPacketReader.h"

namespace tags::ogg {

bool OggPacketReader::LoadNextPage(bool continuingPacket)
{
    auto page = ReadPage(file_, offset_);
    if (!page)
        return false;
    const PageHeader& header = page->header;
    if (firstPage_) {
        if (header.serial != firstPage_->serial)
            return false;
        if (mode_ == Mode::Checked &&
            (header.sequence != page_.header.sequence + 1 ||
             ((header.type & kContinuedPacket) != 0) != continuingPacket || (header.type & kFirstPage)))
            return false;
    } else if (mode_ == Mode::Checked && (!(header.type & kFirstPage) || (header.type & kContinuedPacket))) {
        return false;
    }
    if (mode_ == Mode::Checked && !ChecksumMatches(*page))
        return false;
    if (!firstPage_) {
        firstPage_ = header;
        firstPageSize_ = page->bytes.size();
    }
    offset_ += page->bytes.size();
    ++pagesRead_;
    page_ = std::move(*page);
    segment_ = 0;
    bodyOffset_ = 0;
    return true;
}

std::optional<std::string> OggPacketReader::NextPacket()
{
    if (failed_)
        return std::nullopt;
    std::string packet;
    bool continuing = false;
    for (;;) {
        if (pagesRead_ == 0 || segment_ >= page_.header.lacing.size()) {
            // A packet cannot be larger than the file, and each page read moves forward, so the
            // walk ends with the file.
            if (!LoadNextPage(continuing)) {
                failed_ = true;
                return std::nullopt;
            }
            if (page_.header.lacing.empty())
                continue;
        }
        const std::string_view body = page_.body();
        const auto value = static_cast<unsigned char>(page_.header.lacing[segment_++]);
        packet.append(body.substr(bodyOffset_, value));
        bodyOffset_ += value;
        continuing = true;
        if (value < 255)
            return packet;
    }
}

}  // namespace tags::ogg
