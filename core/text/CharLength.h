#pragma once
// Where a GB18030 character starts and how many bytes it takes, and whether bytes are well-formed
// GB18030, UTF-8 or ASCII. Every loop that steps through Text character by character goes through
// here, so that all of them agree:
//   0x00-0x7F                                   one byte;
//   0x81-0xFE, 0x30-0x39, 0x81-0xFE, 0x30-0x39  four bytes;
//   0x81-0xFE, 0x40-0xFE except 0x7F            two bytes;
//   anything else (0x80, 0xFF, a lead byte without a valid trail, a cut-off sequence) one byte,
//   so that a walk always moves on and never swallows a byte that starts a character.
// CharLengthAt is defined here, header-only, because the code-page converter in platform/, which
// core links against, steps over bad GB18030 input with it too.

#include <string.h>

#include <cstddef>
#include <string_view>

// The byte length (1, 2 or 4) of the character that starts at `i` (< bytes.size()).
inline std::size_t CharLengthAt(std::string_view bytes, std::size_t i)
{
    const auto at = [&](std::size_t k) { return static_cast<unsigned char>(bytes[k]); };
    const auto isLead = [](unsigned char c) { return c >= 0x81 && c <= 0xFE; };
    const auto isDigitTrail = [](unsigned char c) { return c >= 0x30 && c <= 0x39; };
    const std::size_t left = bytes.size() - i;
    if (!isLead(at(i)) || left < 2)
        return 1;
    if (left >= 4 && isDigitTrail(at(i + 1)) && isLead(at(i + 2)) && isDigitTrail(at(i + 3)))
        return 4;
    if (at(i + 1) >= 0x40 && at(i + 1) <= 0xFE && at(i + 1) != 0x7F)
        return 2;
    return 1;
}

// Bytes below '0' are never inside a multi-byte character (every byte after a lead byte is 0x30
// or above): wherever one stands, a character starts. '.', '/' and a space are such bytes, so a
// search for them needs no walk from character to character.
constexpr bool AlwaysStartsCharacter(char byte)
{
    return static_cast<unsigned char>(byte) < 0x30;
}

// The offset of the last `byte` (one that AlwaysStartsCharacter) at or after `from`, or npos.
inline std::size_t LastCharacterByte(std::string_view bytes, std::size_t from, char byte)
{
    if (from >= bytes.size())
        return std::string_view::npos;
    const void* at = ::memrchr(bytes.data() + from, byte, bytes.size() - from);
    return at ? static_cast<std::size_t>(static_cast<const char*>(at) - bytes.data())
              : std::string_view::npos;
}

// Where a cut in Text may fall: only where a character starts (or at the end). Every cut made by
// a character count or a byte count goes through one of the two below, so that no cut ever
// splits a character; a cut that would fall inside one moves to that character's end.

// Tells, for offsets asked in increasing order, whether a character starts there, walking the
// characters once from `from` (which must be a character start).
class CharStarts {
public:
    explicit CharStarts(std::string_view bytes, std::size_t from = 0) : bytes_(bytes), next_(from) {}
    bool At(std::size_t offset) { return AtOrAfter(offset) == offset; }
    // The first character start at or after `offset`, or the size when none is.
    std::size_t AtOrAfter(std::size_t offset)
    {
        while (next_ < offset && next_ < bytes_.size())
            next_ += CharLengthAt(bytes_, next_);
        return next_;
    }

private:
    std::string_view bytes_;
    std::size_t next_;
};

// `offset` when a character starts there (or it is at or past the end: then the size), else the
// end of the character it falls inside.
std::size_t CharBoundaryAtOrAfter(std::string_view bytes, std::size_t offset);

// Whether the bytes at `i` form a character of GB18030 rather than a stray byte.
bool IsWellFormedCharAt(std::string_view bytes, std::size_t i);

// Whether every byte belongs to a well-formed character.
bool IsWellFormedGb18030(std::string_view bytes);

// The same tests for the other forms bytes take: whether every byte is below 0x80 (empty data
// too), and well-formed UTF-8 (no overlong forms, surrogates or code points past U+10FFFF; ASCII
// and empty data are).
bool IsAsciiBytes(std::string_view data);
bool IsWellFormedUtf8(std::string_view data);

// The code point of the UTF-8 character at `at` in well-formed UTF-8, `at` moved past it (bytes
// that end inside a character give what they hold).
char32_t NextUtf8CodePoint(std::string_view bytes, std::size_t& at);

// Calls visit(start, length) for each character in order.
template <typename Visit>
void ForEachChar(std::string_view bytes, Visit&& visit)
{
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t length = CharLengthAt(bytes, i);
        visit(i, length);
        i += length;
    }
}
