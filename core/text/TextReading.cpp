#include "core/text/TextReading.h"

#include "core/text/CharCategory.h"
#include "core/text/CharLength.h"
#include "core/text/EncodingDetect.h"
#include "core/text/Gb2312Chars.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

struct DecodedChar {
    char32_t code;
    CharCategory cls;
};

// The characters of well-formed UTF-8.
std::vector<DecodedChar> DecodeWellFormedUtf8(std::string_view bytes)
{
    std::vector<DecodedChar> chars;
    chars.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t code = length == 1   ? lead
                        : length == 2 ? lead & 0x1F
                        : length == 3 ? lead & 0x0F
                                      : lead & 0x07;
        for (std::size_t k = 1; k < length && i + k < bytes.size(); ++k)
            code = (code << 6) | (static_cast<unsigned char>(bytes[i + k]) & 0x3F);
        chars.push_back({code, ClassifyChar(code)});
        i += length;
    }
    return chars;
}

bool IsWordLetter(const CharCategory& c)
{
    return c.kind == CharKind::Letter || c.kind == CharKind::AsciiLetter;
}

// One word: the characters between separators.
bool WordIsImplausible(const DecodedChar* word, std::size_t size, bool textHasDigit)
{
    std::uint16_t script = 0;
    bool onlySymbols = true;
    for (std::size_t i = 0; i < size; ++i) {
        const CharCategory& c = word[i].cls;
        // Only signs of the two-byte range, where GBK characters land: an emoji stands alone well.
        onlySymbols = onlySymbols && c.kind == CharKind::Symbol && word[i].code < 0x800;
        if (c.kind == CharKind::Letter) {
            if (script != 0 && script != c.script)
                return true;
            script = c.script;
        } else if (c.kind == CharKind::Mark) {
            if (i == 0)
                return true;
            const CharCategory& before = word[i - 1].cls;
            if (before.kind != CharKind::Mark &&
                (!IsWordLetter(before) || !MarkFitsBase(word[i].code, c, before)))
                return true;
        } else if (c.kind == CharKind::Symbol) {
            const auto isWordChar = [](const CharCategory& n) {
                return IsWordLetter(n) || n.kind == CharKind::Mark;
            };
            if ((i > 0 && isWordChar(word[i - 1].cls)) || (i + 1 < size && isWordChar(word[i + 1].cls)))
                return true;
        }
    }
    // A sign alone, with no number it could go with: "¥" is 楼 in GBK.
    return onlySymbols && !textHasDigit;
}

bool IsImplausible(const std::vector<DecodedChar>& chars)
{
    const bool hasDigit = std::any_of(chars.begin(), chars.end(),
                                      [](const DecodedChar& c) { return c.code >= '0' && c.code <= '9'; });
    std::size_t start = 0;
    for (std::size_t i = 0; i <= chars.size(); ++i) {
        if (i < chars.size() && chars[i].cls.kind == CharKind::Unlikely)
            return true;
        if (i < chars.size() && chars[i].cls.kind != CharKind::Separator)
            continue;
        if (i > start && WordIsImplausible(chars.data() + start, i - start, hasDigit))
            return true;
        start = i + 1;
    }
    return false;
}

// Whether some word of two letters or more, one of them not ASCII, is made of everyday letters:
// the evidence a short text needs to count as UTF-8. ASCII letters make such a word only with
// Latin ones: a GBK character after "%s" reads "%sδ".
bool HasEverydayWord(const std::vector<DecodedChar>& chars)
{
    int letters = 0, nonAscii = 0;
    bool latin = false, rare = false, everyday = false;
    for (std::size_t i = 0; i <= chars.size(); ++i) {
        // Apostrophe-like modifier letters join a word ("Daatsʼi") without being letters of it.
        const bool inWord =
            i < chars.size() && (IsWordLetter(chars[i].cls) || chars[i].cls.kind == CharKind::Mark ||
                                 (chars[i].code >= 0x2BB && chars[i].code <= 0x2BF));
        if (inWord) {
            if (!IsWordLetter(chars[i].cls))
                continue;
            const char32_t c = chars[i].code;
            ++letters;
            if (c >= 0x80) {
                ++nonAscii;
                latin = latin || chars[i].cls.script == script::kLatin;
            }
            rare = rare || IsRareLetter(c);
            everyday = everyday || IsEverydayLetter(c);
            continue;
        }
        if (letters >= 2 && nonAscii > 0 && (latin || nonAscii >= 2) && !rare && everyday)
            return true;
        letters = nonAscii = 0;
        latin = rare = everyday = false;
    }
    return false;
}

ByteReading ShortTextReading(std::string_view bytes, const std::vector<DecodedChar>& chars)
{
    const bool standalone = std::all_of(chars.begin(), chars.end(), [](const DecodedChar& c) {
        return c.code < 0x80 || IsEverydayStandalone(c.code);
    });
    return standalone && !IsEverydayHanziText(bytes) ? ByteReading::Utf8 : ByteReading::Open;
}

}  // namespace

bool Utf8ReadsImplausibly(std::string_view utf8)
{
    return IsImplausible(DecodeWellFormedUtf8(utf8));
}

ByteReading ReadingOf(std::string_view bytes, ReadingSubject subject)
{
    if (IsAsciiBytes(bytes))
        return ByteReading::Utf8;
    if (!IsWellFormedUtf8(bytes))
        return IsWellFormedGb18030(bytes) ? ByteReading::Gbk : ByteReading::Neither;
    // Longer UTF-8 text is almost never GB18030 as well: its characters' bytes do not pair up.
    if (!IsWellFormedGb18030(bytes))
        return ByteReading::Utf8;
    const bool gb2312 = IsGb2312Text(bytes);
    const std::vector<DecodedChar> chars = DecodeWellFormedUtf8(bytes);
    if (IsImplausible(chars))
        return gb2312 ? ByteReading::Gbk : ByteReading::Open;
    if (subject == ReadingSubject::Text && gb2312 && !HasEverydayWord(chars))
        return ShortTextReading(bytes, chars);
    return ByteReading::Utf8;
}
