#include "tags/id3v2/Id3v2Frames.h"

#include "tags/id3v2/Id3v22Ids.h"
#include "tags/io/BoundedReader.h"

namespace tags::id3v2 {

namespace {

bool IsIdChar(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool IsValidId(std::string_view id)
{
    for (char c : id)
        if (!IsIdChar(c))
            return false;
    return !id.empty();
}

// Skips the extended header of versions 2.3 and 2.4; false when it does not fit.
bool SkipExtendedHeader(const Header& header, BoundedReader& in)
{
    auto size = in.U32Be();
    if (!size)
        return false;
    if (header.major == 3)
        return in.Skip(*size);                         // 2.3 counts the bytes after the size field
    const std::uint32_t total = FromSynchsafe(*size);  // 2.4 counts the whole extended header
    return total >= 4 && in.Skip(total - 4);
}

// Version 2.2: no flags; the id and, for pictures, the payload are translated.
bool ReadV22Frame(BoundedReader& in, ParsedTag& tag)
{
    auto id = in.Bytes(3);
    if (!id || !IsValidId(*id))
        return false;
    auto size = in.U24Be();
    if (!size)
        return false;
    auto payload = in.Bytes(*size);
    if (!payload)
        return false;
    Frame frame;
    frame.id = V23IdOfV22(*id);
    if (frame.id.empty() || *size == 0) {
        tag.complete = tag.complete && *size == 0;  // a frame 2.3 cannot express is given up
        return true;
    }
    frame.body = frame.id == "APIC" ? PicToApic(*payload) : std::string(*payload);
    tag.frames.push_back(std::move(frame));
    return true;
}

bool ReadV23Frame(BoundedReader& in, ParsedTag& tag)
{
    auto id = in.Bytes(4);
    if (!id || !IsValidId(*id))
        return false;
    auto size = in.U32Be();
    auto flags = in.U16Be();
    if (!size || !flags)
        return false;
    auto body = in.Bytes(*size);
    if (!body)
        return false;  // runs past the tag end: nothing from beyond enters the frame list
    if (*size == 0)
        return true;  // an empty frame carries nothing
    Frame frame;
    frame.id = std::string(*id);
    frame.flags = static_cast<std::uint16_t>(*flags);
    frame.body = std::string(*body);
    const bool compressed = *flags & 0x0080, encrypted = *flags & 0x0040, grouped = *flags & 0x0020;
    frame.contentOffset = (compressed ? 4 : 0) + (encrypted ? 1 : 0) + (grouped ? 1 : 0);
    frame.opaque = compressed || encrypted;
    if (frame.contentOffset > frame.body.size())
        return true;  // its announced extra bytes do not fit: a broken frame is left out
    tag.frames.push_back(std::move(frame));
    return true;
}

// Version 2.4: the size is in 7-bit groups (some writers put a plain size here; a size byte with
// its top bit set can only be plain), and the extra bytes and flags are laid out differently.
bool ReadV24Frame(BoundedReader& in, bool tagUnsynchronised, ParsedTag& tag)
{
    auto id = in.Bytes(4);
    if (!id || !IsValidId(*id))
        return false;
    auto raw = in.U32Be();
    auto flags = in.U16Be();
    if (!raw || !flags)
        return false;
    const std::uint32_t size = (*raw & 0x80808080u) ? *raw : FromSynchsafe(*raw);
    auto data = in.Bytes(size);
    if (!data)
        return false;
    if (size == 0)
        return true;

    const unsigned status = *flags >> 8, format = *flags & 0xFF;
    BoundedReader body(*data);
    std::optional<std::uint8_t> group, method;
    std::optional<std::uint32_t> dataLength;
    if (format & 0x40)
        group = body.U8();
    if (format & 0x04)
        method = body.U8();
    if (format & 0x01)
        dataLength = body.U32Be();
    if (((format & 0x40) && !group) || ((format & 0x04) && !method) || ((format & 0x01) && !dataLength))
        return true;  // broken extra bytes: the frame is left out
    const bool compressed = format & 0x08;
    if (compressed && !dataLength) {
        tag.complete = false;  // 2.3 needs the decompressed size, which only this field gives
        return true;
    }
    std::string payload(body.Rest());
    if ((format & 0x02) || tagUnsynchronised)
        payload = RemoveUnsync(payload);

    Frame frame;
    frame.id = std::string(*id);
    frame.flags = static_cast<std::uint16_t>(((status & 0x70) << 9) | (compressed ? 0x80 : 0) |
                                             (method ? 0x40 : 0) | (group ? 0x20 : 0));
    if (compressed) {
        const std::uint32_t inflated = FromSynchsafe(*dataLength);
        for (int shift = 24; shift >= 0; shift -= 8)
            frame.body += static_cast<char>((inflated >> shift) & 0xFF);
    }
    if (method)
        frame.body += static_cast<char>(*method);
    if (group)
        frame.body += static_cast<char>(*group);
    frame.contentOffset = frame.body.size();
    frame.body += payload;
    frame.opaque = compressed || method;
    tag.frames.push_back(std::move(frame));
    return true;
}

}  // namespace

ParsedTag ParseFrames(const Header& header, std::string_view data)
{
    ParsedTag tag;
    if (!header.knownVersion() || header.compressedV22()) {
        tag.complete = false;
        return tag;
    }
    // Versions 2.2 and 2.3 unsynchronise the whole tag; 2.4 does it frame by frame.
    std::string plain;
    if (header.major < 4 && header.unsynchronised()) {
        plain = RemoveUnsync(data);
        data = plain;
    }
    BoundedReader in(data);
    if (header.extendedHeader() && !SkipExtendedHeader(header, in))
        return tag;

    // Each step consumes a whole frame header, so the walk always advances and ends at the tag
    // end, at padding, or at the first header that does not fit.
    while (!in.atEnd()) {
        if (tag.frames.size() >= kMaxFrames) {
            tag.complete = false;
            break;
        }
        bool more = false;
        if (header.major == 2)
            more = ReadV22Frame(in, tag);
        else if (header.major == 3)
            more = ReadV23Frame(in, tag);
        else
            more = ReadV24Frame(in, header.unsynchronised(), tag);
        if (!more)
            break;
    }
    return tag;
}

std::string SerializeFrame(const Frame& frame)
{
    std::string out = frame.id.substr(0, 4);
    const auto size = static_cast<std::uint32_t>(frame.body.size());
    for (int shift = 24; shift >= 0; shift -= 8)
        out += static_cast<char>((size >> shift) & 0xFF);
    out += static_cast<char>(frame.flags >> 8);
    out += static_cast<char>(frame.flags & 0xFF);
    out += frame.body;
    return out;
}

}  // namespace tags::id3v2
