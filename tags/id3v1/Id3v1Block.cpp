#include "tags/id3v1/Id3v1Block.h"

#include "core/text/CharLength.h"
#include "tags/io/TagText.h"

namespace tags::id3v1 {

namespace {

Text ReadField(std::string_view block, std::size_t offset, std::size_t width)
{
    std::string_view field = block.substr(offset, width);
    field = field.substr(0, field.find('\0'));
    return TrimBlanks(DecodeSingleByteText(field));
}

void PutField(std::string& block, std::size_t offset, std::size_t width, const Text& text)
{
    // A double-byte character that the width would cut in half is left out whole.
    const std::size_t length = CutAtCharBoundary(text.view(), width);
    block.replace(offset, length, text.bytes(), 0, length);
}

// Full-width forms of ASCII (GBK A3 A1 to A3 FE) and the full-width space as ASCII.
std::string NarrowAscii(std::string_view b)
{
    std::string out;
    ForEachChar(b, [&](std::size_t i, std::size_t length) {
        const auto c = static_cast<unsigned char>(b[i]);
        const auto next = length == 2 ? static_cast<unsigned char>(b[i + 1]) : 0;
        if (length == 1 && c < 0x80)
            out += b[i];
        else if (c == 0xA3 && next >= 0xA1 && next <= 0xFE)
            out += static_cast<char>(next - 0x80);
        else if (c == 0xA1 && next == 0xA1)
            out += ' ';
        else
            out += "\x01";  // any other character ends a number
    });
    return out;
}

}  // namespace

bool IsBlock(std::string_view last128)
{
    return last128.size() == kBlockSize && last128.starts_with("TAG");
}

void ReadBlock(std::string_view block, const GenreList& genreNames, TagRecord& record)
{
    record.title = ReadField(block, 3, 30);
    record.artist = ReadField(block, 33, 30);
    record.album = ReadField(block, 63, 30);
    record.year = ReadField(block, 93, 4);
    const bool hasTrack = block[125] == '\0';
    record.comment = ReadField(block, 97, hasTrack ? 28 : 30);
    if (hasTrack)
        record.track = Text::FromBytes(std::to_string(static_cast<unsigned char>(block[126])));
    const auto genre = static_cast<unsigned char>(block[127]);
    if (genre < kId3v1GenreCodeCount && genre < genreNames.size())
        record.genre = genreNames[genre];
}

std::string BuildBlock(const TagRecord& record)
{
    std::string block(kBlockSize, '\0');
    block.replace(0, 3, "TAG");
    PutField(block, 3, 30, record.title);
    PutField(block, 33, 30, record.artist);
    PutField(block, 63, 30, record.album);
    PutField(block, 93, 4, record.year);
    PutField(block, 97, 28, record.comment);  // byte 125 stays 0 so the track byte counts
    block[126] = static_cast<char>(TrackByte(record.track));
    block[127] = static_cast<char>(GenreByte(record.genre));
    return block;
}

unsigned char TrackByte(const Text& track)
{
    const std::string s = NarrowAscii(track.view());
    std::size_t i = 0;
    while (i < s.size() && s[i] == ' ')
        ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        negative = s[i++] == '-';
    unsigned value = 0;  // kept modulo 256: only the lowest 8 bits are written
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i)
        value = (value * 10 + static_cast<unsigned>(s[i] - '0')) & 0xFF;
    return static_cast<unsigned char>(negative ? (256 - value) & 0xFF : value);
}

unsigned char GenreByte(const Text& genre)
{
    if (genre.empty())
        return kNoGenre;
    const int code = GenreCodeOfName(genre);
    return code < 0 ? kNoGenre : static_cast<unsigned char>(code);
}

}  // namespace tags::id3v1
