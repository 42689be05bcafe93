#include "support/OggFlacFiles.h"

#include "tags/TagEngine.h"

namespace tagtest {

std::string LittleEndian32(std::uint32_t v)
{
    return {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
            static_cast<char>(v >> 24)};
}

std::string OggPage(std::uint8_t type, std::uint64_t granule, std::uint32_t serial, std::uint32_t sequence,
                    const std::string& lacing, const std::string& body)
{
    std::string page = "OggS";
    page += '\0';
    page += static_cast<char>(type);
    page += LittleEndian32(static_cast<std::uint32_t>(granule)) +
            LittleEndian32(static_cast<std::uint32_t>(granule >> 32));
    page += LittleEndian32(serial) + LittleEndian32(sequence) + std::string(4, '\0');
    page += static_cast<char>(lacing.size());
    page += lacing + body;
    page.replace(22, 4, LittleEndian32(TagEngine::OggCrcUpdate(0, page)));
    return page;
}

std::string LacingOf(std::size_t size)
{
    return std::string(size / 255, '\xFF') + static_cast<char>(size % 255);
}

std::string OggPagesOf(const std::vector<std::string>& packets, std::size_t segmentsPerPage,
                       std::uint32_t serial, std::uint32_t firstSequence)
{
    std::string lacing, body, file;
    bool continued = false;
    const auto flush = [&] {
        file += OggPage(continued ? 1 : 0, 0, serial, firstSequence++, lacing, body);
        continued = static_cast<unsigned char>(lacing.back()) == 255;
        lacing.clear();
        body.clear();
    };
    for (const std::string& packet : packets) {
        const std::string values = LacingOf(packet.size());
        for (std::size_t i = 0; i < values.size(); ++i) {
            lacing += values[i];
            body += packet.substr(i * 255, static_cast<unsigned char>(values[i]));
            if (lacing.size() == segmentsPerPage)
                flush();
        }
    }
    if (!lacing.empty())
        flush();
    return file;
}

std::string VorbisIdPacket(unsigned channels, std::uint32_t sampleRate)
{
    std::string p = "\x01vorbis" + std::string(4, '\0');
    p += static_cast<char>(channels);
    p += LittleEndian32(sampleRate) + LittleEndian32(0) + LittleEndian32(128000) + LittleEndian32(0);
    p += "\xB8\x01";
    return p;
}

std::string VorbisCommentPacket(const std::string& vendor, const std::vector<std::string>& comments)
{
    std::string p = "\x03vorbis" + LittleEndian32(static_cast<std::uint32_t>(vendor.size())) + vendor +
                    LittleEndian32(static_cast<std::uint32_t>(comments.size()));
    for (const auto& c : comments)
        p += LittleEndian32(static_cast<std::uint32_t>(c.size())) + c;
    return p + "\x01";
}

std::string VorbisSetupPacket(std::size_t size)
{
    std::string p = "\x05vorbis";
    for (std::size_t i = p.size(); i < size; ++i)
        p += static_cast<char>(i * 7);
    return p;
}

std::string OggVorbisFile(const std::vector<std::string>& comments, const OggVorbisLayout& layout)
{
    const std::string id = VorbisIdPacket(layout.channels, layout.sampleRate);
    const std::string comment = VorbisCommentPacket("Xiph.Org libVorbis I 20200704", comments);
    const std::string setup = VorbisSetupPacket(600);
    std::string file = OggPage(2, 0, layout.serial, 0, LacingOf(id.size()), id);
    file +=
        OggPage(0, 0, layout.serial, 1, LacingOf(comment.size()) + LacingOf(setup.size()), comment + setup);
    for (int i = 0; i < layout.audioPages; ++i) {
        const bool last = i + 1 == layout.audioPages;
        std::string body;
        for (std::size_t k = 0; k < layout.audioPageSize; ++k)
            body += static_cast<char>((k * 31 + static_cast<std::size_t>(i)) & 0xFF);
        std::string lacing;
        for (std::size_t left = body.size(); left > 0;) {
            const std::size_t packet = std::min<std::size_t>(left, 200);
            lacing += static_cast<char>(packet);
            left -= packet;
        }
        const std::uint64_t granule = layout.lastGranule * static_cast<std::uint64_t>(i + 1) /
                                      static_cast<std::uint64_t>(layout.audioPages);
        file +=
            OggPage(last ? 4 : 0, granule, layout.serial, static_cast<std::uint32_t>(2 + i), lacing, body);
    }
    return file;
}

std::vector<std::string> LeadingOggPages(const std::string& file)
{
    std::vector<std::string> pages;
    std::size_t at = 0;
    while (file.size() - at >= 27 && file.compare(at, 4, "OggS") == 0) {
        const std::size_t segments = static_cast<unsigned char>(file[at + 26]);
        if (file.size() - at < 27 + segments)
            break;
        std::size_t size = 27 + segments;
        for (std::size_t i = 0; i < segments; ++i)
            size += static_cast<unsigned char>(file[at + 27 + i]);
        if (file.size() - at < size)
            break;
        pages.push_back(file.substr(at, size));
        at += size;
    }
    return pages;
}

std::vector<std::string> SplitOggPages(const std::string& file)
{
    auto pages = LeadingOggPages(file);
    std::size_t total = 0;
    for (const auto& page : pages)
        total += page.size();
    return total == file.size() ? pages : std::vector<std::string>();
}

std::size_t OggHeadersEnd(const std::string& file)
{
    std::size_t at = 0;
    int packetsEnded = 0;
    for (const std::string& page : LeadingOggPages(file)) {
        at += page.size();
        const std::size_t segments = static_cast<unsigned char>(page[26]);
        for (std::size_t i = 0; i < segments; ++i)
            packetsEnded += static_cast<unsigned char>(page[27 + i]) < 255;
        if (packetsEnded >= 3)
            return at;
    }
    return 0;
}

std::string WithoutPageNumbers(const std::string& file, std::size_t offset)
{
    std::string rest = file.substr(offset);
    std::size_t at = 0;
    for (const std::string& page : LeadingOggPages(rest)) {
        rest.replace(at + 18, 8, std::string(8, '\0'));
        at += page.size();
    }
    return rest;
}

bool PagesAreConsistent(const std::string& file)
{
    const auto pages = SplitOggPages(file);
    if (pages.empty())
        return false;
    std::uint32_t expected = 0;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        std::string page = pages[i];
        const std::string stored = page.substr(22, 4);
        page.replace(22, 4, std::string(4, '\0'));
        if (LittleEndian32(TagEngine::OggCrcUpdate(0, page)) != stored)
            return false;
        std::uint32_t sequence = 0;
        for (int k = 3; k >= 0; --k)
            sequence = sequence << 8 | static_cast<unsigned char>(page[18 + static_cast<std::size_t>(k)]);
        if (i > 0 && sequence != expected)
            return false;
        expected = sequence + 1;
    }
    return true;
}

