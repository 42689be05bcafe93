#pragma once
// Hand-made Ogg Vorbis and FLAC files for tests that read tags: just the structure the tag code looks at,
// with stand-in bytes where audio would be.

#include <cstdint>
#include <string>
#include <vector>

namespace tagtest {

std::string LittleEndian32(std::uint32_t value);

// One Ogg page with the given lacing values and body, its checksum computed.
std::string OggPage(std::uint8_t type, std::uint64_t granule, std::uint32_t serial, std::uint32_t sequence,
                    const std::string& lacing, const std::string& body);
// The lacing values of one whole packet of `size` bytes.
std::string LacingOf(std::size_t size);

std::string VorbisIdPacket(unsigned channels, std::uint32_t sampleRate);
std::string VorbisCommentPacket(const std::string& vendor, const std::vector<std::string>& comments);
std::string VorbisSetupPacket(std::size_t size);

// Packets laid out on pages of at most `segmentsPerPage` lacing values, as another program may
// split them.
std::string OggPagesOf(const std::vector<std::string>& packets, std::size_t segmentsPerPage,
                       std::uint32_t serial, std::uint32_t firstSequence);

struct OggVorbisLayout {
    unsigned channels = 2;
    std::uint32_t sampleRate = 44100;
    std::uint32_t serial = 0x1234;
    int audioPages = 3;
    std::size_t audioPageSize = 3000;
    std::uint64_t lastGranule = 9261000;
};
// Identification page; comment and setup on the second page; audio pages, the last one flagged.
std::string OggVorbisFile(const std::vector<std::string>& comments, const OggVorbisLayout& layout = {});

// The pages from the start, as far as the bytes divide into pages.
std::vector<std::string> LeadingOggPages(const std::string& file);
// The pages of a whole Ogg file, split; empty when the bytes do not divide into pages.
std::vector<std::string> SplitOggPages(const std::string& file);
// Where the audio pages start: after the page on which the third packet ends; 0 when there is none.
std::size_t OggHeadersEnd(const std::string& file);
// The bytes from `offset` on with the sequence number and checksum of each page blanked, as far as
// they divide into pages.
std::string WithoutPageNumbers(const std::string& file, std::size_t offset);
// Whether every page's checksum is right and the sequence numbers of each stream run on.
bool PagesAreConsistent(const std::string& file);

std::string FlacStreamInfo(std::uint32_t sampleRate, unsigned channels, unsigned bitsPerSample,
                           std::uint64_t totalSamples);
std::string FlacBlock(std::uint8_t type, bool last, const std::string& data);
std::string FlacComments(const std::string& vendor, const std::vector<std::string>& comments);
// Where the audio starts: after the block flagged last; false when the blocks run past the end.
bool FlacMetadataEnd(const std::string& file, std::size_t& end);
// Stand-in audio: a frame sync code and a run of bytes.
std::string FlacAudio(std::size_t size);

}  // namespace tagtest
