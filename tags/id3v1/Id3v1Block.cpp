#include "tags/id3v1/Id3v1Block.h"

#include "core/text/CharLength.h"
#include "tags/io/TagText.h"

#include <span>

namespace tags::id3v1 {

namespace {

// The length of a UTF-8 text without a last character that the field's width cut short, when it
// ends in one; else the whole length.
std::size_t WithoutCutCharacter(std::string_view bytes)
{
    std::size_t lead = bytes.size();
    while (lead > 0 && bytes.size() - lead < 3 &&
           (static_cast<unsigned char>(bytes[lead - 1]) & 0xC0) == 0x80)
        --lead;
    if (lead == 0)
        return bytes.size();
    const auto c = static_cast<unsigned char>(bytes[--lead]);
    const std::size_t needed = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    return needed > bytes.size() - lead ? lead : bytes.size();
}

bool HasLongUtf8Sequence(std::string_view utf8)
{
    for (unsigned char c : utf8)
        if (c >= 0xE0)
            return true;
    return false;
}

// A text field's bytes up to its first zero byte, and how they read as UTF-8.
struct RawField {
    std::string_view bytes;
    std::string_view utf8;  // without a character the field's width cut short
    bool nonAscii = false;
    bool wellFormedUtf8 = false;
};

RawField TakeField(std::string_view block, std::size_t offset, std::size_t width)
{
    std::string_view field = block.substr(offset, width);
    const std::size_t end = field.find('\0');
    RawField raw;
    raw.bytes = field.substr(0, end);
    raw.nonAscii = !IsAsciiOnly(raw.bytes);
    if (raw.nonAscii) {
        // Only a field that fills its width can have lost the end of its last character.
        raw.utf8 =
            end == std::string_view::npos ? raw.bytes.substr(0, WithoutCutCharacter(raw.bytes)) : raw.bytes;
        raw.wellFormedUtf8 = IsWellFormedUtf8(raw.utf8);
    }
    return raw;
}

// Whether the block's texts are UTF-8, as other programs write them: every field beyond ASCII
// is well-formed UTF-8 and at least one of them cannot be GBK or holds a character of three or
// four bytes. Texts of two-byte UTF-8 characters alone are always valid GBK too (the program's
// own "未知" is such a pair), so they alone leave the block GBK.
bool IsUtf8Block(std::span<const RawField> fields)
{
    bool evidence = false;
    for (const RawField& field : fields) {
        if (!field.nonAscii)
            continue;
        if (!field.wellFormedUtf8)
            return false;
        evidence = evidence || HasLongUtf8Sequence(field.utf8) || !IsWellFormedGb18030(field.bytes);
    }
    return evidence;
}

Text DecodeField(const RawField& field, bool utf8Block)
{
    if (!field.nonAscii)
        return TrimBlanks(Text::FromBytes(field.bytes.data(), field.bytes.size()));
    if (utf8Block)
        return TrimBlanks(Text::FromUtf8(field.utf8));
    return TrimBlanks(DecodeSingleByteText(field.bytes));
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
    const bool hasTrack = block[125] == '\0';
    const RawField fields[] = {TakeField(block, 3, 30), TakeField(block, 33, 30), TakeField(block, 63, 30),
                               TakeField(block, 93, 4), TakeField(block, 97, hasTrack ? 28 : 30)};
    const bool utf8 = IsUtf8Block(fields);
    Text* texts[] = {&record.title, &record.artist, &record.album, &record.year, &record.comment};
    for (std::size_t i = 0; i < std::size(fields); ++i)
        *texts[i] = DecodeField(fields[i], utf8);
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