std::string FlacStreamInfo(std::uint32_t sampleRate, unsigned channels, unsigned bitsPerSample,
                           std::uint64_t totalSamples)
{
    std::string d = std::string("\x10\x00\x10\x00", 4) + std::string(6, '\x01');
    d += static_cast<char>(sampleRate >> 12);
    d += static_cast<char>(sampleRate >> 4);
    d += static_cast<char>((sampleRate & 0x0F) << 4 | (channels - 1) << 1 | (bitsPerSample - 1) >> 4);
    d += static_cast<char>(((bitsPerSample - 1) & 0x0F) << 4 | ((totalSamples >> 32) & 0x0F));
    for (int shift = 24; shift >= 0; shift -= 8)
        d += static_cast<char>(totalSamples >> shift);
    return d + std::string(16, '\x5A');
}

std::string FlacBlock(std::uint8_t type, bool last, const std::string& data)
{
    const auto n = static_cast<std::uint32_t>(data.size());
    return std::string{static_cast<char>((last ? 0x80 : 0) | type), static_cast<char>(n >> 16),
                       static_cast<char>(n >> 8), static_cast<char>(n)} +
           data;
}

std::string FlacComments(const std::string& vendor, const std::vector<std::string>& comments)
{
    std::string d = LittleEndian32(static_cast<std::uint32_t>(vendor.size())) + vendor +
                    LittleEndian32(static_cast<std::uint32_t>(comments.size()));
    for (const auto& c : comments)
        d += LittleEndian32(static_cast<std::uint32_t>(c.size())) + c;
    return d;
}

bool FlacMetadataEnd(const std::string& file, std::size_t& end)
{
    std::size_t at = 4;
    while (at + 4 <= file.size()) {
        const auto b = [&](std::size_t i) { return static_cast<unsigned char>(file[at + i]); };
        const std::size_t next = at + 4 + (b(1) << 16 | b(2) << 8 | b(3));
        if (next > file.size())
            return false;
        if (b(0) & 0x80) {
            end = next;
            return true;
        }
        at = next;
    }
    return false;
}

std::string FlacAudio(std::size_t size)
{
    std::string audio = "\xFF\xF8";
    for (std::size_t i = audio.size(); i < size; ++i)
        audio += static_cast<char>(i * 13);
    return audio;
}

}  // namespace tagtest
