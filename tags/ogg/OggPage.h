#pragma once
// Ogg pages: the header as read from a file, whole pages read within the file's bounds, and new
// pages made from packets with fresh checksums.

#include "tags/io/BoundedReader.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tags::ogg {

inline constexpr std::string_view kCapturePattern = "OggS";
inline constexpr std::size_t kFixedHeaderSize = 27;
inline constexpr std::size_t kChecksumOffset = 22;
inline constexpr std::size_t kSequenceOffset = 18;
inline constexpr std::size_t kMaxLacingValues = 255;

enum PageType : std::uint8_t { kContinuedPacket = 1, kFirstPage = 2, kLastPage = 4 };

// A granule position for a page on which no packet ends.
inline constexpr std::uint64_t kNoGranule = ~std::uint64_t{0};

struct PageHeader {
    std::uint8_t type = 0;
    std::uint64_t granule = 0;
    std::uint32_t serial = 0;
    std::uint32_t sequence = 0;
    std::uint32_t checksum = 0;
    std::string lacing;  // one byte per segment

    std::size_t headerSize() const { return kFixedHeaderSize + lacing.size(); }
    std::uint64_t bodySize() const;
};

// The header at the start of `bytes` when they hold the capture pattern, version 0 and the whole
// lacing table.
std::optional<PageHeader> ParsePageHeader(std::string_view bytes);

struct Page {
    PageHeader header;
    std::string bytes;  // the whole page, header included
    std::string_view body() const { return std::string_view(bytes).substr(header.headerSize()); }
};

// The page at `offset`; nothing when there is none or the file ends inside it.
std::optional<Page> ReadPage(const BoundedFile& file, std::uint64_t offset);

// The checksum of a whole page, its checksum field counted as zero.
std::uint32_t PageChecksum(std::string_view page);
bool ChecksumMatches(const Page& page);
// Sets the page's sequence number and, to match, its checksum.
void Renumber(Page& page, std::uint32_t sequence);

// Packets laid out on new pages of one stream, numbered from `firstSequence`: at most 255 lacing
// values a page, the last packet ending its page. A page on which a packet ends has the granule
// position 0 (these are header packets), any other page kNoGranule.
std::vector<std::string> PagesOfHeaderPackets(const std::vector<std::string>& packets, std::uint32_t serial,
                                              std::uint32_t firstSequence);

}  // namespace tags::ogg
