#include "tags/ogg/OggPage.h"

#include "tags/io/LittleEndian.h"
#include "tags/ogg/OggCrc.h"

#include <algorithm>

namespace tags::ogg {

std::uint64_t PageHeader::bodySize() const
{
    std::uint64_t size = 0;
    for (const char value : lacing)
        size += static_cast<unsigned char>(value);
    return size;
}

std::optional<PageHeader> ParsePageHeader(std::string_view bytes)
{
    BoundedReader reader(bytes);
    const auto capture = reader.Bytes(kCapturePattern.size());
    const auto version = reader.U8();
    if (!capture || *capture != kCapturePattern || version != 0)
        return std::nullopt;
    PageHeader header;
    const auto type = reader.U8();
    const auto granule = reader.U64Le();
    const auto serial = reader.U32Le();
    const auto sequence = reader.U32Le();
    const auto checksum = reader.U32Le();
    const auto segments = reader.U8();
    if (!segments)
        return std::nullopt;
    const auto lacing = reader.Bytes(*segments);
    if (!lacing)
        return std::nullopt;
    header.type = *type;
    header.granule = *granule;
    header.serial = *serial;
    header.sequence = *sequence;
    header.checksum = *checksum;
    header.lacing = std::string(*lacing);
    return header;
}

std::optional<Page> ReadPage(const BoundedFile& file, std::uint64_t offset)
{
    const std::string& head = file.Head();
    const std::size_t longestHeader = kFixedHeaderSize + kMaxLacingValues;
    std::string headerBytes =
        offset < head.size() ? head.substr(static_cast<std::size_t>(offset), longestHeader) : std::string();
    if (headerBytes.size() < longestHeader && head.size() == BoundedFile::kHeadSize)
        headerBytes = file.ReadAt(offset, longestHeader);
    auto header = ParsePageHeader(headerBytes);
    if (!header)
        return std::nullopt;
    const std::uint64_t pageSize = header->headerSize() + header->bodySize();
    Page page;
    if (offset + pageSize <= head.size())
        page.bytes = head.substr(static_cast<std::size_t>(offset), static_cast<std::size_t>(pageSize));
    else
        page.bytes = file.ReadAt(offset, pageSize);
    if (page.bytes.size() != pageSize)
        return std::nullopt;
    page.header = std::move(*header);
    return page;
}

std::uint32_t PageChecksum(std::string_view page)
{
    if (page.size() < kFixedHeaderSize)
        return 0;
    static constexpr char kZeroChecksum[4] = {};
    std::uint32_t crc = CrcUpdate(0, page.substr(0, kChecksumOffset));
    crc = CrcUpdate(crc, std::string_view(kZeroChecksum, 4));
    return CrcUpdate(crc, page.substr(kChecksumOffset + 4));
}

bool ChecksumMatches(const Page& page)
{
    return PageChecksum(page.bytes) == page.header.checksum;
}

void Renumber(Page& page, std::uint32_t sequence)
{
    page.header.sequence = sequence;
    PutLe(page.bytes, kSequenceOffset, sequence, 4);
    page.header.checksum = PageChecksum(page.bytes);
    PutLe(page.bytes, kChecksumOffset, page.header.checksum, 4);
}

namespace {

std::string MakePage(std::uint8_t type, std::uint64_t granule, std::uint32_t serial, std::uint32_t sequence,
                     std::string_view lacing, std::string_view body)
{
    std::string page(kCapturePattern);
    page += '\0';
    page += static_cast<char>(type);
    AppendLe(page, granule, 8);
    AppendLe(page, serial, 4);
    AppendLe(page, sequence, 4);
    AppendLe(page, 0, 4);
    page += static_cast<char>(lacing.size());
    page += lacing;
    page += body;
    PutLe(page, kChecksumOffset, PageChecksum(page), 4);
    return page;
}

}  // namespace

std::vector<std::string> PagesOfHeaderPackets(const std::vector<std::string>& packets, std::uint32_t serial,
                                              std::uint32_t firstSequence)
{
    // Each segment: its lacing value, where its bytes start, and whether a packet ends with it.
    struct Segment {
        unsigned char value;
        std::size_t packet, start;
    };
    std::vector<Segment> segments;
    for (std::size_t p = 0; p < packets.size(); ++p) {
        const std::size_t size = packets[p].size();
        for (std::size_t start = 0;; start += 255) {
            const std::size_t left = size - start;
            segments.push_back({static_cast<unsigned char>(left >= 255 ? 255 : left), p, start});
            if (left < 255)
                break;
        }
    }
    std::vector<std::string> pages;
    bool continued = false;
    for (std::size_t first = 0; first < segments.size(); first += kMaxLacingValues) {
        const std::size_t last = std::min(segments.size(), first + kMaxLacingValues);
        std::string lacing, body;
        bool packetEnds = false;
        for (std::size_t s = first; s < last; ++s) {
            const Segment& segment = segments[s];
            lacing += static_cast<char>(segment.value);
            body.append(packets[segment.packet], segment.start, segment.value);
            packetEnds = packetEnds || segment.value < 255;
        }
        pages.push_back(MakePage(continued ? kContinuedPacket : 0, packetEnds ? 0 : kNoGranule, serial,
                                 firstSequence + static_cast<std::uint32_t>(pages.size()), lacing, body));
        continued = segments[last - 1].value == 255;
    }
    return pages;
}

}  // namespace tags::ogg
